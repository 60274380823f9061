// Grid snapping, dragging, resizing, panning and zooming arithmetic of the floor editor.
#include "shared/floor/edit_geometry.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// A side below one step is left unsnapped, or it would snap to zero.
int resizedSide(int side, int step, double delta)
{
    const double pulled = side + delta;
    return pulled >= step ? snapTo(pulled, step) : snapTo(pulled, 1);
}

double clampPanAxis(double pan, double viewLength, double zoom)
{
    return std::clamp(pan, std::min(viewLength * (1 - zoom), 0.0), 0.0);
}

} // namespace

int snapTo(double value, int step)
{
    // std::lround rounds halves away from zero.
    if (step <= 1)
        return static_cast<int>(std::lround(value));
    return step * static_cast<int>(std::lround(value / step));
}

QPoint dragTo(int x, int y, int step, double dx, double dy)
{
    return QPoint(snapTo(x + dx, step), snapTo(y + dy, step));
}

QSize resizeTo(int width, int height, int step, double dx, double dy)
{
    return QSize(resizedSide(width, step, dx), resizedSide(height, step, dy));
}

QPointF clampPan(QPointF pan, QSizeF viewSize, double zoom)
{
    return QPointF(clampPanAxis(pan.x(), viewSize.width(), zoom), clampPanAxis(pan.y(), viewSize.height(), zoom));
}

QPointF zoomPan(QPointF pan, QPointF focal, double oldZoom, double newZoom)
{
    return focal - (focal - pan) * (newZoom / oldZoom);
}

} // namespace ostrel
