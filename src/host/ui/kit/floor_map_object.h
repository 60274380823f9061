#pragma once

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace ostrel {

// The floor map's arithmetic for QML: `FloorMap.scaleFor(width, height)`,
// `FloorMap.toCanvas(areaWidth, areaHeight, x, y)` and the measures of tables and zones.
class FloorMap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FloorMap(QObject* parent) : QObject(parent) {}
    static FloorMap* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE [[nodiscard]] double scaleFor(double width, double height) const;
    // The floor point under (x, y) of an area of that size with the map centred in it.
    Q_INVOKABLE [[nodiscard]] QPointF toCanvas(double areaWidth, double areaHeight, double x, double y) const;
    Q_INVOKABLE [[nodiscard]] double tableRadius(const QString& shape, double width, double height, double scale) const;
    Q_INVOKABLE [[nodiscard]] double tableInset(double scale) const;
    Q_INVOKABLE [[nodiscard]] double captionSize(double scale) const;
    Q_INVOKABLE [[nodiscard]] double captionSideInset(const QString& shape, double width, double scale) const;
    Q_INVOKABLE [[nodiscard]] double zoneRadius(const QString& kind, double scale) const;
    Q_INVOKABLE [[nodiscard]] double zoneInset(double scale) const;
    Q_INVOKABLE [[nodiscard]] double zoneTextSize(double scale) const;
};

} // namespace ostrel
