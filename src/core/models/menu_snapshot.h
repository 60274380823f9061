#pragma once

#include "core/json.h"
#include "core/models/floor.h"
#include "core/models/menu.h"
#include "core/models/settings.h"
#include "core/promotions.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The whole menu as the phones and the order rules see it at one moment. Built once by the
// menu service and never changed; the queries read only the snapshot and their arguments.
struct MenuSnapshot {
    // Raised on every change of the menu, floor plan, promotions or restaurant settings.
    std::int64_t version = 0;
    RestaurantSettings settings;
    // Each list in the builder's order, hidden entries included.
    std::vector<MenuCategory> categories;
    std::vector<MenuItem> items;
    std::vector<ModifierGroup> modifierGroups;
    // The plan of the floor the snapshot was made for.
    FloorLayout floor;
    // The promotions running when it was made, each with its `until`.
    std::vector<Promotion> promotions;
    // The date key of the local day it was made.
    QString today;
    // Phones offer guests the rating of their visit.
    bool ratings = false;

    // What the phones receive; the restaurant's blocked words are left out.
    [[nodiscard]] Json toJson() const;

    [[nodiscard]] std::optional<MenuItem> item(std::int64_t id) const;
    [[nodiscard]] std::optional<MenuCategory> category(std::int64_t id) const;
    // The visible dishes of one category, in menu order.
    [[nodiscard]] std::vector<MenuItem> itemsIn(std::int64_t categoryId) const;
    // The dish's option groups in the dish's order; ids without a group are skipped.
    [[nodiscard]] std::vector<ModifierGroup> groupsFor(const MenuItem& dish) const;
    // The dish's price under the running promotions.
    [[nodiscard]] std::int64_t priceOf(const MenuItem& dish) const;

    // Sold out first, then off today, then today's special.
    [[nodiscard]] DishToday todayOf(const MenuItem& dish) const;
    [[nodiscard]] bool isSpecial(const MenuItem& dish) const;
    [[nodiscard]] bool isOffToday(const MenuItem& dish) const;
    // The dish's weekdays include today; true when `today` is not a date key.
    [[nodiscard]] bool isOnToday(const MenuItem& dish) const;
    // Whether the dish can be ordered at the moment as far as hours and weekdays go: its
    // category's window and the dish's weekdays on the category's serving day.
    [[nodiscard]] bool isServedAt(const MenuItem& dish, const QDateTime& moment) const;
};

} // namespace ostrel
