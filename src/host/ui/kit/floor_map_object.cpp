// The QML face of the floor map's arithmetic.
#include "host/ui/kit/floor_map_object.h"

#include "host/ui/kit/floor_map.h"
#include "host/ui/kit/qml_singleton.h"

namespace ostrel {

// Lets QML use the same floor map arithmetic as C++, so both place and measure things alike. Each
// call packs its plain numbers into the sizes and points the free functions take and returns their
// result unchanged. The object holds no state of its own, and create ignores the engines it is
// given.
FloorMap* FloorMap::create(QQmlEngine*, QJSEngine*)
{
    return cppOwnedSingleton<FloorMap>();
}

double FloorMap::scaleFor(double width, double height) const
{
    return floorMapScale(QSizeF(width, height));
}

QPointF FloorMap::toCanvas(double areaWidth, double areaHeight, double x, double y) const
{
    // The namespace is needed: inside the class the bare name finds this method, which takes four
    // numbers.
    return ostrel::toCanvas(QSizeF(areaWidth, areaHeight), QPointF(x, y));
}

double FloorMap::tableRadius(const QString& shape, double width, double height, double scale) const
{
    return floor_look::tableRadius(shape, width, height, scale);
}

double FloorMap::tableInset(double scale) const
{
    return floor_look::tableInset(scale);
}

double FloorMap::captionSize(double scale) const
{
    return floor_look::captionSize(scale);
}

double FloorMap::captionSideInset(const QString& shape, double width, double scale) const
{
    return floor_look::captionSideInset(shape, width, scale);
}

double FloorMap::zoneRadius(const QString& kind, double scale) const
{
    return floor_look::zoneRadius(kind, scale);
}

double FloorMap::zoneInset(double scale) const
{
    return floor_look::zoneInset(scale);
}

double FloorMap::zoneTextSize(double scale) const
{
    return floor_look::zoneTextSize(scale);
}

} // namespace ostrel
