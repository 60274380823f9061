#pragma once

#include "core/i18n.h"
#include "core/models/menu.h"
#include "core/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace ostrel {

// The Menu page's texts and rules, apart from any screen.

// "08:00–11:00" when the window has two different ends, then the weekday names when not all
// seven; joined by " · ", empty when neither applies.
[[nodiscard]] QString scheduleText(const MenuCategory& category);
// "{n} items", "hidden" and the schedule, joined by " · ".
[[nodiscard]] QString categorySubtitle(const MenuCategory& category, int dishCount);
// "Only Sat, Sun" for a dish served on some weekdays only; empty for none or all seven.
[[nodiscard]] QString itemDaysText(const std::vector<int>& days);
// The price, or "price → shown price" when a promotion changes it.
[[nodiscard]] QString priceText(const MoneyFormat& money, std::int64_t price, std::int64_t shown);
// The list of ids after a dragged row moved from `from` to `to` (counted without the row).
[[nodiscard]] std::vector<std::int64_t> movedIds(std::vector<std::int64_t> ids, int from, int to);

[[nodiscard]] QString dishTodayLabel(DishToday state);
// Empty for a dish on the menu as usual.
[[nodiscard]] QString dishTodayHint(DishToday state);
[[nodiscard]] QString dishTodayIcon(DishToday state);

// The guests' words for a dish's labels, in the staff language.
[[nodiscard]] QString tagLabel(const QString& tag);
[[nodiscard]] QString allergenLabel(const QString& allergen);
[[nodiscard]] QString spiceLabel(int level);

inline const QStringList kDishTags{"spicy", "vegetarian", "vegan", "halal", "gluten_free", "new", "chefs_pick", "bestseller"};
inline const QStringList kDishAllergens{"gluten", "crustaceans", "egg",     "fish",   "peanuts",
                                        "soy",    "dairy",       "nuts",    "celery", "mustard",
                                        "sesame", "sulphites",   "lupin",   "molluscs", "buckwheat"};

// A text in several languages as QML edits it: language code to text.
[[nodiscard]] QVariantMap textMap(const LText& text);
[[nodiscard]] LText textOf(const QVariantMap& map);
[[nodiscard]] QVariantList intList(const std::vector<int>& values);

} // namespace ostrel
