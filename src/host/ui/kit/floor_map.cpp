// The floor map's scale, its pixel-to-floor mapping and the measures of its tables and zones.
#include "host/ui/kit/floor_map.h"

#include "core/models/floor.h"

#include <algorithm>

namespace ostrel {

namespace {

// Table and zone measures are given for a map at 1.4 pixels per floor unit.
constexpr double kLookScale = 1.4;
constexpr double kRectTableRadius = 10;
constexpr double kTableInset = 4;
constexpr double kCaptionSize = 15;
constexpr double kCaptionMin = 10;
constexpr double kCaptionMax = 15;
constexpr double kRoundCaptionInset = 0.08;
constexpr double kWallRadius = 2;
constexpr double kAreaRadius = 10;
constexpr double kZoneInset = 6;
constexpr double kZoneTextSize = 16;
constexpr double kZoneTextMin = 9;
constexpr double kZoneTextMax = 22;

const QString kRound = QStringLiteral("round");

} // namespace

double floorMapScale(QSizeF available)
{
    // The tighter direction decides, so the whole canvas fits; a negative size gives 0 rather than
    // a mirrored map.
    return std::max(0.0, std::min(available.width() / kFloorCanvasWidth, available.height() / kFloorCanvasHeight));
}

QSizeF floorMapSize(double scale)
{
    return QSizeF(kFloorCanvasWidth * scale, kFloorCanvasHeight * scale);
}

QPointF toCanvas(QSizeF area, QPointF point)
{
    const double scale = floorMapScale(area);
    // An area without room has no scale to divide by, so each point in it maps to (0, 0).
    if (scale <= 0)
        return QPointF();
    const QSizeF map = floorMapSize(scale);
    // The spare room is split evenly on both sides. A map 200 pixels narrower than its area starts
    // at x = 100, so at scale 2 pixel 300 is floor x (300 - 100) / 2 = 100.
    const QPointF origin((area.width() - map.width()) / 2, (area.height() - map.height()) / 2);
    return (point - origin) / scale;
}

namespace floor_look {

double tableRadius(const QString& shape, double width, double height, double scale)
{
    // Half the shorter side: 80 by 40 at scale 0.5 is drawn 40 by 20 and gets radius 10.
    if (shape == kRound)
        return std::min(width * scale, height * scale) / 2;
    return kRectTableRadius * scale * kLookScale;
}

double tableInset(double scale)
{
    return kTableInset * scale * kLookScale;
}

double captionSize(double scale)
{
    // At scale 0.6 this is 12.6 pixels; at scale 1 the 21 is cut to 15.
    return std::clamp(scale * kCaptionSize * kLookScale, kCaptionMin, kCaptionMax);
}

double captionSideInset(const QString& shape, double width, double scale)
{
    return shape == kRound ? width * scale * kRoundCaptionInset : 0;
}

double zoneRadius(const QString& kind, double scale)
{
    if (kind == u"wall")
        return kWallRadius;
    if (kind == u"label")
        return 0;
    // Any kind other than wall or label ends here.
    return scale * kAreaRadius;
}

double zoneInset(double scale)
{
    return kZoneInset * scale * kLookScale;
}

double zoneTextSize(double scale)
{
    // At scale 0.5 this is 11.2 pixels; at scale 1 the 22.4 is cut to 22.
    return std::clamp(kZoneTextSize * scale * kLookScale, kZoneTextMin, kZoneTextMax);
}

} // namespace floor_look

} // namespace ostrel
