#pragma once

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The layout rules the chart controls ask for as they are resized.
class ChartRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChartRules(QObject* parent = nullptr) : QObject(parent) {}
    // Every how many bars a label is shown at this width.
    Q_INVOKABLE [[nodiscard]] int labelStep(double width, int bars) const;
};

// The donut's ring: one arc per positive value, in its colour, clockwise from twelve o'clock.
// Painted at the item's device pixels, so it stays sharp at any size.
class DonutRing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)

public:
    explicit DonutRing(QQuickItem* parent = nullptr);

    [[nodiscard]] QVariantList values() const { return m_values; }
    void setValues(const QVariantList& values);
    [[nodiscard]] QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList& colors);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void valuesChanged();
    void colorsChanged();

private:
    QVariantList m_values;
    QVariantList m_colors;
};

} // namespace ostrel
