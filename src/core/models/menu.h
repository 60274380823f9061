#pragma once

#include "core/i18n.h"
#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The allergen codes a dish can carry.
struct Allergens {
    Allergens() = delete;

    // The 15 codes in the order screens show them and the menu editor stores them.
    [[nodiscard]] static const QStringList& codes();
    // The list with the retired "shellfish" replaced by "crustaceans" and "molluscs", no code
    // twice; a list without "shellfish" comes back exactly as it was.
    [[nodiscard]] static QStringList upgrade(const QStringList& codes);
};

// A dish's state for today, set by staff.
enum class DishToday { available, special, off, soldOut };

[[nodiscard]] QString dishTodayName(DishToday state);

struct ModifierOption {
    std::int64_t id = 0;
    LText name;
    // Added to the dish's price, in minor units.
    std::int64_t priceDelta = 0;
    std::int64_t sort = 0;

    [[nodiscard]] static ModifierOption fromJson(const Json& value);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const ModifierOption&, const ModifierOption&) = default;
};

// An option group of dishes, e.g. the size or the side.
struct ModifierGroup {
    std::int64_t id = 0;
    LText name;
    // The fewest options a guest must choose and the most they may.
    std::int64_t minSelect = 0;
    std::int64_t maxSelect = 1;
    std::int64_t sort = 0;
    // In display order.
    std::vector<ModifierOption> options;

    [[nodiscard]] static ModifierGroup fromJson(const Json& value);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const ModifierGroup&, const ModifierGroup&) = default;
};

struct MenuCategory {
    std::int64_t id = 0;
    LText name;
    std::int64_t sort = 0;
    bool visible = true;
    // The daily serving window; `availableTo` before `availableFrom` runs across midnight.
    std::optional<int> availableFrom;
    std::optional<int> availableTo;
    // Weekdays 1 (Monday) to 7; empty means every day.
    std::vector<int> availableDays;

    [[nodiscard]] static MenuCategory fromJson(const Json& value);
    [[nodiscard]] Json toJson() const;

    // Has hours (both minutes set) or weekdays.
    [[nodiscard]] bool scheduled() const;
    [[nodiscard]] bool isAvailableAt(const QDateTime& moment) const;
    // The moment whose weekday counts: in the early part of an across-midnight window, the
    // same time on the previous day.
    [[nodiscard]] QDateTime servingDay(const QDateTime& moment) const;

    friend bool operator==(const MenuCategory&, const MenuCategory&) = default;
};

struct MenuItem {
    std::int64_t id = 0;
    std::int64_t categoryId = 0;
    LText name;
    LText description;
    // Before promotions, in minor units.
    std::int64_t price = 0;
    std::optional<QString> imageId;
    QStringList tags;
    bool soldOut = false;
    bool visible = true;
    // Place within the category.
    std::int64_t sort = 0;
    // In the order they are offered.
    std::vector<std::int64_t> modifierGroupIds;
    QStringList allergens;
    // Staff have confirmed the allergen list.
    bool allergensChecked = false;
    // 0 is not spicy, 1 to 3 the levels.
    std::int64_t spiceLevel = 0;
    std::optional<std::int64_t> calories;
    std::optional<std::int64_t> prepMinutes;
    // Portions left; none when not counted.
    std::optional<std::int64_t> stock;
    // Dishes suggested with this one.
    std::vector<std::int64_t> pairsWith;
    // Weekdays 1 (Monday) to 7; empty means every day.
    std::vector<int> availableDays;
    // Date keys of the day it is today's special and of the day it is off the menu.
    std::optional<QString> specialDate;
    std::optional<QString> offDate;

    // Allergens pass through Allergens::upgrade.
    [[nodiscard]] static MenuItem fromJson(const Json& value);
    [[nodiscard]] Json toJson() const;

    // Whether the dish's weekdays include the moment's day.
    [[nodiscard]] bool isOnMenuOn(const QDateTime& moment) const;

    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

} // namespace ostrel
