/*
 * Checks the records a menu is made of: dishes, modifier groups, categories and allergen codes.
 * The JSON tests show which fields may be missing, which values are refused, and that writing and
 * reading again gives an equal record. The schedule tests then check weekdays and serving windows,
 * above all windows that run past midnight. There the category counts the early hours as part of
 * the day before, while a dish asked on its own goes by the calendar day.
 */
#include "core/models/menu.h"
#include "support/english_text.h"

#include <gtest/gtest.h>

#include <QTime>

namespace ostrel {
namespace {

using test::inMay2025;
// Keeps the order in which the object yields its keys, so comparing two results compares the order
// too.
std::vector<std::string> keys(const Json& object)
{
    std::vector<std::string> out;
    for (const auto& [key, value] : object.items())
        out.push_back(key);
    return out;
}

// Builds the list from plain literals; QLatin1String suffices since the codes are ASCII.
QStringList codes(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* code : list)
        out.push_back(QLatin1String(code));
    return out;
}

TEST(MenuItem, ReadsWithDefaults)
{
    const MenuItem dish = MenuItem::fromJson(parseJson(R"({"id":4,"categoryId":2,"price":12000})"));
    // id, categoryId and price are the fields a dish cannot do without; the rest falls back to the
    // defaults of the struct.
    EXPECT_EQ(dish, (MenuItem{.id = 4, .categoryId = 2, .price = 12000}));
    EXPECT_TRUE(dish.visible);
    EXPECT_FALSE(dish.soldOut);
    EXPECT_TRUE(dish.name.isEmpty());
    EXPECT_TRUE(dish.allergens.isEmpty());
    EXPECT_FALSE(dish.calories);

    // A null in an optional field counts as missing, so `visible` stays true. A name that is not
    // an object reads as an empty text, and 3.0 is accepted as the whole number 3.
    const MenuItem nulls = MenuItem::fromJson(parseJson(
        R"({"id":4,"categoryId":2,"price":1,"visible":null,"tags":null,"imageId":null,"name":5,"sort":3.0})"));
    EXPECT_TRUE(nulls.visible);
    EXPECT_FALSE(nulls.imageId);
    EXPECT_TRUE(nulls.name.isEmpty());
    EXPECT_EQ(nulls.sort, 3);
}

TEST(MenuItem, RefusesMissingOrWrongValues)
{
    // Required fields may be neither missing nor null, and values are not converted: "4" is no id,
    // 1 is no bool, 1.5 is no price. 4294967297 is 2^32 + 1, which would turn into weekday 1 if it
    // were cut to 32 bits instead of refused.
    for (const char* text : {
             R"({"categoryId":2,"price":1})",
             R"({"id":4,"categoryId":2})",
             R"({"id":4,"categoryId":2,"price":null})",
             R"({"id":"4","categoryId":2,"price":1})",
             R"({"id":4,"categoryId":2,"price":1.5})",
             R"({"id":4,"categoryId":2,"price":1,"soldOut":1})",
             R"({"id":4,"categoryId":2,"price":1,"imageId":7})",
             R"({"id":4,"categoryId":2,"price":1,"tags":"spicy"})",
             R"({"id":4,"categoryId":2,"price":1,"tags":["spicy",1]})",
             R"({"id":4,"categoryId":2,"price":1,"modifierGroupIds":[1,"2"]})",
             R"({"id":4,"categoryId":2,"price":1,"availableDays":[1,4294967297]})",
             R"({"id":4,"categoryId":2,"price":1,"calories":"300"})",
             R"([1,2])",
         })
        EXPECT_THROW((void)MenuItem::fromJson(parseJson(text)), JsonFormatError) << text;
}

TEST(MenuItem, WritesEveryFieldInOrder)
{
    const MenuItem bare{.id = 1, .categoryId = 2, .price = 300};
    const Json json = bare.toJson();
    // Unset fields are written as null or as an empty list or object, not left out, so a reader
    // finds the same keys in every dish.
    EXPECT_EQ(dumpJson(json),
              R"({"id":1,"categoryId":2,"name":{},"description":{},"price":300,"imageId":null,"tags":[],)"
              R"("soldOut":false,"visible":true,"sort":0,"modifierGroupIds":[],"allergens":[],)"
              R"("allergensChecked":false,"spiceLevel":0,"calories":null,"prepMinutes":null,"stock":null,)"
              R"("pairsWith":[],"availableDays":[],"specialDate":null,"offDate":null})");

    // Each field differs from the bare dish above, so one that got lost on the way through JSON
    // would break the comparison below. Stock 0 is a real value and must not become null.
    const MenuItem full{
        .id = 9,
        .categoryId = 3,
        .name = LText({{"en", "Khuushuur"}, {"mn", "Хуушуур"}}),
        .description = LText::single("en", "Fried"),
        .price = 8500,
        .imageId = QStringLiteral("img-1"),
        .tags = codes({"spicy", "new"}),
        .soldOut = true,
        .visible = false,
        .sort = 2,
        .modifierGroupIds = {7, 3},
        .allergens = codes({"gluten", "egg"}),
        .allergensChecked = true,
        .spiceLevel = 2,
        .calories = 640,
        .prepMinutes = 15,
        .stock = 0,
        .pairsWith = {10},
        .availableDays = {6, 7},
        .specialDate = QStringLiteral("2025-05-02"),
        .offDate = QStringLiteral("2025-05-03"),
    };
    const Json fullJson = full.toJson();
    EXPECT_EQ(keys(fullJson), keys(json));
    // Goes through the dumped text and the parser, not just through the Json object.
    EXPECT_EQ(MenuItem::fromJson(parseJson(dumpJson(fullJson))), full);
}

TEST(Allergens, CodesInScreenOrder)
{
    // Fixes the order as well as the set of codes.
    EXPECT_EQ(Allergens::codes(), codes({"gluten", "crustaceans", "egg", "fish", "peanuts", "soy", "dairy", "nuts",
                                         "celery", "mustard", "sesame", "sulphites", "lupin", "molluscs",
                                         "buckwheat"}));
}

TEST(Allergens, UpgradeReplacesShellfish)
{
    // The old code gives way to crustaceans and molluscs at its own place, and repeated codes are
    // dropped. In the third case molluscs already stands first, so only crustaceans is added, and
    // the second egg goes.
    const struct {
        QStringList in, out;
    } cases[] = {
        {codes({"shellfish"}), codes({"crustaceans", "molluscs"})},
        {codes({"fish", "shellfish", "molluscs"}), codes({"fish", "crustaceans", "molluscs"})},
        {codes({"molluscs", "shellfish", "egg", "egg"}), codes({"molluscs", "crustaceans", "egg"})},
        {codes({"shellfish", "shellfish"}), codes({"crustaceans", "molluscs"})},
        // Without the old code nothing is touched, duplicates included.
        {codes({"egg", "egg"}), codes({"egg", "egg"})},
        {codes({"soy", "gluten"}), codes({"soy", "gluten"})},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Allergens::upgrade(c.in), c.out) << c.in.join(u',').toStdString();

    // Reading a dish applies the upgrade, so records that still hold the old code come out with
    // the new ones.
    const MenuItem dish =
        MenuItem::fromJson(parseJson(R"({"id":1,"categoryId":1,"price":1,"allergens":["shellfish"]})"));
    EXPECT_EQ(dish.allergens, codes({"crustaceans", "molluscs"}));
}

TEST(DishToday, Names)
{
    EXPECT_EQ(dishTodayName(DishToday::available), QStringLiteral("available"));
    EXPECT_EQ(dishTodayName(DishToday::soldOut), QStringLiteral("soldOut"));
}

TEST(ModifierGroup, ReadsWithDefaultsAndOptions)
{
    // Options that are not a list read as none. This is more lenient than a dish's tags, where a
    // plain string is refused.
    const ModifierGroup bare = ModifierGroup::fromJson(parseJson(R"({"id":5,"options":"none"})"));
    EXPECT_EQ(bare, (ModifierGroup{.id = 5, .minSelect = 0, .maxSelect = 1}));

    // The unknown member "extra" is ignored and so missing from the text written below, while
    // option 2 gets its defaults filled in.
    const ModifierGroup group = ModifierGroup::fromJson(parseJson(
        R"({"id":5,"name":{"en":"Size"},"minSelect":1,"maxSelect":2,"sort":3,)"
        R"("options":[{"id":1,"name":{"en":"Large"},"priceDelta":500,"sort":1},{"id":2}],"extra":true})"));
    EXPECT_EQ(dumpJson(group.toJson()),
              R"({"id":5,"name":{"en":"Size"},"minSelect":1,"maxSelect":2,"sort":3,)"
              R"("options":[{"id":1,"name":{"en":"Large"},"priceDelta":500,"sort":1},)"
              R"({"id":2,"name":{},"priceDelta":0,"sort":0}]})");

    // Once options is a list, each element must be an object with an id and proper numbers. A bool
    // does not pass for a number either.
    for (const char* text : {
             R"({"name":{"en":"Size"}})",
             R"({"id":5,"options":[1]})",
             R"({"id":5,"options":[{"name":{}}]})",
             R"({"id":5,"options":[{"id":1,"priceDelta":"5"}]})",
             R"({"id":5,"maxSelect":true})",
         })
        EXPECT_THROW((void)ModifierGroup::fromJson(parseJson(text)), JsonFormatError) << text;
}

TEST(MenuCategory, ReadsAndWrites)
{
    const MenuCategory bare = MenuCategory::fromJson(parseJson(R"({"id":3})"));
    EXPECT_EQ(dumpJson(bare.toJson()),
              R"({"id":3,"name":{},"sort":0,"visible":true,"availableFrom":null,"availableTo":null,"availableDays":[]})");

    // Holds a value other than the default in each field, so the comparison below notices any that
    // is not carried over.
    const MenuCategory late{.id = 3, .name = LText::single("en", "Late"), .sort = 4, .visible = false,
                            .availableFrom = 1320, .availableTo = 120, .availableDays = {5}};
    EXPECT_EQ(MenuCategory::fromJson(late.toJson()), late);

    // Times are whole minutes, not clock texts, and 3000000000 is more than a 32-bit int can hold.
    for (const char* text : {R"({"id":3,"availableFrom":"22:00"})", R"({"id":3,"availableTo":3000000000})",
                             R"({"id":3,"availableDays":5})", R"({"sort":1})"})
        EXPECT_THROW((void)MenuCategory::fromJson(parseJson(text)), JsonFormatError) << text;
}

TEST(MenuCategory, Scheduled)
{
    // A category is scheduled if it has weekdays or both minutes. One minute alone sets no window,
    // but 480 to 480 still counts as both being set.
    const std::optional<int> none;
    const struct {
        std::optional<int> from, to;
        std::vector<int> days;
        bool scheduled;
    } cases[] = {
        {none, none, {}, false},
        {480, none, {}, false},
        {none, 960, {}, false},
        {480, none, {1}, true},
        {480, 480, {}, true},
        {480, 960, {}, true},
        {none, none, {6, 7}, true},
    };
    for (const auto& c : cases) {
        const MenuCategory category{.availableFrom = c.from, .availableTo = c.to, .availableDays = c.days};
        // Prints -1 for a minute that is not set.
        EXPECT_EQ(category.scheduled(), c.scheduled) << c.from.value_or(-1) << " " << c.to.value_or(-1);
    }
}

TEST(MenuCategory, ServingWindowAcrossMidnight)
{
    // The window starts at 22:00 and ends at 02:00. An end before the start means that it runs
    // into the next day.
    const MenuCategory late{.availableFrom = 1320, .availableTo = 120, .availableDays = {5}};
    const struct {
        QDateTime moment;
        bool available;
        // The moment moved back one day if it lies in the part after midnight, with its time kept:
        // Saturday 01:00 becomes Friday 01:00. At 02:00 the window is over, so Saturday stays
        // Saturday.
        QDateTime servingDay;
    } cases[] = {
        {inMay2025(3, 1, 0), true, inMay2025(2, 1, 0)},    // Saturday early counts for Friday
        {inMay2025(2, 1, 0), false, inMay2025(1, 1, 0)},   // Friday early counts for Thursday
        {inMay2025(2, 22, 0), true, inMay2025(2, 22, 0)},  // Friday evening
        {inMay2025(2, 12, 0), false, inMay2025(2, 12, 0)}, // outside the window
        {inMay2025(3, 2, 0), false, inMay2025(3, 2, 0)},   // the end minute is outside
    };
    for (const auto& c : cases) {
        EXPECT_EQ(late.isAvailableAt(c.moment), c.available) << c.moment.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(late.servingDay(c.moment), c.servingDay) << c.moment.toString(Qt::ISODate).toStdString();
    }

    // Only one minute set: the weekdays alone decide.
    const MenuCategory breakfast{.availableFrom = 480, .availableDays = {5}};
    EXPECT_TRUE(breakfast.isAvailableAt(inMay2025(2, 3, 0)));
    EXPECT_TRUE(breakfast.isAvailableAt(inMay2025(2, 23, 59)));
    EXPECT_FALSE(breakfast.isAvailableAt(inMay2025(3, 9, 0)));
    // With no window past midnight to belong to, 03:00 stays on its own day.
    EXPECT_EQ(breakfast.servingDay(inMay2025(2, 3, 0)), inMay2025(2, 3, 0));
}

TEST(MenuItem, IsOnMenuOnItsWeekdays)
{
    // A dish has weekdays but no window of its own, so nothing is moved to the day before: 00:30
    // on Saturday is Saturday.
    const MenuItem weekend{.availableDays = {6, 7}};
    EXPECT_FALSE(weekend.isOnMenuOn(inMay2025(5, 12, 0))); // Monday
    EXPECT_TRUE(weekend.isOnMenuOn(inMay2025(4, 12, 0)));  // Sunday
    EXPECT_TRUE(weekend.isOnMenuOn(inMay2025(3, 0, 30)));  // Saturday just after midnight
    // A dish without weekdays is not limited to any day.
    EXPECT_TRUE(MenuItem{}.isOnMenuOn(inMay2025(5, 12, 0)));
}

} // namespace
} // namespace ostrel
