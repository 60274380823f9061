#pragma once

#include "core/models/floor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

// Table ids in the order they were added, each at most once.
using TableIdSet = std::vector<std::int64_t>;

// A stored table sent to another floor.
struct TableMove {
    std::int64_t tableId = 0;
    std::int64_t floorId = 0;

    friend bool operator==(const TableMove&, const TableMove&) = default;
};

// Table moves in the order they were first made, one per table.
using TableMoves = std::vector<TableMove>;

class FloorDraft;

// The parts of a draft that `FloorDraft::copyWith` replaces; the absent ones are kept.
struct FloorDraftFields {
    std::optional<std::vector<TablePlacement>> tables;
    std::optional<std::vector<FloorZone>> zones;
    std::optional<TableIdSet> unplaced;
    std::optional<TableIdSet> removed;
    std::optional<TableMoves> moved;
};

// A draft with one table more, and the temporary id that table got.
struct AddedTable;

// One floor under edit. A draft never changes: every edit returns a new one, so a draft
// serves as an undo snapshot. Tables not yet stored carry temporary negative ids, zones not
// yet stored id 0; a zone is addressed by its index.
class FloorDraft {
public:
    FloorDraft() = default;
    // `unplaced`: tables without a stored position, shown at suggested spots; `removed`: stored
    // tables to archive; `moved`: stored tables to send to other floors.
    FloorDraft(std::vector<TablePlacement> tables, std::vector<FloorZone> zones, TableIdSet unplaced = {},
               TableIdSet removed = {}, TableMoves moved = {});

    [[nodiscard]] const std::vector<TablePlacement>& tables() const { return m_tables; }
    [[nodiscard]] const std::vector<FloorZone>& zones() const { return m_zones; }
    [[nodiscard]] const TableIdSet& unplaced() const { return m_unplaced; }
    [[nodiscard]] const TableIdSet& removed() const { return m_removed; }
    [[nodiscard]] const TableMoves& moved() const { return m_moved; }

    [[nodiscard]] FloorDraft copyWith(FloorDraftFields fields) const;

    // Floor id 0, for drawing and look-ups.
    [[nodiscard]] FloorLayout layout() const;
    // For saving as that floor.
    [[nodiscard]] FloorLayout layoutOf(std::int64_t floorId) const;
    [[nodiscard]] std::optional<TablePlacement> table(std::int64_t tableId) const;

    // Same tables and zones in the same order, same removed ids and same moves; which tables
    // are still unplaced does not count, so placing one alone is no change worth saving.
    [[nodiscard]] bool sameAs(const FloorDraft& other) const;

    // A new table of that label at the first free spot, under the next temporary id.
    [[nodiscard]] AddedTable addTable(const QString& label) const;
    [[nodiscard]] FloorDraft removeTable(std::int64_t tableId) const;
    // The table as `change` makes it, held to the floor; moving it marks it placed.
    [[nodiscard]] FloorDraft updateTable(std::int64_t tableId,
                                         const std::function<TablePlacement(TablePlacement)>& change) const;
    [[nodiscard]] FloorDraft moveTableToFloor(std::int64_t tableId, std::int64_t floorId) const;
    [[nodiscard]] FloorDraft addZone(const FloorZone& zone) const;
    [[nodiscard]] FloorDraft updateZone(std::size_t index, const std::function<FloorZone(FloorZone)>& change) const;
    [[nodiscard]] FloorDraft removeZone(std::size_t index) const;
    // Every table on the automatic grid, in list order; none is left unplaced.
    [[nodiscard]] FloorDraft arrangeInGrid() const;
    // A new table's temporary id replaced by the id it was stored under.
    [[nodiscard]] FloorDraft renumber(std::int64_t oldId, std::int64_t newId) const;

private:
    std::vector<TablePlacement> m_tables;
    std::vector<FloorZone> m_zones;
    TableIdSet m_unplaced;
    TableIdSet m_removed;
    TableMoves m_moved;
};

struct AddedTable {
    FloorDraft draft;
    std::int64_t tableId = 0;
};

} // namespace ostrel
