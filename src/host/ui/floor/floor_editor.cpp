// The floor editor's state: edits, undo, drags and the view.
#include "host/ui/floor/floor_editor.h"

#include "shared/floor/edit_geometry.h"
#include "shared/floor/next_table_label.h"

#include <QRectF>

#include <algorithm>

namespace ostrel {

// Keeps one floor's stored and edited drafts and applies the edits, the selection and the view to
// them. Most edits pass through change(), which records the old draft for undo and puts the new
// one in its place; a drag instead rebuilds the draft from the copy taken in dragStart(). The
// selection holds only a number, a table id or a zone index, and is looked up in the draft at each
// use, so it may name something that is gone. Drawn positions are floor units times `scale`.
std::optional<TablePlacement> FloorEditor::selectedTable() const
{
    if (!selection || !selection->isTable())
        return std::nullopt;
    return draft.table(selection->number);
}

std::optional<FloorZone> FloorEditor::selectedZone() const
{
    // A zone is selected by its index, which an undo can leave past the end of the list, so the
    // range is checked.
    if (!selection || selection->isTable() || selection->number < 0
        || std::size_t(selection->number) >= draft.zones().size())
        return std::nullopt;
    return draft.zones()[std::size_t(selection->number)];
}

void FloorEditor::load(std::vector<RestaurantFloor> allFloors, std::int64_t floor, const FloorDraft& stored)
{
    floors = std::move(allFloors);
    floorId = floor;
    saved = stored;
    draft = stored;
    selection.reset();
    // The history and the drag base belong to the floor shown before; kept, they could put its
    // draft back over the new one.
    undo.clear();
    dragBase.reset();
}

void FloorEditor::change(const std::function<FloorDraft(const FloorDraft&)>& f, std::optional<QString> key)
{
    FloorDraft next = f(draft);
    // An edit that changes nothing adds no step, so undo never seems to do nothing because of it.
    if (!next.sameAs(draft))
        undo.record(draft, std::move(key));
    draft = std::move(next);
}

void FloorEditor::changeTable(std::int64_t tableId, const std::function<TablePlacement(TablePlacement)>& f,
                              std::optional<QString> key)
{
    change([&](const FloorDraft& d) { return d.updateTable(tableId, f); }, std::move(key));
}

void FloorEditor::changeZone(std::size_t index, const std::function<FloorZone(FloorZone)>& f,
                             std::optional<QString> key)
{
    change([&](const FloorDraft& d) { return d.updateZone(index, f); }, std::move(key));
}

void FloorEditor::select(std::optional<FloorSelection> next)
{
    // Picking the same item again keeps the merge run going, so nudges before and after it can
    // stay one undo step.
    if (next == selection)
        return;
    undo.endMerge();
    selection = next;
}

void FloorEditor::undoChange()
{
    if (auto snapshot = undo.undo(draft))
        restore(*snapshot);
}

void FloorEditor::redoChange()
{
    if (auto snapshot = undo.redo(draft))
        restore(*snapshot);
}

void FloorEditor::restore(const FloorDraft& snapshot)
{
    draft = snapshot;
    ++generation;
    // A selection that still resolves survives; undoing the adding of a selected table clears it.
    if (selection && !selectedTable() && !selectedZone())
        selection.reset();
}

std::int64_t FloorEditor::addTable()
{
    std::vector<QString> labels;
    for (const TablePlacement& t : draft.tables())
        labels.push_back(t.label);
    // The new draft is made before change() because the id is needed afterwards; the function
    // given to change() only hands that draft over.
    const AddedTable added = draft.addTable(nextTableLabel(labels));
    change([&](const FloorDraft&) { return added.draft; });
    select(FloorSelection::table(added.tableId));
    return added.tableId;
}

void FloorEditor::addZone(const QString& kind, const QString& label)
{
    FloorZone zone{.kind = kind, .label = label, .x = 50, .y = 50};
    if (kind == QStringLiteral("wall")) {
        zone.width = 300;
        zone.height = 12;
    } else if (kind == QStringLiteral("label")) {
        zone.width = 225;
        zone.height = 50;
    } else {
        zone.width = 225;
        zone.height = 150;
    }
    change([&](const FloorDraft& d) { return d.addZone(zone); });
    // The new zone is taken to be the last in the list.
    select(FloorSelection::zone(std::int64_t(draft.zones().size()) - 1));
}

void FloorEditor::removeSelected()
{
    if (selectedTable())
        change([&](const FloorDraft& d) { return d.removeTable(selection->number); });
    else if (selectedZone())
        change([&](const FloorDraft& d) { return d.removeZone(std::size_t(selection->number)); });
    else
        return;
    // Cleared last, because the functions above read selection->number while they run.
    select(std::nullopt);
}

void FloorEditor::nudge(int dx, int dy)
{
    const int by = snap ? kGridStep : kFreeNudge;
    const auto moved = [&](auto item) {
        // Both axes are snapped, so a sideways nudge also brings y onto the grid.
        item.x = snapTo(item.x + dx * by, by);
        item.y = snapTo(item.y + dy * by, by);
        return item;
    };
    // The key names no item; select() ends the merge run, which keeps nudges of two items in
    // separate steps.
    const QString key = QStringLiteral("nudge");
    if (selectedTable())
        changeTable(selection->number, moved, key);
    else if (selectedZone())
        changeZone(std::size_t(selection->number), moved, key);
}

void FloorEditor::dragStart(FloorSelection item)
{
    select(item);
    dragBase = draft;
    dragTotal = {};
}

void FloorEditor::dragUpdate(QPointF delta, bool resize)
{
    if (!dragBase)
        return;
    // The base is recorded at the first movement, so a press without a drag adds no undo step.
    if (dragTotal.isNull())
        undo.record(*dragBase);
    // The whole movement is applied to the base, not each small one to the last draft: with a step
    // of 25, five moves of 5 add up to a step, while each alone could be lost to snapping.
    dragTotal += delta;
    // Movements come in pixels: 30 pixels at a scale of 2 are 15 floor units.
    const double dx = dragTotal.x() / scale;
    const double dy = dragTotal.y() / scale;
    const int by = step();
    const auto dragged = [&](auto item) {
        if (resize) {
            const QSize size = resizeTo(item.width, item.height, by, dx, dy);
            item.width = size.width();
            item.height = size.height();
        } else {
            const QPoint at = dragTo(item.x, item.y, by, dx, dy);
            item.x = at.x();
            item.y = at.y();
        }
        return item;
    };
    // The selection can be cleared in the middle of a drag; the item then returns to where it
    // started.
    if (!selection)
        draft = *dragBase;
    else if (selection->isTable())
        draft = dragBase->updateTable(selection->number, dragged);
    else
        draft = dragBase->updateZone(std::size_t(selection->number), dragged);
}

bool FloorEditor::dropTable(std::int64_t tableId, double x, double y)
{
    const auto table = draft.table(tableId);
    if (!table)
        return false;
    const int by = step();
    changeTable(tableId, [&](TablePlacement t) {
        // Turns the centre into the left edge: a table 100 wide dropped at x 200 gets 150 before
        // snapping.
        t.x = snapTo(x - t.width / 2.0, by);
        t.y = snapTo(y - t.height / 2.0, by);
        return t;
    });
    select(FloorSelection::table(tableId));
    return true;
}

std::optional<FloorHit> FloorEditor::hitAt(QPointF point, double handleRadius) const
{
    const auto box = [&](const auto& item) {
        return QRectF(item.x * scale, item.y * scale, item.width * scale, item.height * scale);
    };
    const auto onHandle = [&](const QRectF& itemBox) {
        // The handle is a circle around the bottom right corner, so squared distances are
        // compared.
        const QPointF off = point - itemBox.bottomRight();
        return QPointF::dotProduct(off, off) <= handleRadius * handleRadius;
    };
    if (const auto table = selectedTable(); table && onHandle(box(*table)))
        return FloorHit{*selection, true};
    if (const auto zone = selectedZone(); zone && onHandle(box(*zone)))
        return FloorHit{*selection, true};
    const auto& tables = draft.tables();
    for (auto t = tables.rbegin(); t != tables.rend(); ++t)
        if (box(*t).contains(point))
            return FloorHit{FloorSelection::table(t->tableId)};
    const auto& zones = draft.zones();
    // The index is unsigned, so it is tested before it is lowered; the loop ends after zone 0 and
    // skips an empty list.
    for (std::size_t i = zones.size(); i-- > 0;)
        if (box(zones[i]).contains(point))
            return FloorHit{FloorSelection::zone(std::int64_t(i))};
    return std::nullopt;
}

void FloorEditor::setViewSize(QSizeF size)
{
    viewSize = size;
    // A pan that suited the old size may lie outside the limits of the new one.
    pan = clampPan(pan, viewSize, zoom);
}

void FloorEditor::zoomTo(double next, std::optional<QPointF> focal)
{
    const double held = std::clamp(next, kMinZoom, kMaxZoom);
    const QPointF at = focal.value_or(QPointF(viewSize.width() / 2, viewSize.height() / 2));
    // Uses the old zoom and the held one, so `zoom` is set only afterwards. From 2.5, a factor of
    // 1.25 asks for 3.125, and the pan is worked out for 3.
    pan = clampPan(zoomPan(pan, at, zoom, held), viewSize, held);
    zoom = held;
}

void FloorEditor::panBy(QPointF delta)
{
    if (zoom > kMinZoom)
        pan = clampPan(pan + delta, viewSize, zoom);
}

} // namespace ostrel
