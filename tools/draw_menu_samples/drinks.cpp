/*
 * Paints six drink pictures with QPainter and hands them out as a table of keys and draw
 * functions. The four glass scenes describe a tumbler once as a Glass, call pour for the
 * background and liquid, add ice, bubbles, fruit or a straw, and lay glassOver on top so that the
 * contents seem to be inside. The latte and the airag are seen from above and build on the shared
 * bowl helper instead. Later strokes cover earlier ones, so the order of calls is the depth order.
 * The helpers share one painter, and many leave their pen and brush set for whatever comes next.
 */
#include "dishes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace ostrel::samples {
namespace {

constexpr double kHorizon = 330;
// Height over width of the ellipses that show a glass's round openings: a half-width of 110 gives
// a half-height of 17.6.
constexpr double kRimSquash = 0.16;

// A tumbler seen from the side: the opening at `top`, the foot at `bottom`.
struct Glass {
    // y grows downward, so top is the smaller number, and it must differ from bottom because
    // halfAt divides by their distance. The last two fields are half-widths.
    double x;
    double top;
    double bottom;
    double topHalf;
    double bottomHalf;

    // Interpolates along the straight wall. For the juice glass, with half-widths 110 to 90
    // between y 110 and 520, level 150 gives 110 - 20 * 40 / 410, about 108.
    [[nodiscard]] double halfAt(double y) const { return topHalf + (bottomHalf - topHalf) * (y - top) / (bottom - top); }
    // The glass's inside from the level down, as a closed outline.
    [[nodiscard]] QPainterPath below(double level) const
    {
        const double w = halfAt(level);
        QPainterPath path(QPointF(x - w, level));
        path.lineTo(x - bottomHalf, bottom);
        // Qt counts arc angles counter-clockwise from the right, so 180 plus 180 runs from the
        // left along the near, lower edge of the foot. The arc at the level runs from 0 to 180
        // over the far edge, which makes the outline include the back half of the surface.
        path.arcTo(QRectF(x - bottomHalf, bottom - bottomHalf * kRimSquash, 2 * bottomHalf, 2 * bottomHalf * kRimSquash), 180, 180);
        path.lineTo(x + w, level);
        path.arcTo(QRectF(x - w, level - w * kRimSquash, 2 * w, 2 * w * kRimSquash), 0, 180);
        path.closeSubpath();
        return path;
    }
};

void tableShadow(QPainter& p, const Glass& g)
{
    // Shifted right by half the foot's half-width, 45 for the juice glass, so the light seems to
    // come from the left.
    softShadow(p, QPointF(g.x + g.bottomHalf * 0.5, g.bottom + 4), g.bottomHalf * 1.6, g.bottomHalf * 0.35, 120);
}

void liquid(Sketch& s, const Glass& g, double level, const QColor& color)
{
    QPainter& p = s.p;
    // Runs across the rim's width, so lower down, where the glass is narrower, the outermost
    // shades are not reached.
    QLinearGradient body(g.x - g.topHalf, 0, g.x + g.topHalf, 0);
    body.setColorAt(0, shade(color, -25));
    body.setColorAt(0.35, shade(color, 12));
    body.setColorAt(1, shade(color, -35));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(g.below(level));
    const double w = g.halfAt(level);
    p.setBrush(shade(color, 15));
    // Painted after the body, so the whole surface shows as one ellipse, its near half lying over
    // the front of the drink.
    p.drawEllipse(QPointF(g.x, level), w, w * kRimSquash);
}

void iceCube(Sketch& s, QPointF c, double size)
{
    QPainterPath cube;
    cube.addRoundedRect(QRectF(-size / 2, -size / 2, size, size), size * 0.2, size * 0.2);
    // The cube is built around the origin; points are rotated first and then moved, so it turns
    // about its own centre. The gleam goes through the same transform and stays along the cube's
    // edge.
    QTransform turn;
    turn.translate(c.x(), c.y());
    turn.rotate(s.uniform(-25, 25));
    s.p.setPen(QPen(QColor(255, 255, 255, 170), 2));
    s.p.setBrush(QColor(255, 255, 255, 60));
    s.p.drawPath(turn.map(cube));
    s.p.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
    s.p.drawLine(turn.map(QPointF(-size * 0.3, -size * 0.3)), turn.map(QPointF(size * 0.1, -size * 0.3)));
}

// Ice floating in the drink, kept inside the glass.
void iceCubes(Sketch& s, const Glass& g, double level, int count, const QRectF& area, double size)
{
    s.p.save();
    // `area` bounds only the cubes' centres, so a turned corner can reach past the wall; the clip
    // cuts it off there. The restore lifts the clip for later drawing.
    s.p.setClipPath(g.below(level));
    for (int k = 0; k < count; ++k)
        iceCube(s, QPointF(s.uniform(area.left(), area.right()), s.uniform(area.top(), area.bottom())), size * s.uniform(0.9, 1.1));
    s.p.restore();
}

void bubbles(Sketch& s, const Glass& g, double level, int count)
{
    s.p.setBrush(Qt::NoBrush);
    for (int k = 0; k < count; ++k) {
        // The height is picked first because the room to either side depends on it. Staying within
        // 0.85 of the half-width keeps bubbles off the walls without a clip.
        const double y = s.uniform(level + 10, g.bottom - 10);
        const double x = g.x + s.uniform(-0.85, 0.85) * g.halfAt(y);
        const double r = s.uniform(1.2, 3.5);
        s.p.setPen(QPen(QColor(255, 255, 255, 150), 1));
        s.p.drawEllipse(QPointF(x, y), r, r);
    }
}

// The glass itself over its contents: faint body, rim, gleams and a thick foot.
void glassOver(QPainter& p, const Glass& g)
{
    QPainterPath body = g.below(g.top);
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 190), 2.5));
    p.drawEllipse(QPointF(g.x, g.top), g.topHalf, g.topHalf * kRimSquash);
    // The gleam is brightest halfway between its ends and clear at both. For the juice glass it
    // runs from x 270 to 319.5, so the stripe, which ends at 326 near the foot, fades out before
    // its right edge.
    QLinearGradient gleam(g.x - g.topHalf, 0, g.x - g.topHalf * 0.55, 0);
    gleam.setColorAt(0, QColor(255, 255, 255, 0));
    gleam.setColorAt(0.5, QColor(255, 255, 255, 120));
    gleam.setColorAt(1, QColor(255, 255, 255, 0));
    QPainterPath stripe(QPointF(g.x - g.topHalf * 0.9, g.top + 20));
    stripe.lineTo(g.x - g.topHalf * 0.6, g.top + 20);
    stripe.lineTo(g.x - g.bottomHalf * 0.6, g.bottom - 20);
    stripe.lineTo(g.x - g.bottomHalf * 0.9, g.bottom - 20);
    stripe.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(gleam);
    p.drawPath(stripe);
    p.setPen(QPen(QColor(255, 255, 255, 110), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(g.x + g.topHalf * 0.78, g.top + 30), QPointF(g.x + g.bottomHalf * 0.78, g.bottom - 30));
    // The gradient is round while the foot is a flat ellipse, so the brighter outer colour shows
    // at the left and right ends and the middle stays faint.
    QRadialGradient foot(QPointF(g.x, g.bottom), g.bottomHalf);
    foot.setColorAt(0, QColor(255, 255, 255, 40));
    foot.setColorAt(1, QColor(255, 255, 255, 130));
    p.setBrush(foot);
    // The wide pen of the line above is still set and outlines the foot.
    p.drawEllipse(QPointF(g.x, g.bottom), g.bottomHalf, g.bottomHalf * kRimSquash);
}

