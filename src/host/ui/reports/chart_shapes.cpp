// The donut ring's painting and the bar charts' label rule, for QML.
#include "host/ui/reports/chart_shapes.h"

#include "host/ui/reports/report_charts.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel {

// Gives QML the label spacing of the bar charts and paints the donut ring. Both lean on the plain
// chart arithmetic: the spacing is passed straight through, and the ring turns its values into
// arcs on each paint. New values or colours schedule a repaint.
int ChartRules::labelStep(double width, int bars) const
{
    return ostrel::labelStep(width, bars);
}

DonutRing::DonutRing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DonutRing::setValues(const QVariantList& values)
{
    if (values == m_values)
        return;
    m_values = values;
    update();
    Q_EMIT valuesChanged();
}

void DonutRing::setColors(const QVariantList& colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    update();
    Q_EMIT colorsChanged();
}

void DonutRing::paint(QPainter* painter)
{
    std::vector<std::int64_t> values;
    for (const QVariant& value : m_values)
        values.push_back(value.toLongLong());
    const double side = std::min(width(), height());
    const double stroke = side * 0.16;
    // The pen is centred on its path, so the square is drawn in by half a stroke. A side of 100
    // gives a stroke of 16 and a path 84 wide, whose outer edge just reaches 100.
    const QRectF ring = QRectF((width() - side) / 2, (height() - side) / 2, side, side)
                            .adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    // QPainter counts sixteenths of a degree, anticlockwise; the arcs run clockwise on screen.
    const auto sixteenths = [](double radians) { return int(std::lround(-radians * 180 / std::numbers::pi * 16)); };
    for (const DonutArc& arc : donutArcs(values)) {
        // Arcs leave out values that are not positive, so the colour is found by the value's own
        // position, not by the arc's.
        const QColor color = arc.slice < std::size_t(m_colors.size()) ? m_colors[qsizetype(arc.slice)].value<QColor>() : QColor();
        // Flat caps end exactly at the arc's angles; longer caps would fill the gaps.
        painter->setPen(QPen(color, stroke, Qt::SolidLine, Qt::FlatCap));
        // A start of -π/2 becomes 1440, which is 90 degrees or twelve o'clock, and a positive
        // sweep becomes negative, hence clockwise.
        painter->drawArc(ring, sixteenths(arc.start), sixteenths(arc.sweep));
    }
}

} // namespace ostrel
