/*
 * Holds the painting helpers that the dish pictures are built from: backgrounds, dishware, shaded
 * shapes and scattered food. Many shapes end in shaded(), which lights them from the upper left,
 * while softShadow() falls to the lower right, so a new helper should keep to that light. Random
 * placing goes through strew() and Sketch::inEllipse(), and the sequence of draws fixes the
 * picture for a given seed. leaf(), strip() and shadedEllipse() take degrees, as strew() supplies,
 * but polar() takes radians. Helpers that do not save and restore the painter leave their pen and
 * brush set.
 */
#include "sketch.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace ostrel::samples {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kPlankHeight = 150;

QPointF polar(QPointF c, double rx, double ry, double angle)
{
    return {c.x() + rx * std::cos(angle), c.y() + ry * std::sin(angle)};
}

void planks(Sketch& s, const QRectF& area, const QColor& tone)
{
    QPainter& p = s.p;
    for (double top = area.top(); top < area.bottom(); top += kPlankHeight) {
        const QRectF plank(area.left(), top, area.width(), std::min(kPlankHeight, area.bottom() - top));
        const QColor base = shade(tone, static_cast<int>(s.uniform(-12, 12)));
        QLinearGradient fill(plank.topLeft(), plank.bottomLeft());
        fill.setColorAt(0, shade(base, 8));
        fill.setColorAt(1, shade(base, -10));
        p.fillRect(plank, fill);
        for (int k = 0; k < 34; ++k) {
            const double y = plank.top() + s.uniform(4, plank.height() - 4);
            const double wave = s.uniform(1, 5);
            QPainterPath grain(QPointF(area.left() - 10, y));
            // The grain starts 10 pixels left of the area and its last point lies past the right
            // edge, so no line ends in sight. The wavelength is drawn anew at each point, which
            // keeps the wave irregular.
            for (double x = area.left(); x <= area.right() + 40; x += 40)
                grain.lineTo(x, y + wave * std::sin(x / s.uniform(60, 90) + k));
            p.setPen(QPen(withAlpha(shade(base, -35), static_cast<int>(s.uniform(20, 60))), s.uniform(0.8, 2.4)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(grain);
        }
        p.setPen(QPen(withAlpha(shade(tone, -60), 200), 3));
        p.drawLine(QPointF(area.left(), plank.top()), QPointF(area.right(), plank.top()));
    }
}

} // namespace

QPointF Sketch::inEllipse(QPointF c, double rx, double ry)
{
    // Area grows with the square of the radius, so the root spreads points evenly: half of them
    // fall within 0.71 of the radius, which holds half the area. Without it they would crowd the
    // centre. The radius is drawn before the angle, and swapping the two would change the
    // pictures.
    const double radius = std::sqrt(uniform(0, 1));
    return polar(c, rx * radius, ry * radius, uniform(0, kTurn));
}

QColor shade(const QColor& base, int percent)
{
    // Qt scales the brightness, so the two directions differ: 20 multiplies it by 1.2, but -60
    // calls darker(160), which divides by 1.6 and leaves 62.5 percent, not 40.
    return percent >= 0 ? base.lighter(100 + percent) : base.darker(100 - percent);
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

void woodTable(Sketch& s, const QColor& tone)
{
    planks(s, QRectF(0, 0, kWidth, kHeight), tone);
}

void wallAndTable(Sketch& s, const QColor& wall, const QColor& wood, double horizon)
{
    QPainter& p = s.p;
    QLinearGradient back(0, 0, 0, horizon);
    back.setColorAt(0, shade(wall, -25));
    back.setColorAt(1, shade(wall, 10));
    p.fillRect(QRectF(0, 0, kWidth, horizon), back);
    // Out-of-focus lights behind the glass.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 14; ++k) {
        // The heights need a horizon of more than 60. At 200 the centres lie between 20 and 160,
        // so a glow of radius 60 can dip below the wall; the planks painted next cover that part.
        const QPointF c(s.uniform(0, kWidth), s.uniform(20, horizon - 40));
        const double r = s.uniform(20, 60);
        QRadialGradient glow(c, r);
        glow.setColorAt(0, QColor(255, 236, 190, static_cast<int>(s.uniform(40, 90))));
        glow.setColorAt(1, QColor(255, 236, 190, 0));
        p.setBrush(glow);
        p.drawEllipse(c, r, r);
    }
    planks(s, QRectF(0, horizon, kWidth, kHeight - horizon), wood);
    QLinearGradient edge(0, horizon, 0, kHeight);
    edge.setColorAt(0, QColor(0, 0, 0, 90));
    edge.setColorAt(0.25, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, horizon, kWidth, kHeight - horizon), edge);
}

