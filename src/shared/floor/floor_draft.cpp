// The floor editor's draft of one floor: immutable, each edit giving a new draft.
#include "shared/floor/floor_draft.h"

#include "shared/floor/free_spots.h"

#include <algorithm>
#include <utility>

namespace ostrel {

namespace {

// Implements the edits of a floor draft as copy, change and rebuild: each method copies the lists
// it touches, alters the copies and hands them to copyWith, which takes the remaining lists from
// the current draft. The lists depend on one another, so an edit that removes, places or sends
// away a table also updates the unplaced, removed or moved list in the same step. Edits by an
// unknown table id or zone index mostly return an equal draft.
constexpr int kNewTableWidth = 110;
constexpr int kNewTableHeight = 90;
constexpr int kNewTableSeats = 4;
// Centred on the canvas, for a new table on a floor with no free spot left.
constexpr QPoint kCrowdedFloorSpot((kFloorCanvasWidth - kNewTableWidth) / 2, (kFloorCanvasHeight - kNewTableHeight) / 2);

bool contains(const TableIdSet& ids, std::int64_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Checks before appending, which keeps each id in the set at most once and in its first position.
TableIdSet with(TableIdSet ids, std::int64_t id)
{
    if (!contains(ids, id))
        ids.push_back(id);
    return ids;
}

TableIdSet without(TableIdSet ids, std::int64_t id)
{
    std::erase(ids, id);
    return ids;
}

std::vector<TablePlacement>::const_iterator findTable(const std::vector<TablePlacement>& tables, std::int64_t id)
{
    return std::find_if(tables.begin(), tables.end(), [&](const TablePlacement& t) { return t.tableId == id; });
}

bool isStored(std::int64_t tableId)
{
    return tableId >= 1;
}

} // namespace

FloorDraft::FloorDraft(std::vector<TablePlacement> tables, std::vector<FloorZone> zones, TableIdSet unplaced,
                       TableIdSet removed, TableMoves moved)
    : m_tables(std::move(tables)), m_zones(std::move(zones)), m_unplaced(std::move(unplaced)),
      m_removed(std::move(removed)), m_moved(std::move(moved))
{
}

// Given parts are moved out of the by-value argument and absent ones are copied from this draft,
// which stays as it was.
FloorDraft FloorDraft::copyWith(FloorDraftFields fields) const
{
    return FloorDraft(fields.tables ? std::move(*fields.tables) : m_tables,
                      fields.zones ? std::move(*fields.zones) : m_zones,
                      fields.unplaced ? std::move(*fields.unplaced) : m_unplaced,
                      fields.removed ? std::move(*fields.removed) : m_removed,
                      fields.moved ? std::move(*fields.moved) : m_moved);
}

FloorLayout FloorDraft::layout() const
{
    return layoutOf(0);
}

FloorLayout FloorDraft::layoutOf(std::int64_t floorId) const
{
    return FloorLayout{.floorId = floorId, .tables = m_tables, .zones = m_zones};
}

std::optional<TablePlacement> FloorDraft::table(std::int64_t tableId) const
{
    const auto it = findTable(m_tables, tableId);
    if (it == m_tables.end())
        return std::nullopt;
    return *it;
}

bool FloorDraft::sameAs(const FloorDraft& other) const
{
    // Removed ids and moves are compared regardless of order: archiving table 3 and then 5 equals
    // archiving 5 and then 3. Lists of different length never match.
    return m_tables == other.m_tables && m_zones == other.m_zones &&
           std::is_permutation(m_removed.begin(), m_removed.end(), other.m_removed.begin(), other.m_removed.end()) &&
           std::is_permutation(m_moved.begin(), m_moved.end(), other.m_moved.begin(), other.m_moved.end());
}

AddedTable FloorDraft::addTable(const QString& label) const
{
    // Starting from 0 makes the first temporary id -1, whatever positive ids exist. With -1 and -2
    // in the draft, the next table gets -3.
    std::int64_t lowestId = 0;
    for (const TablePlacement& t : m_tables)
        lowestId = std::min(lowestId, t.tableId);
    const QPoint spot = freeSpot(m_tables, kNewTableWidth, kNewTableHeight).value_or(kCrowdedFloorSpot);
    std::vector<TablePlacement> tables = m_tables;
    tables.push_back(TablePlacement{.tableId = lowestId - 1,
                                    .label = label,
                                    .seats = kNewTableSeats,
                                    .x = spot.x(),
                                    .y = spot.y(),
                                    .width = kNewTableWidth,
                                    .height = kNewTableHeight,
                                    .shape = QStringLiteral("rect")});
    return AddedTable{.draft = copyWith({.tables = std::move(tables)}), .tableId = lowestId - 1};
}

FloorDraft FloorDraft::removeTable(std::int64_t tableId) const
{
    // Leaving early here keeps an id that is not on this floor from entering the removed list.
    if (findTable(m_tables, tableId) == m_tables.end())
        return *this;
    std::vector<TablePlacement> tables = m_tables;
    std::erase_if(tables, [&](const TablePlacement& t) { return t.tableId == tableId; });
    // A table that was never stored just disappears, since there is nothing to archive; a stored
    // one is noted for the save.
    return copyWith({.tables = std::move(tables),
                     .unplaced = without(m_unplaced, tableId),
                     .removed = isStored(tableId) ? with(m_removed, tableId) : m_removed});
}

FloorDraft FloorDraft::updateTable(std::int64_t tableId,
                                   const std::function<TablePlacement(TablePlacement)>& change) const
{
    const auto it = findTable(m_tables, tableId);
    if (it == m_tables.end())
        return *this;
    std::vector<TablePlacement> tables = m_tables;
    // The iterator belongs to the member list, so only its offset is used to reach the same table
    // in the copy.
    TablePlacement& table = tables[static_cast<std::size_t>(it - m_tables.begin())];
    const TablePlacement before = table;
    table = change(before).clamped();
    // Compared after clamping: a table pushed against the edge that ends where it began does not
    // count as moved and stays unplaced.
    const bool positioned = table.x != before.x || table.y != before.y;
    return copyWith({.tables = std::move(tables), .unplaced = positioned ? without(m_unplaced, tableId) : m_unplaced});
}

FloorDraft FloorDraft::moveTableToFloor(std::int64_t tableId, std::int64_t floorId) const
{
    std::vector<TablePlacement> tables = m_tables;
    std::erase_if(tables, [&](const TablePlacement& t) { return t.tableId == tableId; });
    TableMoves moved = m_moved;
    // Sending a table on a second time rewrites its existing entry, so the last floor wins and the
    // table keeps its place in the order.
    const auto earlier =
        std::find_if(moved.begin(), moved.end(), [&](const TableMove& m) { return m.tableId == tableId; });
    if (earlier != moved.end())
        earlier->floorId = floorId;
    else
        moved.push_back(TableMove{.tableId = tableId, .floorId = floorId});
    return copyWith({.tables = std::move(tables), .unplaced = without(m_unplaced, tableId), .moved = std::move(moved)});
}

FloorDraft FloorDraft::addZone(const FloorZone& zone) const
{
    std::vector<FloorZone> zones = m_zones;
    zones.push_back(zone.clamped());
    return copyWith({.zones = std::move(zones)});
}

FloorDraft FloorDraft::updateZone(std::size_t index, const std::function<FloorZone(FloorZone)>& change) const
{
    if (index >= m_zones.size())
        return *this;
    std::vector<FloorZone> zones = m_zones;
    zones[index] = change(zones[index]).clamped();
    return copyWith({.zones = std::move(zones)});
}

FloorDraft FloorDraft::removeZone(std::size_t index) const
{
    if (index >= m_zones.size())
        return *this;
    std::vector<FloorZone> zones = m_zones;
    // Zones behind the erased one move down by one, so an index taken from the earlier draft may
    // now point at another zone.
    zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(index));
    return copyWith({.zones = std::move(zones)});
}

FloorDraft FloorDraft::arrangeInGrid() const
{
    // Positions are asked for by count alone, without the tables' sizes, which is why each table
    // is clamped after being put on its spot.
    const std::vector<QPoint> grid = FloorLayout::autoPositions(static_cast<int>(m_tables.size()));
    std::vector<TablePlacement> tables = m_tables;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        tables[i].x = grid[i].x();
        tables[i].y = grid[i].y();
        tables[i] = tables[i].clamped();
    }
    // The empty set must be passed explicitly, because an absent field would keep the old unplaced
    // ids.
    return copyWith({.tables = std::move(tables), .unplaced = TableIdSet{}});
}

FloorDraft FloorDraft::renumber(std::int64_t oldId, std::int64_t newId) const
{
    std::vector<TablePlacement> tables = m_tables;
    for (TablePlacement& t : tables) {
        if (t.tableId == oldId)
            t.tableId = newId;
    }
    // The unplaced list refers to tables by id, so it has to change together with the table list,
    // or the renumbered table would no longer be found in it.
    TableIdSet unplaced = m_unplaced;
    std::replace(unplaced.begin(), unplaced.end(), oldId, newId);
    return copyWith({.tables = std::move(tables), .unplaced = std::move(unplaced)});
}

} // namespace ostrel
