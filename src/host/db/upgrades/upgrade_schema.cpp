/*
 * Brings a database up to the current schema by running numbered steps in ascending order, and
 * tells which tables a file of a given version holds. The steps add columns, create or drop
 * tables, or rewrite rows. They work from today's table definitions, not those of the step's own
 * time, so a table made by an early step already has the columns of later ones, and addColumns
 * passes over them. A step that throws ends the run with the later ones undone.
 */
#include "host/db/upgrades/upgrade_schema.h"

#include "host/db/first_floor.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/schema.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/tables/visit_tables.h"
#include "host/db/upgrades/add_column.h"
#include "host/db/upgrades/merge_open_visits.h"
#include "host/db/upgrades/split_shellfish.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <utility>

// The steps that rewrite data (9, 12, 13) run whole in one transaction: a failure part way
// leaves the file as the step found it, so the retry at the next start counts nothing twice.

namespace ostrel {
namespace {

void createTable(Connection& db, const TableInfo& table)
{
    db.execute(table.createSql());
}

// IF EXISTS lets a repeated step pass when the table is already gone. The table's rows are lost
// with it.
void dropTable(Connection& db, std::string_view name)
{
    db.execute("DROP TABLE IF EXISTS " + quoteName(name) + ";");
}

void toVersion2(Connection& db)
{
    addColumns(db, DiningTableRow::table(), {"pos_x", "pos_y", "width", "height", "shape"});
    addColumns(db, OrderRow::table(), {"deliver_to"});
    addColumns(db, ServiceRequestRow::table(), {"note"});
    addColumns(db, tableOf<MenuItem>(), {"allergens", "spice_level", "calories", "prep_minutes"});
    addColumns(db, tableOf<Visit>(), {"tip"});
    // These three tables come in their current form, so on a version 1 file toVersion7 finds the
    // chat columns and toVersion9 the zones' floor_id already there.
    createTable(db, FloorZoneRow::table());
    createTable(db, ChatMessageRow::table());
    createTable(db, GiftRow::table());
}

void toVersion3(Connection& db)
{
    addColumns(db, AuditRow::table(), {"table_label", "by_guest"});
    dropTable(db, "devices");
}

void toVersion4(Connection& db)
{
    addColumns(db, DiningTableRow::table(), {"joined_to"});
    addColumns(db, tableOf<Visit>(), {"discount_percent", "discount_amount", "discount_reason"});
    addColumns(db, OrderRow::table(), {"phone", "guest_no", "guest_name"});
    addColumns(db, tableOf<OrderLine>(), {"free_reason"});
}

void toVersion5(Connection& db)
{
    addColumns(db, CategoryRow::table(), {"available_from", "available_to", "available_days"});
    addColumns(db, tableOf<MenuItem>(), {"stock", "pairs_with"});
}

void toVersion6(Connection& db)
{
    addColumns(db, tableOf<OrderLine>(), {"ready_at", "served_at"});
    addColumns(db, tableOf<Visit>(), {"rating", "feedback"});
    addColumns(db, AuditRow::table(), {"source"});
    createTable(db, ShiftRow::table());
}

void toVersion7(Connection& db)
{
    addColumns(db, ChatMessageRow::table(), {"staff_thread", "from_staff", "staff_id", "seen_at", "sticker"});
}

void toVersion8(Connection& db)
{
    addColumns(db, tableOf<MenuItem>(), {"available_days", "special_date", "off_date"});
}

// The floor plan moves onto floors: every table and zone so far belongs to the first one.
void toVersion9(Connection& db, const QString& firstFloorName)
{
    db.transaction([&] {
        // The floors table must exist before ensureFirstFloor gives the id that both updates below
        // store.
        createTable(db, FloorRow::table());
        addColumns(db, DiningTableRow::table(), {"floor_id"});
        addColumns(db, FloorZoneRow::table(), {"floor_id"});
        const std::int64_t floorId = ensureFirstFloor(db, firstFloorName);
        // Only rows without a floor are filled, so one already assigned stays.
        updateRows(db, DiningTablesCompanion().set<&DiningTableRow::floorId>(floorId), "floor_id IS NULL");
        updateRows(db, FloorZonesCompanion().set<&FloorZoneRow::floorId>(floorId), "floor_id IS NULL");
    });
}

void toVersion10(Connection& db)
{
    dropTable(db, "reservations");
}

void toVersion11(Connection& db)
{
    addColumns(db, tableOf<Payment>(), {"guest_no", "settled_items"});
}

// Every dish's allergens count as not yet checked after the split.
void toVersion12(Connection& db)
{
    db.transaction([&] {
        addColumns(db, tableOf<MenuItem>(), {"allergens_checked"});
        splitShellfish(db);
        // There is no WHERE, so dishes that had no shellfish are reset as well.
        db.execute("UPDATE items SET allergens_checked = 0");
    });
}

// The merge comes first: SQLite cannot make the unique index of open visits while a table
// has two.
void toVersion13(Connection& db)
{
    db.transaction([&] {
        mergeOpenVisits(db);
        // Runs before steps 14 and 15, so an index over a column they add, such as voided_at or
        // moved_from, would fail here on a file that lacks it.
        createIndexes(db);
    });
}

void toVersion14(Connection& db)
{
    addColumns(db, tableOf<Payment>(), {"voided_at", "void_reason", "voided_by"});
}

void toVersion15(Connection& db)
{
    addColumns(db, tableOf<Visit>(), {"moved_from", "phones"});
}

} // namespace

// From version 8 this runs steps 9 to 15; from 15 it runs none. Nothing here records the version
// reached.
void upgradeSchema(Connection& db, int fromVersion, const QString& firstFloorName)
{
    // Entries run in the order listed, and steps rely on it: 7 adds columns to a table that 2
    // creates. The lambda holds firstFloorName by reference, which works because the list lives
    // only for this call. A new step also needs the array size raised.
    const std::array<std::pair<int, std::function<void(Connection&)>>, 14> steps{{
        {2, toVersion2},
        {3, toVersion3},
        {4, toVersion4},
        {5, toVersion5},
        {6, toVersion6},
        {7, toVersion7},
        {8, toVersion8},
        {9, [&](Connection& c) { toVersion9(c, firstFloorName); }},
        {10, toVersion10},
        {11, toVersion11},
        {12, toVersion12},
        {13, toVersion13},
        {14, toVersion14},
        {15, toVersion15},
    }};
    for (const auto& [version, step] : steps) {
        if (fromVersion < version)
            step(db);
    }
}

// Filters schemaTables() by the version that introduced a table. A new step that creates a table
// needs an entry in the list below, or older files would be said to hold it.
std::vector<std::string> tablesAtVersion(int version)
{
    // Version 1 holds every table but those that the steps above create.
    const std::pair<int, const TableInfo*> created[] = {
        {2, &FloorZoneRow::table()}, {2, &ChatMessageRow::table()}, {2, &GiftRow::table()},
        {6, &ShiftRow::table()},     {9, &FloorRow::table()},
    };
    std::vector<std::string> tables;
    for (const TableInfo* table : schemaTables()) {
        // Tables are matched by address, so schemaTables() has to hand out the same TableInfo
        // objects as the table() functions. For version 5, the shift (6) and floor (9) tables are
        // left out, while the three from version 2 stay.
        const bool later = std::any_of(std::begin(created), std::end(created),
                                       [&](const auto& step) { return step.second == table && version < step.first; });
        if (!later)
            tables.push_back(table->name());
    }
    return tables;
}

} // namespace ostrel
