// The floor editor's save, step by step.
#include "host/ui/floor/floor_plan_saving.h"

#include "host/services/floor/floor_service.h"
#include "host/services/menu/floor_plan_service.h"
#include "host/ui/floor/floor_editor.h"
#include "shared/floor/floor_changes.h"

#include <algorithm>

namespace ostrel {

namespace {

// The list comes in by value, so the caller's own list stays as it was and the filtered copy is
// returned with the order of the rest kept.
template <typename T, typename Pred>
std::vector<T> without(std::vector<T> items, Pred pred)
{
    items.erase(std::remove_if(items.begin(), items.end(), pred), items.end());
    return items;
}

// The draft without that table, as if it had never been on this floor.
FloorDraft withoutTable(const FloorDraft& draft, std::int64_t tableId)
{
    return draft.copyWith({
        .tables = without(draft.tables(), [&](const TablePlacement& t) { return t.tableId == tableId; }),
        .unplaced = without(draft.unplaced(), [&](std::int64_t id) { return id == tableId; }),
    });
}

} // namespace

// The shared pointers are taken by value, so the editor and the progress stay alive across every
// co_await. The two services are held by reference and must outlive the task.
QCoro::Task<> saveFloorPlan(std::shared_ptr<FloorEditor> editor, std::shared_ptr<FloorSaveProgress> progress,
                            FloorService& floor, FloorPlanService& plan, std::optional<std::int64_t> actor)
{
    // Worked out once, before any step runs; the loops below walk this result while the editor's
    // saved and draft states are replaced under them.
    const FloorChanges changes = floorChanges(*editor->saved, editor->draft);

    for (const std::int64_t id : changes.removed) {
        auto archiving = floor.archiveTable(id, actor);
        co_await archiving;
        progress->stored = true;
        // Once archived, the table leaves both the stored state and the list of removals, so a
        // second save doesn't archive it again.
        editor->saved = withoutTable(*editor->saved, id);
        editor->draft = editor->draft.copyWith(
            {.removed = without(editor->draft.removed(), [&](std::int64_t removed) { return removed == id; })});
    }

    for (const TablePlacement& added : changes.added) {
        auto adding = floor.addTable(added.label, added.seats, true, actor);
        const std::int64_t id = co_await adding;
        progress->stored = true;
        TablePlacement stored = added;
        stored.tableId = id;
        auto tables = editor->saved->tables();
        tables.push_back(stored);
        editor->saved = editor->saved->copyWith({.tables = std::move(tables)});
        // If a new table had id -1 and was stored as 42, the draft now uses 42 and a selection of
        // -1 follows it.
        editor->draft = editor->draft.renumber(added.tableId, id);
        if (editor->selection == FloorSelection::table(added.tableId))
            editor->selection = FloorSelection::table(id);
    }

    for (const auto& [id, edit] : changes.changed) {
        auto updating = floor.updateTable(id, edit.label, edit.seats, actor);
        co_await updating;
        progress->stored = true;
    }

    // A copy, because each round replaces the draft's own list of moves.
    const TableMoves moves = editor->draft.moved();
    for (const TableMove& move : moves) {
        auto moving = plan.moveTableToFloor(move.tableId, move.floorId, actor);
        co_await moving;
        progress->stored = true;
        editor->saved = withoutTable(*editor->saved, move.tableId);
        editor->draft = editor->draft.copyWith(
            {.moved = without(editor->draft.moved(), [&](const TableMove& m) { return m.tableId == move.tableId; })});
    }

    // The layout is taken from the draft only now, when new tables carry their stored ids.
    auto writing = plan.save(editor->draft.layoutOf(editor->floorId), actor);
    co_await writing;
    progress->done = true;
}

} // namespace ostrel