void vignette(QPainter& p)
{
    // Has to be painted last, over the finished picture. At 800 by 600 the radius is 520: nothing
    // darkens within 286 pixels of the centre, the middle of the left and right edges gets an
    // alpha of about 58, and the corners about 110.
    QRadialGradient dark(QPointF(kWidth / 2.0, kHeight / 2.0), kWidth * 0.65);
    dark.setColorAt(0.55, QColor(0, 0, 0, 0));
    dark.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), dark);
}

void softShadow(QPainter& p, QPointF c, double rx, double ry, int alpha)
{
    // A radial gradient is round, so a unit circle is scaled to get an elliptical shadow. For rx =
    // 100 it is solid to 86 pixels, gone at 110 and shifted 6 to the right. save() and restore()
    // also keep the caller's pen and brush as they were.
    QRadialGradient fall(QPointF(0, 0), 1);
    fall.setColorAt(0, QColor(0, 0, 0, alpha));
    fall.setColorAt(0.78, QColor(0, 0, 0, alpha));
    fall.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(c + QPointF(rx * 0.06, ry * 0.08));
    p.scale(rx * 1.1, ry * 1.1);
    p.setPen(Qt::NoPen);
    p.setBrush(fall);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();
}

void plate(QPainter& p, QPointF c, double r, const QColor& glaze)
{
    softShadow(p, c, r, r);
    p.setPen(QPen(shade(glaze, -18), 1.5));
    QRadialGradient rim(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    rim.setColorAt(0, shade(glaze, 4));
    rim.setColorAt(1, shade(glaze, -14));
    p.setBrush(rim);
    p.drawEllipse(c, r, r);
    const double well = r * 0.74;
    // The rim is brightest at the upper left and the well at the lower right; this reversal makes
    // the middle look sunken.
    QRadialGradient inner(c + QPointF(well * 0.2, well * 0.2), well * 1.2);
    inner.setColorAt(0, glaze);
    inner.setColorAt(1, shade(glaze, -10));
    p.setPen(QPen(withAlpha(shade(glaze, -30), 120), 2));
    p.setBrush(inner);
    p.drawEllipse(c, well, well);
    rimGleam(p, c, well, r, r * 0.05, 170);
}

double bowl(QPainter& p, QPointF c, double r, const QColor& glaze)
{
    softShadow(p, c, r, r, 130);
    QRadialGradient outside(c - QPointF(r * 0.35, r * 0.35), r * 1.5);
    outside.setColorAt(0, shade(glaze, 10));
    outside.setColorAt(1, shade(glaze, -25));
    p.setPen(QPen(shade(glaze, -35), 1.5));
    p.setBrush(outside);
    p.drawEllipse(c, r, r);
    const double opening = r * 0.88;
    // The inner wall: lit on the far (lower right) side, in shade near the light.
    QLinearGradient wall(c - QPointF(opening, opening), c + QPointF(opening, opening));
    wall.setColorAt(0, shade(glaze, -30));
    wall.setColorAt(1, shade(glaze, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(wall);
    p.drawEllipse(c, opening, opening);
    rimGleam(p, c, opening, r, r * 0.035, 150);
    // Callers size the contents by this: a bowl of radius 225 returns 198.
    return opening;
}

void rimGleam(QPainter& p, QPointF c, double inner, double outer, double width, int alpha)
{
    constexpr int kSixteenthsOfDegree = 16;
    p.setPen(QPen(QColor(255, 255, 255, alpha), width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double a = (inner + outer) / 2;
    // drawArc() counts sixteenths of a degree, anticlockwise from three o'clock, so this runs from
    // 100 to 160 degrees: the upper left of the rim, on the lit side.
    p.drawArc(QRectF(c.x() - a, c.y() - a, 2 * a, 2 * a), 100 * kSixteenthsOfDegree, 60 * kSixteenthsOfDegree);
}

void broth(QPainter& p, QPointF c, double r, const QColor& color)
{
    // Moved 0.15 r down and right, the gradient reaches its dark end at the upper left edge, as if
    // the bowl's wall shaded it. At the lower right the edge is only 0.79 of the way out, so the
    // plain colour stays.
    QRadialGradient liquid(c + QPointF(r * 0.15, r * 0.15), r);
    liquid.setColorAt(0, shade(color, 6));
    liquid.setColorAt(0.85, color);
    liquid.setColorAt(1, shade(color, -30));
    p.setPen(Qt::NoPen);
    p.setBrush(liquid);
    p.drawEllipse(c, r, r);
    QRadialGradient gleam(c + QPointF(-r * 0.35, -r * 0.4), r * 0.35);
    gleam.setColorAt(0, QColor(255, 255, 255, 70));
    gleam.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gleam);
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.4), r * 0.35, r * 0.35);
}

QPainterPath lump(Sketch& s, QPointF c, double r, double roughness, int points)
{
    std::vector<QPointF> corners;
    const double start = s.uniform(0, kTurn);
    for (int k = 0; k < points; ++k) {
        const double angle = start + kTurn * k / points;
        // Corners vary by the roughness, but the curve only passes through the midpoints between
        // them, so the shape comes out smaller than r: with six corners and no roughness it stays
        // at about 0.87 r.
        const double reach = r * (1 + s.uniform(-roughness, roughness));
        corners.push_back(polar(c, reach, reach, angle));
    }
    // Through the midpoints, bending at the corners: a smooth closed outline.
    QPainterPath path((corners.back() + corners.front()) / 2);
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const QPointF& corner = corners[k];
        const QPointF& next = corners[(k + 1) % corners.size()];
        path.quadTo(corner, (corner + next) / 2);
    }
    path.closeSubpath();
    return path;
}

void shaded(QPainter& p, const QPainterPath& path, const QColor& base, double gloss)
{
    const QRectF box = path.boundingRect();
    const double r = std::max(box.width(), box.height());
    // For a shape 100 pixels across, the light sits 25 left of and 30 above the middle with a
    // radius of 90, so the lower right edge gets almost the darkest tone. The path is in the
    // painter's current coordinates: if the painter is turned, the light turns with it.
    QRadialGradient fill(box.center() - QPointF(box.width() * 0.25, box.height() * 0.3), r * 0.9);
    fill.setColorAt(0, shade(base, static_cast<int>(gloss * 100)));
    fill.setColorAt(0.55, base);
    fill.setColorAt(1, shade(base, -45));
    p.setPen(QPen(withAlpha(shade(base, -60), 150), 1));
    p.setBrush(fill);
    p.drawPath(path);
}

void shadedEllipse(QPainter& p, QPointF c, double rx, double ry, double angle, const QColor& base, double gloss)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform turn;
    turn.translate(c.x(), c.y());
    turn.rotate(angle);
    shaded(p, turn.map(path), base, gloss);
}

