/*
 * Converts the menu records (categories, dishes, option groups and their options) to and from
 * JSON, and answers the schedule questions a single record can settle. Each fromJson reads through
 * a JsonFields labelled with the record's type, and the matching toJson writes the same keys, so a
 * renamed key has to change on both sides. Groups carry their options nested inside them, while
 * dishes refer to groups by id alone. Weekday and hour rules are handed on to inWeeklyWindow and
 * businessDay; the records only supply the data for them.
 */
#include "core/models/menu.h"

#include "core/enum_names.h"
#include "core/schedule.h"

namespace ostrel {

namespace {

// Listed in the order of DishToday's enumerators, so a new or moved state has to change here as
// well, along with the count.
constexpr EnumNames<DishToday, 4> kDishTodayNames({"available", "special", "off", "soldOut"});

// The retired code and the two that replace it. The replacements must be spelled as in codes(), or
// upgraded dishes would carry codes that the list does not know.
const QString kShellfish = QStringLiteral("shellfish");
const QString kCrustaceans = QStringLiteral("crustaceans");
const QString kMolluscs = QStringLiteral("molluscs");

} // namespace

const QStringList& Allergens::codes()
{
    // Built on the first call and shared by later ones, which is why a reference can be returned.
    static const QStringList all{
        QStringLiteral("gluten"),  QStringLiteral("crustaceans"), QStringLiteral("egg"),
        QStringLiteral("fish"),    QStringLiteral("peanuts"),     QStringLiteral("soy"),
        QStringLiteral("dairy"),   QStringLiteral("nuts"),        QStringLiteral("celery"),
        QStringLiteral("mustard"), QStringLiteral("sesame"),      QStringLiteral("sulphites"),
        QStringLiteral("lupin"),   QStringLiteral("molluscs"),    QStringLiteral("buckwheat"),
    };
    return all;
}

QStringList Allergens::upgrade(const QStringList& codes)
{
    // Duplicates are removed only while upgrading; a list without the retired code keeps any it
    // has.
    if (!codes.contains(kShellfish))
        return codes;
    QStringList out;
    const auto add = [&](const QString& code) {
        if (!out.contains(code))
            out.push_back(code);
    };
    // A code keeps the place where it first turns up. For example, egg, shellfish, molluscs
    // becomes egg, crustaceans, molluscs: the retired code adds both replacements, and the later
    // molluscs is dropped as already present.
    for (const auto& code : codes) {
        if (code == kShellfish) {
            add(kCrustaceans);
            add(kMolluscs);
        } else {
            add(code);
        }
    }
    return out;
}

QString dishTodayName(DishToday state)
{
    return kDishTodayNames.name(state);
}

ModifierOption ModifierOption::fromJson(const Json& value)
{
    const JsonFields f(value, "ModifierOption");
    // Designated initializers must follow the order in which the struct declares its members, so
    // reordering members in the header means reordering them here and in the other fromJson
    // methods.
    return {
        .id = f.requiredInteger("id"),
        .name = LText::fromJson(f.member("name")),
        .priceDelta = f.integer("priceDelta"),
        .sort = f.integer("sort"),
    };
}

Json ModifierOption::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name.toJson();
    out["priceDelta"] = priceDelta;
    out["sort"] = sort;
    return out;
}

ModifierGroup ModifierGroup::fromJson(const Json& value)
{
    const JsonFields f(value, "ModifierGroup");
    // Without stored limits a group is optional and takes a single choice, the same defaults as
    // the struct's.
    return {
        .id = f.requiredInteger("id"),
        .name = LText::fromJson(f.member("name")),
        .minSelect = f.integer("minSelect", 0),
        .maxSelect = f.integer("maxSelect", 1),
        .sort = f.integer("sort"),
        .options = f.recordList("options", &ModifierOption::fromJson),
    };
}

Json ModifierGroup::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name.toJson();
    out["minSelect"] = minSelect;
    out["maxSelect"] = maxSelect;
    out["sort"] = sort;
    out["options"] = recordsJson(options);
    return out;
}

