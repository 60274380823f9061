#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>

namespace ostrel {

// The nearest multiple of the step, halves away from zero; a step of 1 or less only rounds.
[[nodiscard]] int snapTo(double value, int step);

// Where an item dragged by (dx, dy) floor units from (x, y) lands on the grid.
[[nodiscard]] QPoint dragTo(int x, int y, int step, double dx, double dy);

// The size after pulling the corner by (dx, dy) floor units. A side shorter than one step is
// only rounded, so that it can still shrink to the floor's least size.
[[nodiscard]] QSize resizeTo(int width, int height, int step, double dx, double dy);

// The pan held so that the floor, zoomed, always covers a view of that size.
[[nodiscard]] QPointF clampPan(QPointF pan, QSizeF viewSize, double zoom);

// The pan after a zoom change that keeps the floor point under the focal point where it is.
[[nodiscard]] QPointF zoomPan(QPointF pan, QPointF focal, double oldZoom, double newZoom);

} // namespace ostrel
