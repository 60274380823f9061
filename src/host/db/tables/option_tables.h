#pragma once

#include "core/i18n.h"
#include "host/db/sql/companion.h"
#include "host/db/sql/row_record.h"
#include "host/db/sql/table.h"

#include <cstdint>

namespace ostrel {

// An option group: a size, extras, with the fewest and most options a guest may choose.
struct ModifierGroupRow : RowRecord<ModifierGroupRow> {
    std::int64_t id = 0;
    LText name;
    std::int64_t minSelect = 0;
    std::int64_t maxSelect = 0;
    std::int64_t sort = 0;

    [[nodiscard]] static const Table<ModifierGroupRow>& table();
};
using ModifierGroupsCompanion = Companion<ModifierGroupRow>;

struct ModifierOptionRow : RowRecord<ModifierOptionRow> {
    std::int64_t id = 0;
    std::int64_t groupId = 0;
    LText name;
    std::int64_t priceDelta = 0;
    std::int64_t sort = 0;

    [[nodiscard]] static const Table<ModifierOptionRow>& table();
};
using ModifierOptionsCompanion = Companion<ModifierOptionRow>;

// One option group attached to one dish, at its place in the dish's list.
struct ItemModifierGroupRow : RowRecord<ItemModifierGroupRow> {
    std::int64_t itemId = 0;
    std::int64_t groupId = 0;
    std::int64_t sort = 0;

    [[nodiscard]] static const Table<ItemModifierGroupRow>& table();
};
using ItemModifierGroupsCompanion = Companion<ItemModifierGroupRow>;

} // namespace ostrel
