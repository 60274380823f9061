/*
 * Answers lookups, prices and availability from one fixed copy of the menu, and writes that copy
 * as JSON for the phones. Lookups scan the lists in order and return copies, so a result stays
 * valid after the snapshot is gone. The questions about today compare with the stored date key,
 * whereas isServedAt goes by the moment it is given and combines the category's schedule with the
 * dish's.
 */
#include "core/models/menu_snapshot.h"

#include <QTime>

#include <algorithm>

namespace ostrel {

namespace {

// If an id occurs twice, the first record wins.
template <typename Record>
std::optional<Record> findById(const std::vector<Record>& records, std::int64_t id)
{
    const auto it = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.id == id; });
    if (it == records.end())
        return std::nullopt;
    return *it;
}

} // namespace

Json MenuSnapshot::toJson() const
{
    Json guestSettings = settings.toJson();
    // Erases from the freshly built JSON, so the snapshot's own settings keep the words. The key
    // must match the one RestaurantSettings::toJson writes, or the words would reach the phones.
    guestSettings.erase("blockedWords");
    Json out = Json::object();
    out["version"] = version;
    out["settings"] = std::move(guestSettings);
    out["categories"] = recordsJson(categories);
    out["items"] = recordsJson(items);
    out["modifierGroups"] = recordsJson(modifierGroups);
    out["floor"] = floor.toJson();
    out["promotions"] = recordsJson(promotions);
    out["ratings"] = ratings;
    out["today"] = utf8(today);
    return out;
}

std::optional<MenuItem> MenuSnapshot::item(std::int64_t id) const
{
    return findById(items, id);
}

std::optional<MenuCategory> MenuSnapshot::category(std::int64_t id) const
{
    return findById(categories, id);
}

std::vector<MenuItem> MenuSnapshot::itemsIn(std::int64_t categoryId) const
{
    std::vector<MenuItem> out;
    // Sold-out dishes stay in the result; only hidden ones are dropped.
    std::copy_if(items.begin(), items.end(), std::back_inserter(out),
                 [&](const MenuItem& dish) { return dish.categoryId == categoryId && dish.visible; });
    return out;
}

std::vector<ModifierGroup> MenuSnapshot::groupsFor(const MenuItem& dish) const
{
    std::vector<ModifierGroup> out;
    // Looping over the dish's ids on the outside gives the dish's order: ids 7, 3 return group 7
    // first, even if the snapshot lists 3 before it.
    for (const auto id : dish.modifierGroupIds) {
        std::copy_if(modifierGroups.begin(), modifierGroups.end(), std::back_inserter(out),
                     [&](const ModifierGroup& group) { return group.id == id; });
    }
    return out;
}

std::int64_t MenuSnapshot::priceOf(const MenuItem& dish) const
{
    return bestPrice(dish, promotions);
}

DishToday MenuSnapshot::todayOf(const MenuItem& dish) const
{
    // The order of the checks is the priority: a dish that is both sold out and today's special
    // reports soldOut.
    if (dish.soldOut)
        return DishToday::soldOut;
    if (isOffToday(dish))
        return DishToday::off;
    if (isSpecial(dish))
        return DishToday::special;
    return DishToday::available;
}

bool MenuSnapshot::isSpecial(const MenuItem& dish) const
{
    // A dish without a date never matches, since an empty optional differs from every string. A
    // past date stops matching by itself, so nothing has to clear it.
    return dish.specialDate == today;
}

bool MenuSnapshot::isOffToday(const MenuItem& dish) const
{
    return dish.offDate == today;
}

bool MenuSnapshot::isOnToday(const MenuItem& dish) const
{
    const QDate day = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return true;
    // Midnight serves only to carry the calendar day; the category's hours play no part here.
    return dish.isOnMenuOn(QDateTime(day, QTime(0, 0)));
}

bool MenuSnapshot::isServedAt(const MenuItem& dish, const QDateTime& moment) const
{
    const auto home = category(dish.categoryId);
    // A dish whose category is not in the snapshot is judged by its weekdays alone.
    if (!home)
        return dish.isOnMenuOn(moment);
    // The window is tested at the real moment, the dish's weekdays on the serving day. In a 22:00
    // to 02:00 category, a Friday-only dish can therefore still be ordered on Saturday at 01:00.
    return home->isAvailableAt(moment) && dish.isOnMenuOn(home->servingDay(moment));
}

} // namespace ostrel
