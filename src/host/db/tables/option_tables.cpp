/*
 * Describes option groups, their options and the links that attach groups to dishes. Deleting a
 * group takes its options and links with it, and deleting a dish takes its links but leaves the
 * groups, which other dishes may share. SQLite carries out these cascades only while foreign key
 * enforcement is on for the connection.
 */
#include "host/db/tables/option_tables.h"

namespace ostrel {

namespace {

const char* const kCascadeToGroups = "REFERENCES modifier_groups (id) ON DELETE CASCADE";

} // namespace

// The column defaults of 0 and 1 describe a group where a guest may pick nothing or one option.
// ModifierGroupRow itself starts maxSelect at 0, so a row built in code does not take over the
// default of 1.
const Table<ModifierGroupRow>& ModifierGroupRow::table()
{
    static const Table<ModifierGroupRow> table({"modifier_groups", QStringLiteral("ModifierGroupRow")},
                                               autoIdColumn(&ModifierGroupRow::id),
                                               column("name", &ModifierGroupRow::name),
                                               column("min_select", &ModifierGroupRow::minSelect).defaultsTo(0),
                                               column("max_select", &ModifierGroupRow::maxSelect).defaultsTo(1),
                                               column("sort", &ModifierGroupRow::sort).defaultsTo(0));
    return table;
}

const Table<ModifierOptionRow>& ModifierOptionRow::table()
{
    static const Table<ModifierOptionRow> table({"modifier_options", QStringLiteral("ModifierOptionRow")},
                                                autoIdColumn(&ModifierOptionRow::id),
                                                column("group_id", &ModifierOptionRow::groupId).constraint(kCascadeToGroups),
                                                column("name", &ModifierOptionRow::name),
                                                column("price_delta", &ModifierOptionRow::priceDelta).defaultsTo(0),
                                                column("sort", &ModifierOptionRow::sort).defaultsTo(0));
    return table;
}

// The key is the pair item_id and group_id, so a group is attached to a dish at most once. sort
// belongs to the link, so the same group can stand first on one dish and third on another.
const Table<ItemModifierGroupRow>& ItemModifierGroupRow::table()
{
    static const Table<ItemModifierGroupRow> table(
        {"item_modifier_groups", QStringLiteral("ItemModifierGroupRow"), {"item_id", "group_id"}},
        column("item_id", &ItemModifierGroupRow::itemId).constraint("REFERENCES items (id) ON DELETE CASCADE"),
        column("group_id", &ItemModifierGroupRow::groupId).constraint(kCascadeToGroups),
        column("sort", &ItemModifierGroupRow::sort).defaultsTo(0));
    return table;
}

} // namespace ostrel