void straw(QPainter& p, QPointF from, QPointF to, const QColor& color)
{
    // Three strokes of falling width: 16 under 12 leaves an edge of 2 on each side, and the gleam
    // runs 3 left of the middle. Flat caps make the ends of the strokes line up.
    p.setPen(QPen(shade(color, -30), 16, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.setPen(QPen(color, 12, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(255, 255, 255, 140), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from - QPointF(3, 0), to - QPointF(3, 0));
}

// A round slice of citrus, face on.
void citrusSlice(QPainter& p, QPointF c, double r, const QColor& peel, const QColor& flesh)
{
    // The pen straddles the circle, so the peel reaches 0.07 r outside it: a slice of radius 62 is
    // about 66 in all. The flesh ends at 0.8 r, which leaves a pale ring inside the peel.
    p.setPen(QPen(peel, r * 0.14));
    p.setBrush(QColor(250, 246, 226));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    // Tied to the 40-degree step below, since 9 * 40 closes the circle. Each segment fills 32
    // degrees starting 4 in, leaving 8 degrees of pale gap between neighbours.
    constexpr int kSegments = 9;
    for (int k = 0; k < kSegments; ++k) {
        QPainterPath segment(c);
        segment.arcTo(QRectF(c.x() - r * 0.8, c.y() - r * 0.8, r * 1.6, r * 1.6), k * 40.0 + 4, 32);
        segment.closeSubpath();
        p.setBrush(flesh);
        p.drawPath(segment);
    }
}

// A citrus half on the table, cut face tilted toward the viewer.
void citrusHalf(Sketch& s, QPointF c, double r, const QColor& peel, const QColor& flesh)
{
    softShadow(s.p, c + QPointF(10, r * 0.5), r * 1.1, r * 0.45, 110);
    shadedEllipse(s.p, c + QPointF(0, r * 0.25), r, r * 0.75, 0, peel, 0.4);
    s.p.save();
    s.p.translate(c);
    // Flattens the whole slice, its pen included, so the peel looks thinner at the top and bottom
    // of the tilted face.
    s.p.scale(1, 0.6);
    citrusSlice(s.p, QPointF(0, 0), r * 0.95, shade(peel, -10), flesh);
    s.p.restore();
}

// A slice hung on the rim of the glass, tilted by `angle` degrees.
void rimSlice(QPainter& p, QPointF c, double r, double angle, const QColor& peel, const QColor& flesh)
{
    p.save();
    p.translate(c);
    // Positive angles turn clockwise on screen. The slice repeats every 40 degrees, so a turn of
    // -20 puts its gaps where the middles of the segments would be.
    p.rotate(angle);
    citrusSlice(p, QPointF(0, 0), r, peel, flesh);
    p.restore();
}

// The scene of every drink: the wall, the table, the glass's shadow and the drink up to `level`.
void pour(Sketch& s, const QColor& wall, const QColor& wood, const Glass& g, double level, const QColor& drink)
{
    // Goes from back to front, so a scene calls this before its own details.
    wallAndTable(s, wall, wood, kHorizon);
    tableShadow(s.p, g);
    liquid(s, g, level, drink);
}

void mintSprig(Sketch& s, QPointF c)
{
    leaf(s.p, c + QPointF(-14, 0), 44, 18, -40, QColor(60, 150, 60));
    leaf(s.p, c + QPointF(14, -4), 44, 18, 30, QColor(70, 164, 66));
    leaf(s.p, c + QPointF(0, -18), 40, 16, -90, QColor(80, 170, 70));
}

void juice(Sketch& s)
{
    const Glass g{380, 110, 520, 110, 90};
    pour(s, QColor(236, 200, 140), QColor(160, 110, 66), g, 150, QColor(250, 150, 20));
    bubbles(s, g, 150, 20);
    straw(s.p, QPointF(410, 300), QPointF(470, 40), QColor(40, 160, 90));
    glassOver(s.p, g);
    // Comes after glassOver so that the slice lies over the rim, whose left end is at x 270.
    rimSlice(s.p, QPointF(280, 120), 62, -20, QColor(240, 130, 10), QColor(250, 166, 40));
    citrusHalf(s, QPointF(620, 480), 80, QColor(240, 130, 10), QColor(250, 170, 50));
}

void lemonade(Sketch& s)
{
    const Glass g{370, 90, 530, 120, 104};
    pour(s, QColor(200, 220, 210), QColor(170, 126, 80), g, 130, QColor(246, 234, 150));
    s.p.save();
    // The third slice, at (430, 440), reaches x 481 with its peel, while the wall there is at
    // about 477; the clip trims it. Without the restore below, the halves on the table would be
    // cut away too.
    s.p.setClipPath(g.below(130));
    for (int k = 0; k < 3; ++k)
        citrusSlice(s.p, QPointF(320 + k * 55, 260 + k * 90), 48, QColor(230, 200, 20), QColor(250, 236, 110));
    s.p.restore();
    iceCubes(s, g, 130, 6, QRectF(280, 150, 180, 330), 56);
    bubbles(s, g, 130, 30);
    straw(s.p, QPointF(330, 300), QPointF(270, 20), QColor(230, 60, 70));
    // Set 12 above the level of 130, so the leaves rise out of the drink, and drawn before
    // glassOver so that the rim passes in front.
    mintSprig(s, QPointF(420, 118));
    glassOver(s.p, g);
    citrusHalf(s, QPointF(620, 490), 70, QColor(236, 206, 30), QColor(250, 240, 130));
    citrusHalf(s, QPointF(150, 510), 60, QColor(236, 206, 30), QColor(250, 240, 130));
}

void cola(Sketch& s)
{
    const Glass g{400, 110, 530, 100, 84};
    pour(s, QColor(170, 70, 50), QColor(110, 70, 40), g, 160, QColor(74, 30, 12));
    iceCubes(s, g, 160, 5, QRectF(330, 170, 140, 250), 55);
    bubbles(s, g, 160, 60);
    // The foam at the top.
    s.p.setPen(Qt::NoPen);
    // Covers the surface that liquid drew, at the same size, and comes after the ice and bubbles
    // so that it veils those near the top. The 400 and 160 repeat the glass's x and the level, and
    // must change with them.
    s.p.setBrush(QColor(200, 150, 110, 200));
    s.p.drawEllipse(QPointF(400, 160), g.halfAt(160), g.halfAt(160) * kRimSquash);
    straw(s.p, QPointF(430, 300), QPointF(500, 40), QColor(230, 40, 40));
    glassOver(s.p, g);
    rimSlice(s.p, QPointF(305, 118), 52, -25, QColor(230, 200, 20), QColor(248, 236, 120));
}

// A bottle of still water with a plain label, standing at x.
void waterBottle(QPainter& p, double x)
{
    softShadow(p, QPointF(x + 40, 524), 100, 24, 110);
    // Goes down the left side and back up the right as its mirror image. Only x can vary: the
    // heights are fixed, with the base at y 528.
    QPainterPath bottle(QPointF(x - 26, 70));
    bottle.lineTo(x - 26, 110);
    bottle.cubicTo(QPointF(x - 26, 150), QPointF(x - 80, 170), QPointF(x - 80, 220));
    bottle.lineTo(x - 80, 510);
    bottle.quadTo(QPointF(x - 80, 528), QPointF(x - 60, 528));
    bottle.lineTo(x + 60, 528);
    bottle.quadTo(QPointF(x + 80, 528), QPointF(x + 80, 510));
    bottle.lineTo(x + 80, 220);
    bottle.cubicTo(QPointF(x + 80, 170), QPointF(x + 26, 150), QPointF(x + 26, 110));
    bottle.lineTo(x + 26, 70);
    bottle.closeSubpath();
    // Spans the body's 160, so the neck, 26 to either side of x, shows just the stretch from about
    // 0.34 to 0.66.
    QLinearGradient clear(x - 80, 0, x + 80, 0);
    clear.setColorAt(0, QColor(150, 200, 230, 200));
    clear.setColorAt(0.3, QColor(235, 248, 255, 160));
    clear.setColorAt(1, QColor(120, 170, 210, 210));
    p.setPen(QPen(QColor(255, 255, 255, 180), 2));
    p.setBrush(clear);
    p.drawPath(bottle);
    // Ends at y 78, 8 below the start of the neck, so it hides the neck's open top.
    QRectF cap(x - 30, 40, 60, 38);
    QLinearGradient capShade(cap.topLeft(), cap.topRight());
    capShade.setColorAt(0, QColor(20, 90, 170));
    capShade.setColorAt(0.35, QColor(80, 150, 230));
    capShade.setColorAt(1, QColor(10, 60, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(capShade);
    p.drawRoundedRect(cap, 6, 6);
    p.setPen(QPen(QColor(10, 50, 110, 140), 2));
    // Ridges start 6 in from the left edge and step by 7, which gives eight, the last at x + 25.
    for (double cx = cap.left() + 6; cx < cap.right(); cx += 7)
        p.drawLine(QPointF(cx, cap.top() + 4), QPointF(cx, cap.bottom() - 4));
    // A plain label with a wave.
    QRectF label(x - 80, 300, 160, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 200, 220));
    // As wide as the body and below the shoulders, which end at y 220, so its edges meet the
    // straight sides.
    p.drawRect(label);
    p.setPen(QPen(QColor(255, 255, 255, 220), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath wave(QPointF(x - 60, 370));
    wave.cubicTo(QPointF(x - 30, 340), QPointF(x, 400), QPointF(x + 30, 360));
    wave.quadTo(QPointF(x + 45, 345), QPointF(x + 60, 355));
    p.drawPath(wave);
    p.setPen(QPen(QColor(255, 255, 255, 150), 8, Qt::SolidLine, Qt::RoundCap));
    // Drawn last, so the gleam crosses the label as well as the bottle.
    p.drawLine(QPointF(x - 55, 230), QPointF(x - 55, 500));
}

void water(Sketch& s)
{
    const Glass g{540, 250, 530, 80, 68};
    pour(s, QColor(180, 210, 230), QColor(170, 130, 90), g, 300, QColor(170, 210, 236));
    iceCubes(s, g, 300, 3, QRectF(500, 310, 80, 110), 48);
    bubbles(s, g, 300, 16);
    glassOver(s.p, g);
    // The bottle covers x 220 to 380 and the glass begins at 460, so neither hides the other.
    waterBottle(s.p, 300);
}

// A cup of coffee from above on its saucer, a heart drawn in the milk foam.
void latte(Sketch& s)
{
    QPainter& p = s.p;
    woodTable(s, QColor(92, 60, 38));
    plate(p, kCentre, 250, QColor(250, 248, 244));
    const QPointF cup(400, 290);
    // The handle.
    p.setPen(QPen(QColor(210, 206, 200), 30, Qt::SolidLine, Qt::RoundCap));
    // Both handle strokes start about 155 from the cup's centre, inside the 165 given to bowl, so
    // the cup drawn afterwards hides the joint. The wider, greyer stroke remains as an edge around
    // the second.
    p.drawLine(cup + QPointF(150, 40), cup + QPointF(215, 70));
    p.setPen(QPen(QColor(250, 248, 244), 22, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cup + QPointF(150, 40), cup + QPointF(212, 68));
    const double opening = bowl(p, cup, 165, QColor(250, 248, 244));
    // Stops 6 short of the opening, so a ring of the cup's inside stays visible around the coffee.
    const double crema = opening - 6;
    QRadialGradient coffee(cup, crema);
    coffee.setColorAt(0, QColor(200, 140, 80));
    coffee.setColorAt(0.8, QColor(170, 104, 52));
    coffee.setColorAt(1, QColor(110, 62, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(coffee);
    p.drawEllipse(cup, crema, crema);
    // Starts at the lower tip, curves over the left lobe to the notch at -40, and returns over the
    // right lobe with mirrored control points.
    QPainterPath heart(cup + QPointF(0, 80));
    heart.cubicTo(cup + QPointF(-140, -10), cup + QPointF(-60, -110), cup + QPointF(0, -40));
    heart.cubicTo(cup + QPointF(60, -110), cup + QPointF(140, -10), cup + QPointF(0, 80));
    p.setBrush(QColor(250, 236, 212));
    p.drawPath(heart);
    p.setPen(QPen(QColor(250, 236, 212), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cup + QPointF(0, -40), cup + QPointF(0, -100));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(cup + QPointF(-50, -50), 40.0, 26.0);
    // A spoon on the saucer.
    p.save();
    // From here x runs along the spoon. The handle covers -10 to 100 and the oval -44 to 4, so the
    // two overlap and show no gap.
    p.translate(cup + QPointF(-150, 150));
    p.rotate(-40);
    QLinearGradient metal(0, -14, 0, 14);
    metal.setColorAt(0, QColor(240, 240, 244));
    metal.setColorAt(1, QColor(140, 140, 148));
    p.setBrush(metal);
    p.setPen(QPen(QColor(120, 120, 128), 1));
    p.drawRoundedRect(QRectF(-10, -5, 110, 10), 5, 5);
    p.drawEllipse(QPointF(-20, 0), 24.0, 16.0);
    p.restore();
}

// Mare's milk in a wide bowl, with a band of ornament on the rim.
void airag(Sketch& s)
{
    QPainter& p = s.p;
    woodTable(s, QColor(120, 80, 46));
    const double opening = bowl(p, kCentre, 250, QColor(246, 244, 236));
    p.setPen(QPen(QColor(30, 80, 160), 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kCentre, 242.0, 242.0);
    p.drawEllipse(kCentre, opening + 6, opening + 6);
    constexpr int kKnots = 36;
    p.setPen(QPen(QColor(30, 80, 160), 3));
    for (int k = 0; k < kKnots; ++k) {
        const double angle = 2 * std::numbers::pi * k / kKnots;
        // Places each knot midway between the two blue rings, 10 degrees from the next. If opening
        // were 200, the rings would lie at 242 and 206 and the knots at 224.
        const QPointF at = kCentre + QPointF(std::cos(angle), std::sin(angle)) * ((242 + opening + 6) / 2);
        p.drawEllipse(at, 5.0, 5.0);
    }
    broth(p, kCentre, opening - 10, QColor(232, 224, 200));
    // Froth gathered near the rim.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 40; ++k) {
        const double angle = s.uniform(0, 2 * std::numbers::pi);
        // Measured inward from the opening, so the froth keeps to the edge whatever radius bowl
        // returns.
        const QPointF at = kCentre + QPointF(std::cos(angle), std::sin(angle)) * (opening - s.uniform(20, 45));
        p.setBrush(QColor(250, 248, 240, 150));
        p.drawPath(lump(s, at, s.uniform(10, 22), 0.3, 7));
    }
    // Clears the froth's fill; otherwise the small bubbles would be painted as discs instead of
    // rings.
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 90; ++k) {
        const QPointF at = s.inEllipse(kCentre, opening * 0.85, opening * 0.85);
        const double r = s.uniform(2, 7);
        p.setPen(QPen(QColor(210, 204, 186, 160), 1.5));
        p.drawEllipse(at, r, r);
    }
}

} // namespace

std::vector<DishPicture> drinks()
{
    // Holds function pointers, so nothing is painted until a caller passes a Sketch to an entry's
    // draw. A new drink needs an entry here as well as its function.
    return {
        {"airag", airag}, {"latte", latte}, {"juice", juice}, {"lemonade", lemonade}, {"cola", cola}, {"water", water},
    };
}

} // namespace ostrel::samples
