#pragma once

#include "core/models/floor.h"
#include "host/ui/floor/floor_selection.h"
#include "host/ui/floor/undo_stack.h"
#include "shared/floor/floor_draft.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

// What a press on the drawn map reaches.
struct FloorHit {
    FloorSelection item;
    // The selected item's resize handle rather than the item.
    bool handle = false;

    friend bool operator==(const FloorHit&, const FloorHit&) = default;
};

// The floor editor's state and every edit of it, without screens or services: one floor as
// stored and as edited, the selection, undo, snapping, dragging and the view's zoom and pan.
class FloorEditor {
public:
    static constexpr int kGridStep = 25;
    static constexpr int kFreeNudge = 5;
    static constexpr double kMinZoom = 1;
    static constexpr double kMaxZoom = 3;

    // None until the first load: nothing can be saved before.
    std::optional<FloorDraft> saved;
    FloorDraft draft;
    std::vector<RestaurantFloor> floors;
    std::int64_t floorId = 0;
    UndoStack<FloorDraft> undo;
    std::optional<FloorSelection> selection;
    bool saving = false;
    bool snap = true;
    // Raised by every undo and redo, so that text fields show the restored values.
    int generation = 0;
    std::optional<FloorDraft> dragBase;
    QPointF dragTotal;
    double zoom = 1;
    QPointF pan;
    QSizeF viewSize;
    // Pixels per floor unit of the drawn map.
    double scale = 1;

    [[nodiscard]] bool loaded() const { return saved.has_value(); }
    [[nodiscard]] bool dirty() const { return saved && !draft.sameAs(*saved); }
    [[nodiscard]] int step() const { return snap ? kGridStep : 1; }
    // The selected table or zone while it is in the draft.
    [[nodiscard]] std::optional<TablePlacement> selectedTable() const;
    [[nodiscard]] std::optional<FloorZone> selectedZone() const;

    // A freshly read floor: stored and edited alike, nothing selected, no history.
    void load(std::vector<RestaurantFloor> allFloors, std::int64_t floor, const FloorDraft& stored);

    // The one way the draft changes: a change that alters it is one undo step, or joins the
    // step of the change before when both carry the same key.
    void change(const std::function<FloorDraft(const FloorDraft&)>& f, std::optional<QString> key = std::nullopt);
    void changeTable(std::int64_t tableId, const std::function<TablePlacement(TablePlacement)>& f,
                     std::optional<QString> key = std::nullopt);
    void changeZone(std::size_t index, const std::function<FloorZone(FloorZone)>& f,
                    std::optional<QString> key = std::nullopt);
    // Another selection ends the run of merged changes.
    void select(std::optional<FloorSelection> next);
    void undoChange();
    void redoChange();

    // A new table named after the labels in use, selected; gives its temporary id.
    std::int64_t addTable();
    // "area", "wall" or "label", with its default text already translated.
    void addZone(const QString& kind, const QString& label);
    // Removes the selected table or zone and clears the selection.
    void removeSelected();
    // dx, dy each -1, 0 or 1: one step, landing on the step's grid.
    void nudge(int dx, int dy);

    void dragStart(FloorSelection item);
    void dragUpdate(QPointF delta, bool resize = false);
    void dragEnd() { dragBase.reset(); }
    // A table dropped with its centre at (x, y) in floor units; false when it is not in the draft.
    bool dropTable(std::int64_t tableId, double x, double y);

    // The press at that point of the drawn map, in pixels: the selected item's corner handle
    // first, also where it sticks out of the item, then tables over zones, topmost first.
    [[nodiscard]] std::optional<FloorHit> hitAt(QPointF point, double handleRadius) const;

    void setViewSize(QSizeF size);
    // Held to 1..3, keeping the floor point under `focal` (default: the view's centre) still.
    void zoomTo(double next, std::optional<QPointF> focal = std::nullopt);
    // Dragging the empty floor; only while zoomed in.
    void panBy(QPointF delta);

private:
    void restore(const FloorDraft& snapshot);
};

} // namespace ostrel
