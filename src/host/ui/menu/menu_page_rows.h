#pragma once

#include "core/models/menu_snapshot.h"
#include "host/ui/kit/keyed_rows.h"

#include <QByteArrayList>

#include <cstdint>
#include <vector>

namespace ostrel {

class ImageStore;

// The rows of the Menu page's lists, built from one menu; each list's roles in its rows' order.

inline const QByteArrayList kCategoryRoles{"name", "subtitle"};
inline const QByteArrayList kDishRoles{"name", "photo", "special", "unchecked", "onToday", "line", "today"};
// A category's title row ("header"), then its dishes; the last dish of a category closes its card.
inline const QByteArrayList kTodayRoles{"header", "name", "onToday", "line", "today", "last"};
inline const QByteArrayList kGroupRoles{"name", "line"};

[[nodiscard]] std::vector<KeyedRow> categoryRows(const MenuSnapshot& menu);
// The dishes of one category as the Items tab shows them.
[[nodiscard]] std::vector<KeyedRow> dishRows(const MenuSnapshot& menu, std::int64_t categoryId, const ImageStore* photos);
// Every category with dishes, each followed by its dishes. A title row's key is its category's
// id negated, so that it never meets a dish's key.
[[nodiscard]] std::vector<KeyedRow> todayRows(const MenuSnapshot& menu);
[[nodiscard]] std::vector<KeyedRow> groupRows(const MenuSnapshot& menu);

} // namespace ostrel
