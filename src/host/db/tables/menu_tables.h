/*
 * Declares the row type of menu categories and gives the MenuItem model its table through a
 * tableOf specialization, with a Companion alias for each.
 */
#pragma once

#include "core/i18n.h"
#include "core/models/menu.h"
#include "host/db/sql/companion.h"
#include "host/db/sql/row_record.h"
#include "host/db/sql/table.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

struct CategoryRow : RowRecord<CategoryRow> {
    std::int64_t id = 0;
    LText name;
    std::int64_t sort = 0;
    bool visible = true;
    // Each bound is empty on its own when its column is NULL, so check both separately before
    // using them.
    std::optional<std::int64_t> availableFrom;
    std::optional<std::int64_t> availableTo;
    std::vector<std::int64_t> availableDays;

    [[nodiscard]] static const Table<CategoryRow>& table();
};
using CategoriesCompanion = Companion<CategoryRow>;

// Dishes; their option groups are linked in item_modifier_groups.
template <>
const Table<MenuItem>& tableOf<MenuItem>();
using ItemsCompanion = Companion<MenuItem>;

} // namespace ostrel