void riceMound(Sketch& s, QPointF c, double rx, double ry, const QColor& grain, int grains)
{
    softShadow(s.p, c, rx * 0.95, ry * 0.95, 70);
    shadedEllipse(s.p, c, rx, ry, 0, shade(grain, -4), 0.1);
    for (int k = 0; k < grains; ++k) {
        const QPointF at = s.inEllipse(c, rx * 0.97, ry * 0.97);
        // Grains toward the lower right lie in the mound's own shade.
        const double dx = (at.x() - c.x()) / rx;
        const double dy = (at.y() - c.y()) / ry;
        // Leaving out the random part, a grain in the middle is 8 percent lighter, one at the
        // upper left edge gets about +4 and one at the lower right about -11, so the mound looks
        // rounded.
        const int light = static_cast<int>(8 - 12 * std::hypot(dx, dy) - 6 * (dx + dy) + s.uniform(-5, 5));
        shadedEllipse(s.p, at, 5.5, 2.7, s.uniform(0, 180), shade(grain, light), 0.2);
    }
}

void noodles(Sketch& s, QPointF c, double r, const QColor& color, int count, double width)
{
    QPainter& p = s.p;
    for (int k = 0; k < count; ++k) {
        const QPointF from = s.inEllipse(c, r, r);
        const QPointF to = s.inEllipse(c, r, r);
        QPainterPath strand(from);
        strand.cubicTo(s.inEllipse(c, r * 1.1, r * 1.1), s.inEllipse(c, r * 1.1, r * 1.1), to);
        const QColor tone = shade(color, static_cast<int>(s.uniform(-10, 8)));
        p.setBrush(Qt::NoBrush);
        // Three strokes make a strand: a dark one 2 pixels wider as an outline, the colour itself,
        // and a thin light one set off to the upper left. Finishing each strand before the next
        // keeps the crossings readable.
        p.setPen(QPen(shade(tone, -40), width + 2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strand);
        p.setPen(QPen(tone, width, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strand);
        p.setPen(QPen(withAlpha(shade(tone, 35), 160), width * 0.3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strand.translated(-width * 0.2, -width * 0.2));
    }
}

void greenOnion(Sketch& s, QPointF c, double r, int count)
{
    strew(s, c, r, r, count, [&](QPointF at, double) {
        const double size = s.uniform(4, 7);
        s.p.setPen(QPen(QColor(70, 140, 40), size * 0.45));
        s.p.setBrush(QColor(180, 220, 120));
        s.p.drawEllipse(at, size, size * s.uniform(0.7, 1));
    });
}

void leaf(QPainter& p, QPointF c, double length, double width, double angle, const QColor& color)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath shape(QPointF(-length / 2, 0));
    // The control points lie at the full width, but the curve reaches only three quarters of it on
    // each side, so a leaf of width 8 is 12 pixels across.
    shape.cubicTo(QPointF(-length / 4, -width), QPointF(length / 4, -width), QPointF(length / 2, 0));
    shape.cubicTo(QPointF(length / 4, width), QPointF(-length / 4, width), QPointF(-length / 2, 0));
    shaded(p, shape, color, 0.25);
    p.setPen(QPen(withAlpha(shade(color, 40), 200), std::max(1.0, width * 0.08)));
    p.drawLine(QPointF(-length / 2, 0), QPointF(length * 0.4, 0));
    p.restore();
}

void strip(QPainter& p, QPointF c, double length, double width, double angle, const QColor& color)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(-length / 2, -width / 2, length, width), width / 2.5, width / 2.5);
    shaded(p, shape, color, 0.3);
    p.restore();
}

