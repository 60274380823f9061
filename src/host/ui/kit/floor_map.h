#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

namespace ostrel {

// Pixels per floor unit for the largest map of the whole floor canvas that fits the space,
// the same across and down.
[[nodiscard]] double floorMapScale(QSizeF available);
[[nodiscard]] QSizeF floorMapSize(double scale);

// The floor point under a pixel point of an area in which the map was laid out centred. It may
// lie outside the canvas.
[[nodiscard]] QPointF toCanvas(QSizeF area, QPointF point);

// How a floor map draws its tables and zones at a scale: radii, insets and text sizes in pixels.
namespace floor_look {

// Round tables are circles or capsules; any other shape has gently rounded corners.
[[nodiscard]] double tableRadius(const QString& shape, double width, double height, double scale);
[[nodiscard]] double tableInset(double scale);
[[nodiscard]] double captionSize(double scale);
// Round tables keep their caption off their curved sides.
[[nodiscard]] double captionSideInset(const QString& shape, double width, double scale);

// Walls are nearly square-cornered, areas rounded with the scale; labels have no box.
[[nodiscard]] double zoneRadius(const QString& kind, double scale);
[[nodiscard]] double zoneInset(double scale);
[[nodiscard]] double zoneTextSize(double scale);

} // namespace floor_look

} // namespace ostrel
