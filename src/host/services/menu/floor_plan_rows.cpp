// Worker-side reads and writes of floors, table placements and zones.
#include "host/services/menu/floor_plan_rows.h"

#include "core/refused_action.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/services/menu/floor_plan_service.h"
#include "shared/floor/free_spots.h"

#include <algorithm>
#include <string>

namespace ostrel {
namespace {

// A WHERE condition with the arguments for its placeholders, kept together so that a query built
// from one is always given the other.
struct OnFloor {
    std::string where;
    SqlArgs args;
};

// Rows without a floor stand on the first floor.
OnFloor onFloor(std::int64_t floor, std::int64_t first)
{
    // With first floor 1, asking for floor 1 also finds the rows whose floor_id is NULL, while
    // asking for floor 2 finds only rows that say 2. The parentheses matter because callers put
    // "archived = 0 AND" in front: without them AND would bind tighter than OR and archived tables
    // without a floor would slip in.
    if (floor == first)
        return {"(floor_id = ? OR floor_id IS NULL)", {floor}};
    return {"floor_id = ?", {floor}};
}

// Copies the stored position unchanged. A negative x has to survive this step, since arrange()
// tells unplaced tables by it.
TablePlacement placementOf(const DiningTableRow& row)
{
    return TablePlacement{
        .tableId = row.id,
        .label = row.label,
        .seats = static_cast<int>(row.seats),
        .x = static_cast<int>(row.posX),
        .y = static_cast<int>(row.posY),
        .width = static_cast<int>(row.width),
        .height = static_cast<int>(row.height),
        .shape = row.shape,
    };
}

FloorZone zoneOf(const FloorZoneRow& row)
{
    return FloorZone{
        .id = row.id,
        .kind = row.kind,
        .label = row.label,
        .x = static_cast<int>(row.x),
        .y = static_cast<int>(row.y),
        .width = static_cast<int>(row.width),
        .height = static_cast<int>(row.height),
    };
}

// Placed tables are held to the canvas; the others are shown on free spots, in list order.
std::vector<TablePlacement> arrange(std::vector<TablePlacement> tables)
{
    std::vector<TablePlacement> placed;
    std::vector<TablePlacement> unplaced;
    for (TablePlacement& table : tables) {
        // Only placed tables are clamped here; an unplaced one keeps its negative x, which the
        // second loop needs to recognise it.
        if (table.x >= 0)
            table = table.clamped();
        (table.x >= 0 ? placed : unplaced).push_back(table);
    }
    // The loop below takes these spots in order, one for each table with a negative x, so the list
    // must be at least as long as unplaced.
    const std::vector<QPoint> spots = spotsForUnplaced(placed, unplaced);
    auto spot = spots.begin();
    for (TablePlacement& table : tables) {
        if (table.x < 0) {
            table.x = spot->x();
            table.y = spot->y();
            ++spot;
        }
        // Holds the newly given spots to the canvas as well; tables that were already placed just
        // pass through clamped() a second time.
        table = table.clamped();
    }
    return tables;
}

// The id is left out, so the same values serve an insert and an update. The floor is always
// written, so a zone stored without one gets an explicit floor at its first save.
FloorZonesCompanion zoneValues(const FloorZone& zone, std::int64_t floor)
{
    const FloorZone held = zone.clamped();
    return FloorZonesCompanion()
        .set<&FloorZoneRow::kind>(held.kind)
        .set<&FloorZoneRow::label>(held.label.trimmed())
        .set<&FloorZoneRow::x>(held.x)
        .set<&FloorZoneRow::y>(held.y)
        .set<&FloorZoneRow::width>(held.width)
        .set<&FloorZoneRow::height>(held.height)
        .set<&FloorZoneRow::floorId>(floor);
}

} // namespace

FloorLayout readLayout(Connection& db, std::int64_t floor, std::int64_t first)
{
    const OnFloor on = onFloor(floor, first);
    FloorLayout layout{.floorId = floor};
    // The order by sort, then id also decides which unplaced table gets which free spot, so
    // repeated reads of unchanged rows show the same picture.
    for (const DiningTableRow& row :
         selectRows<DiningTableRow>(db, "WHERE archived = 0 AND " + on.where + " ORDER BY sort, id", on.args))
        layout.tables.push_back(placementOf(row));
    // The spots exist only in the returned layout. The stored pos_x stays negative, and
    // readUnplacedTables() goes on listing the table, until writeLayout() stores a position.
    layout.tables = arrange(std::move(layout.tables));
    for (const FloorZoneRow& row : selectRows<FloorZoneRow>(db, "WHERE " + on.where + " ORDER BY id", on.args))
        layout.zones.push_back(zoneOf(row));
    return layout;
}

void writeLayout(Connection& db, const FloorLayout& layout, std::int64_t floor, std::int64_t first)
{
    // Comes before the first write, so a missing floor is refused with nothing changed.
    requireFloor(db, floor);
    for (const TablePlacement& table : layout.tables) {
        const TablePlacement held = table.clamped();
        // The row is found by table id alone, so a listed table that stood on another floor moves
        // to this one. Tables the layout does not list keep their row as it is, and label and
        // seats are not written.
        updateRows(db,
                   DiningTablesCompanion()
                       .set<&DiningTableRow::posX>(held.x)
                       .set<&DiningTableRow::posY>(held.y)
                       .set<&DiningTableRow::width>(held.width)
                       .set<&DiningTableRow::height>(held.height)
                       .set<&DiningTableRow::shape>(held.shape)
                       .set<&DiningTableRow::floorId>(floor),
                   "id = ?", {table.tableId});
    }

    const OnFloor on = onFloor(floor, first);
    // Zone id 0 marks a new zone. Say the floor stores zones 3, 4 and 5 and the layout lists 4, 0
    // and 9: 3 and 5 are deleted, 4 is updated, 0 is inserted and 9 is skipped.
    std::set<std::int64_t> kept;
    for (const FloorZone& zone : layout.zones) {
        if (zone.id != 0)
            kept.insert(zone.id);
    }
    // The ids both listed in the layout and found on this floor; the last loop updates no others.
    std::set<std::int64_t> stored;
    for (const FloorZoneRow& row : selectRows<FloorZoneRow>(db, "WHERE " + on.where, on.args)) {
        if (kept.contains(row.id))
            stored.insert(row.id);
        else
            deleteRows<FloorZoneRow>(db, "id = ?", {row.id});
    }
    // Only this floor's zones are updated: an id from elsewhere would take another floor's zone
    // away, and an id no longer stored is a zone that another screen has deleted meanwhile.
    for (const FloorZone& zone : layout.zones) {
        if (zone.id == 0)
            insertRow(db, zoneValues(zone, floor));
        else if (stored.contains(zone.id))
            updateRows(db, zoneValues(zone, floor), "id = ?", {zone.id});
    }
}

std::vector<RestaurantFloor> readFloors(Connection& db)
{
    std::vector<RestaurantFloor> floors;
    for (const FloorRow& row : selectRows<FloorRow>(db, "ORDER BY sort, id"))
        floors.push_back({row.id, row.name, static_cast<int>(row.sort)});
    return floors;
}

QString requireFloor(Connection& db, std::int64_t floor)
{
    const auto rows = selectRows<FloorRow>(db, "WHERE id = ?", {floor});
    if (rows.empty())
        throw RefusedAction(FloorPlanService::kFloorGone);
    return rows.front().name;
}

QString removeFloor(Connection& db, std::int64_t floor, std::int64_t first)
{
    // This check comes first, so with a single floor left even an unknown id is refused as the
    // last floor.
    if (selectRows<FloorRow>(db).size() < 2)
        throw RefusedAction(FloorPlanService::kLastFloor);
    const QString name = requireFloor(db, floor);
    const OnFloor on = onFloor(floor, first);
    // One row is enough to refuse. Archived tables do not block the removal; they are released
    // from the floor below.
    if (!selectRows<DiningTableRow>(db, "WHERE archived = 0 AND " + on.where + " LIMIT 1", on.args).empty())
        throw RefusedAction(FloorPlanService::kFloorHasTables);
    // Only archived tables can still be here. Matching floor_id alone is enough, as rows without a
    // floor need no change; from now on these tables count as standing on whichever floor is
    // first.
    updateRows(db, DiningTablesCompanion().set<&DiningTableRow::floorId>(std::nullopt), "floor_id = ?", {floor});
    // The zones stored without a floor were drawn on the first floor and go with it.
    deleteRows<FloorZoneRow>(db, on.where, on.args);
    // Goes last, when no table or zone row names the floor any more.
    deleteRows<FloorRow>(db, "id = ?", {floor});
    return name;
}

std::set<std::int64_t> readUnplacedTables(Connection& db)
{
    std::set<std::int64_t> ids;
    // Only pos_x decides, the same test that arrange() uses; pos_y is not looked at.
    for (const DiningTableRow& row : selectRows<DiningTableRow>(db, "WHERE archived = 0 AND pos_x < 0"))
        ids.insert(row.id);
    return ids;
}

std::map<std::int64_t, QString> readTableFloorNames(Connection& db)
{
    const std::vector<RestaurantFloor> floors = readFloors(db);
    // With fewer than two floors no label can occur on different floors, so there is nothing to
    // tell apart. The check also guarantees that floors.front() exists below.
    if (floors.size() < 2)
        return {};
    std::map<std::int64_t, QString> names;
    for (const RestaurantFloor& floor : floors)
        names.emplace(floor.id, floor.name);

    const auto tables = selectRows<DiningTableRow>(db, "WHERE archived = 0");
    // Tables without a floor count as standing on the first floor in sort order.
    auto floorOf = [&](const DiningTableRow& row) { return row.floorId.value_or(floors.front().id); };
    // Collects the distinct floors for each trimmed label. If "5" stands on floor 1 and "5 " on
    // floor 2, both tables get their floor's name; two tables "7" on the same floor give a set of
    // one and get none.
    std::map<QString, std::set<std::int64_t>> floorsByLabel;
    for (const DiningTableRow& row : tables)
        floorsByLabel[row.label.trimmed()].insert(floorOf(row));

    std::map<std::int64_t, QString> result;
    for (const DiningTableRow& row : tables) {
        if (floorsByLabel[row.label.trimmed()].size() < 2)
            continue;
        const auto name = names.find(floorOf(row));
        // A table whose floor_id matches no floor still gets an entry, with an empty name.
        result.emplace(row.id, name == names.end() ? QString() : name->second);
    }
    return result;
}

} // namespace ostrel