void cucumberSlice(QPainter& p, QPointF c, double r)
{
    p.setPen(QPen(QColor(40, 100, 30), r * 0.17));
    p.setBrush(QColor(198, 229, 155));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 241, 193));
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

void meatPieces(Sketch& s, QPointF c, double rx, double ry, int count, double size, const QColor& tone)
{
    strew(s, c, rx, ry, count, [&](QPointF at, double) {
        const QPainterPath piece = lump(s, at, size * s.uniform(0.7, 1.1), 0.3, 7);
        shaded(s.p, piece, shade(tone, static_cast<int>(s.uniform(-15, 10))), 0.3);
        // Seared edges.
        s.p.setPen(QPen(withAlpha(shade(tone, -50), 120), 2));
        s.p.setBrush(Qt::NoBrush);
        s.p.drawPath(piece);
    });
}

void sauceDrops(Sketch& s, QPointF c, double rx, double ry, int count, const QColor& color)
{
    strew(s, c, rx, ry, count, [&](QPointF at, double) {
        const double r = s.uniform(2, 6);
        s.p.setPen(Qt::NoPen);
        s.p.setBrush(withAlpha(color, 200));
        s.p.drawEllipse(at, r, r * 0.8);
        s.p.setBrush(QColor(255, 255, 255, 120));
        s.p.drawEllipse(at - QPointF(r * 0.3, r * 0.3), r * 0.3, r * 0.25);
    });
}

void strew(Sketch& s, QPointF c, double rx, double ry, int count, const std::function<void(QPointF, double)>& at)
{
    // Each round draws a point, then an angle in degrees, and then whatever the callback draws, so
    // changing a callback's draws moves the pieces after it. Pieces may overlap, later ones on
    // top, and a count of zero draws nothing.
    for (int k = 0; k < count; ++k) {
        const QPointF point = s.inEllipse(c, rx, ry);
        at(point, s.uniform(0, 360));
    }
}

} // namespace ostrel::samples