MenuCategory MenuCategory::fromJson(const Json& value)
{
    const JsonFields f(value, "MenuCategory");
    // A category stored without "visible" is shown; hiding one takes an explicit false.
    return {
        .id = f.requiredInteger("id"),
        .name = LText::fromJson(f.member("name")),
        .sort = f.integer("sort"),
        .visible = f.boolean("visible", true),
        .availableFrom = f.optInt("availableFrom"),
        .availableTo = f.optInt("availableTo"),
        .availableDays = f.intList("availableDays"),
    };
}

Json MenuCategory::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name.toJson();
    out["sort"] = sort;
    out["visible"] = visible;
    out["availableFrom"] = integerJson(availableFrom);
    out["availableTo"] = integerJson(availableTo);
    out["availableDays"] = availableDays;
    return out;
}

bool MenuCategory::scheduled() const
{
    // One bound alone does not count as hours: with availableFrom set, availableTo missing and no
    // weekdays, the result is false.
    return (availableFrom && availableTo) || !availableDays.empty();
}

bool MenuCategory::isAvailableAt(const QDateTime& moment) const
{
    return inWeeklyWindow(moment, availableDays, availableFrom, availableTo);
}

QDateTime MenuCategory::servingDay(const QDateTime& moment) const
{
    // With hours from 22:00 to 02:00, Saturday 01:00 gives Friday 01:00, so weekday checks see the
    // evening the serving began.
    return businessDay(moment, availableFrom, availableTo);
}

MenuItem MenuItem::fromJson(const Json& value)
{
    const JsonFields f(value, "MenuItem");
    // Upgrading on load means the rest of the program meets only the replacement codes, and the
    // next toJson writes those. allergensChecked is taken as stored, so an upgrade does not
    // withdraw the staff's confirmation. The two dates stay plain text, because MenuSnapshot
    // compares them as strings with its own date key.
    return {
        .id = f.requiredInteger("id"),
        .categoryId = f.requiredInteger("categoryId"),
        .name = LText::fromJson(f.member("name")),
        .description = LText::fromJson(f.member("description")),
        .price = f.requiredInteger("price"),
        .imageId = f.optText("imageId"),
        .tags = f.textList("tags"),
        .soldOut = f.boolean("soldOut"),
        .visible = f.boolean("visible", true),
        .sort = f.integer("sort"),
        .modifierGroupIds = f.integerList("modifierGroupIds"),
        .allergens = Allergens::upgrade(f.textList("allergens")),
        .allergensChecked = f.boolean("allergensChecked"),
        .spiceLevel = f.integer("spiceLevel"),
        .calories = f.optInteger("calories"),
        .prepMinutes = f.optInteger("prepMinutes"),
        .stock = f.optInteger("stock"),
        .pairsWith = f.integerList("pairsWith"),
        .availableDays = f.intList("availableDays"),
        .specialDate = f.optText("specialDate"),
        .offDate = f.optText("offDate"),
    };
}

Json MenuItem::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["categoryId"] = categoryId;
    out["name"] = name.toJson();
    out["description"] = description.toJson();
    out["price"] = price;
    out["imageId"] = textJson(imageId);
    out["tags"] = textListJson(tags);
    out["soldOut"] = soldOut;
    out["visible"] = visible;
    out["sort"] = sort;
    out["modifierGroupIds"] = modifierGroupIds;
    out["allergens"] = textListJson(allergens);
    out["allergensChecked"] = allergensChecked;
    out["spiceLevel"] = spiceLevel;
    out["calories"] = integerJson(calories);
    out["prepMinutes"] = integerJson(prepMinutes);
    out["stock"] = integerJson(stock);
    out["pairsWith"] = pairsWith;
    out["availableDays"] = availableDays;
    out["specialDate"] = textJson(specialDate);
    out["offDate"] = textJson(offDate);
    return out;
}

bool MenuItem::isOnMenuOn(const QDateTime& moment) const
{
    // Dishes have weekdays but no hours of their own, so none are passed. The moment's own weekday
    // is what counts; for a category running past midnight the caller has to pass its servingDay,
    // as MenuSnapshot::isServedAt does.
    return inWeeklyWindow(moment, availableDays, std::nullopt, std::nullopt);
}

} // namespace ostrel
