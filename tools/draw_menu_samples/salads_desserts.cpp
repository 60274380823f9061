/*
 * Paints two salads, a heap of fried dough, a slice of cake and a bowl of ice cream. Four are seen
 * from above and built from a table, a plate or bowl, and layers of food; chocolateCake() is seen
 * from the front and works out its solid from a few corner points. Helpers such as sauceDrops()
 * and shaded() leave their pen and brush on the painter, so code that draws directly sets its own
 * again after calling them. saladsAndDesserts() lists the five for main().
 */
#include "dishes.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace ostrel::samples {
namespace {


void lettuce(Sketch& s, QPointF c, double r)
{
    const QColor green = shade(QColor(112, 180, 60), static_cast<int>(s.uniform(-20, 15)));
    // A roughness of 0.35 puts the corners between 0.65 r and 1.35 r, which gives a ragged edge:
    // 39 to 81 pixels out for r = 60.
    const QPainterPath shape = lump(s, c, r, 0.35, 11);
    shaded(s.p, shape, green, 0.45);
    s.p.setPen(QPen(withAlpha(shade(green, 50), 180), 2));
    const double angle = s.uniform(0, 2 * std::numbers::pi);
    const QPointF reach(std::cos(angle) * r * 0.8, std::sin(angle) * r * 0.8);
    s.p.drawLine(c - reach, c + reach);
}

void tomatoHalf(Sketch& s, QPointF c, double r)
{
    shadedEllipse(s.p, c, r, r, 0, QColor(214, 36, 30), 0.4);
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(240, 110, 80));
    s.p.drawEllipse(c, r * 0.6, r * 0.6);
    s.p.setBrush(QColor(250, 200, 120));
    for (int k = 0; k < 6; ++k)
        s.p.drawEllipse(c + QPointF(std::cos(k * 1.05) * r * 0.35, std::sin(k * 1.05) * r * 0.35), 2.0, 1.5);
}

void greenSalad(Sketch& s)
{
    woodTable(s, QColor(156, 112, 70));
    const double opening = bowl(s.p, kCentre, 255, QColor(246, 244, 238));
    // Centres reach 168 pixels from the middle and the leaves are up to 70 in size, so the outer
    // lettuce can hang over the inner rim, which is 224 out. The smaller vegetables keep nearer to
    // the centre and leave a green border.
    strew(s, kCentre, opening * 0.75, opening * 0.75, 26, [&](QPointF at, double) { lettuce(s, at, s.uniform(45, 70)); });
    strew(s, kCentre, opening * 0.65, opening * 0.65, 10, [&](QPointF at, double) { cucumberSlice(s.p, at, s.uniform(20, 26)); });
    strew(s, kCentre, opening * 0.62, opening * 0.62, 9, [&](QPointF at, double) { tomatoHalf(s, at, s.uniform(18, 24)); });
    strew(s, kCentre, opening * 0.6, opening * 0.6, 6, [&](QPointF at, double) {
        s.p.setPen(QPen(QColor(160, 50, 120), 4));
        s.p.setBrush(Qt::NoBrush);
        s.p.drawEllipse(at, 24.0, 20.0);
    });
    sauceDrops(s, kCentre, opening * 0.7, opening * 0.7, 40, QColor(230, 200, 60));
    s.p.setPen(Qt::NoPen);
    // sauceDrops() ended with a white brush, so the dark specks need their own colour set here.
    s.p.setBrush(QColor(30, 30, 30));
    for (int k = 0; k < 60; ++k)
        s.p.drawEllipse(s.inEllipse(kCentre, opening * 0.7, opening * 0.7), 1.3, 1.3);
}

void potatoSalad(Sketch& s)
{
    woodTable(s, QColor(128, 84, 50));
    const double opening = bowl(s.p, kCentre, 255, QColor(60, 110, 150));
    // An almost round, pale bed under the cubes: the gaps between them then show dressing, not the
    // blue bowl.
    shaded(s.p, lump(s, kCentre, opening * 0.9, 0.05, 12), QColor(244, 236, 200), 0.1);
    strew(s, kCentre, opening * 0.78, opening * 0.78, 95, [&](QPointF at, double angle) {
        QPainterPath cube;
        const double size = s.uniform(34, 44);
        cube.addRoundedRect(QRectF(-size / 2, -size / 2, size, size), 8, 8);
        // Qt applies the last call first, so the cube is turned about its own centre and then
        // moved to its place. Mapping the path, where strip() turns the painter, keeps the
        // highlight at the picture's upper left whatever the angle.
        QTransform turn;
        turn.translate(at.x(), at.y());
        turn.rotate(angle);
        shaded(s.p, turn.map(cube), QColor(240, 204, 116), 0.35);
    });
    strew(s, kCentre, opening * 0.75, opening * 0.75, 26, [&](QPointF at, double angle) { strip(s.p, at, 16, 14, angle, QColor(238, 126, 36)); });
    strew(s, kCentre, opening * 0.75, opening * 0.75, 12, [&](QPointF at, double) {
        shaded(s.p, lump(s, at, 16, 0.2, 6), QColor(252, 250, 244), 0.1);
        shadedEllipse(s.p, at + QPointF(3, 2), 7, 6, 0, QColor(250, 200, 50), 0.3);
    });
    strew(s, kCentre, opening * 0.75, opening * 0.75, 30, [&](QPointF at, double) { shadedEllipse(s.p, at, 6, 6, 0, QColor(100, 170, 50), 0.5); });
    // Creamy dressing between the pieces, and dill on top.
    sauceDrops(s, kCentre, opening * 0.8, opening * 0.8, 30, QColor(252, 248, 230));
    strew(s, kCentre, opening * 0.6, opening * 0.6, 14, [&](QPointF at, double angle) { strip(s.p, at, 18, 3, angle, QColor(70, 140, 40)); });
}

// One piece of fried dough: a puffed rectangle, often with a slit in the middle.
void boortsogPiece(Sketch& s, QPointF c, double angle)
{
    QPainter& p = s.p;
    p.save();
    p.translate(c);
    p.rotate(angle);
    const double length = s.uniform(95, 120);
    const double width = s.uniform(52, 64);
    softShadow(p, QPointF(0, 0), length * 0.55, width * 0.6, 90);
    QPainterPath piece;
    piece.addRoundedRect(QRectF(-length / 2, -width / 2, length, width), width * 0.3, width * 0.3);
    shaded(p, piece, shade(QColor(206, 134, 50), static_cast<int>(s.uniform(-10, 10))), 0.5);
    if (s.below(3) > 0) {
        p.setPen(QPen(QColor(120, 66, 24), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-length * 0.25, 0), QPointF(length * 0.25, 0));
        // The light line five pixels above the dark one reads as the lifted lip of the slit. Both
        // are in the piece's turned coordinates, so they follow its length.
        p.setPen(QPen(QColor(246, 200, 120, 200), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(-length * 0.25, -5), QPointF(length * 0.25, -5));
    }
    p.restore();
}

void boortsog(Sketch& s)
{
    woodTable(s, QColor(110, 70, 40));
    plate(s.p, kCentre, 262, QColor(64, 96, 128));
    for (int layer = 0; layer < 3; ++layer) {
        // The heap narrows as it rises: 11 pieces within 150, 8 within 105 and 5 within 60 pixels
        // of the centre.
        const double spread = 150 - layer * 45;
        strew(s, kCentre, spread, spread * 0.9, 11 - layer * 3, [&](QPointF at, double angle) { boortsogPiece(s, at, angle); });
    }
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(255, 255, 255, 200));
    for (int k = 0; k < 160; ++k)
        s.p.drawEllipse(s.inEllipse(kCentre, 160, 150), 1.4, 1.4);
}

// A slice of layered chocolate cake seen from the front and a little above.
void chocolateCake(Sketch& s)
{
    QPainter& p = s.p;
    wallAndTable(s, QColor(190, 160, 130), QColor(120, 78, 46), 200);
    const QPointF plateCentre(400, 400);
    softShadow(p, plateCentre, 330, 120, 120);
    QRadialGradient china(plateCentre - QPointF(80, 40), 420);
    china.setColorAt(0, QColor(255, 255, 252));
    china.setColorAt(1, QColor(200, 200, 196));
    p.setPen(QPen(QColor(190, 190, 186), 2));
    p.setBrush(china);
    p.drawEllipse(plateCentre, 320.0, 130.0);
    p.setPen(QPen(QColor(220, 220, 216), 2));
    p.drawEllipse(plateCentre, 230.0, 90.0);

    const QPointF tip(170, 340);
    const QPointF backLeft(560, 220);
    const QPointF backRight(620, 320);
    const double height = 150;
    // Adding this to a point of the top face gives the point below it on the base. The side and
    // the cut face are built that way, so changing the height moves them together.
    const QPointF down(0, height);
    // The crust side on the right.
    QPainterPath back(backLeft);
    back.quadTo(QPointF(610, 240), backRight);
    back.lineTo(backRight + down);
    back.quadTo(QPointF(610, 240) + down, backLeft + down);
    back.closeSubpath();
    shaded(p, back, QColor(70, 36, 22), 0.2);
    // The cut face with its layers.
    const QColor layers[] = {QColor(92, 50, 28), QColor(54, 26, 16), QColor(98, 54, 30), QColor(54, 26, 16), QColor(92, 50, 28)};
    // Has to equal the number of colours above, as the loop reads one for each band; at a height
    // of 150 a band is 30 pixels.
    constexpr int kLayers = 5;
    for (int k = 0; k < kLayers; ++k) {
        const QPointF top = down * (static_cast<double>(k) / kLayers);
        const QPointF bottom = down * (static_cast<double>(k + 1) / kLayers);
        QPolygonF band({tip + top, backRight + top, backRight + bottom, tip + bottom});
        QLinearGradient light(tip, backRight);
        light.setColorAt(0, shade(layers[k], 12));
        light.setColorAt(1, shade(layers[k], -12));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPolygon(band);
        if (k % 2 == 0) {
            p.setBrush(withAlpha(QColor(30, 14, 8), 140));
            for (int crumb = 0; crumb < 40; ++crumb) {
                const double t = s.uniform(0.02, 0.98);
                // Walks along the band's slanted edge by t, then down by 15 to 85 percent of its
                // thickness, so the crumbs' centres keep 4.5 pixels away from the neighbouring
                // layers.
                const QPointF at = tip + (backRight - tip) * t + top + (bottom - top) * s.uniform(0.15, 0.85);
                p.drawEllipse(at, 1.6, 1.3);
            }
        }
    }
    // The glazed top with drips over the front edge.
    QPainterPath top(tip);
    top.lineTo(backLeft);
    // The same control point as the side drawn earlier, so the two outlines share this edge; move
    // one and the other has to follow.
    top.quadTo(QPointF(610, 240), backRight);
    top.closeSubpath();
    QLinearGradient glaze(backLeft, tip);
    glaze.setColorAt(0, QColor(50, 24, 14));
    glaze.setColorAt(0.5, QColor(96, 52, 30));
    glaze.setColorAt(1, QColor(44, 20, 12));
    p.setPen(QPen(QColor(30, 14, 8), 2));
    p.setBrush(glaze);
    p.drawPath(top);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 20, 12));
    for (int k = 0; k < 6; ++k) {
        // Drips hang at 0.12 to 0.87 of the way along the front edge. They start 4 pixels above
        // it, joined to the glaze, and end 12 to 36 below, so the longest run past the first band
        // of 30.
        const QPointF at = tip + (backRight - tip) * (0.12 + k * 0.15);
        const double drip = s.uniform(16, 40);
        p.drawRoundedRect(QRectF(at.x() - 6, at.y() - 4, 12, drip), 6, 6);
    }
    p.setPen(QPen(QColor(255, 255, 255, 90), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip + QPointF(60, -14), backLeft + QPointF(-60, 14));
    // A strawberry and chocolate curls on top.
    const QPointF berry(480, 262);
    shaded(p, lump(s, berry, 30, 0.12, 9), QColor(210, 30, 40), 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 120));
    for (int k = 0; k < 12; ++k)
        p.drawEllipse(s.inEllipse(berry, 22, 22), 1.5, 2.2);
    for (int k = 0; k < 3; ++k)
        leaf(p, berry + QPointF(-4 + k * 6, -28), 22, 7, -60 + k * 60.0, QColor(60, 140, 40));
    strew(s, QPointF(360, 290), 60, 12, 6, [&](QPointF at, double angle) { strip(p, at, 22, 6, angle, QColor(40, 18, 10)); });
    // Chocolate sauce on the plate.
    p.setPen(QPen(QColor(60, 28, 16), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath swirl(QPointF(170, 470));
    swirl.cubicTo(QPointF(270, 500), QPointF(420, 440), QPointF(600, 480));
    p.drawPath(swirl);
}

void scoop(Sketch& s, QPointF c, double r)
{
    softShadow(s.p, c, r, r, 120);
    const QPainterPath shape = lump(s, c, r, 0.09, 16);
    shaded(s.p, shape, QColor(250, 238, 200), 0.12);
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(60, 40, 30, 160));
    for (int k = 0; k < 40; ++k)
        s.p.drawEllipse(s.inEllipse(c, r * 0.8, r * 0.8), 1.2, 1.0);
    s.p.setPen(QPen(QColor(220, 200, 160, 160), 2));
    s.p.setBrush(Qt::NoBrush);
    // A second, smaller lump with its own random corners, moved 4 pixels down and right, gives an
    // uneven ridge inside the scoop.
    s.p.drawPath(lump(s, c + QPointF(4, 4), r * 0.8, 0.12, 12));
}

void iceCream(Sketch& s)
{
    woodTable(s, QColor(160, 118, 80));
    plate(s.p, kCentre, 250, QColor(200, 226, 236));
    const double opening = bowl(s.p, kCentre, 200, QColor(250, 250, 248));
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(236, 230, 214));
    // This disc covers the shaded inner wall that bowl() has just painted and leaves its rim, so
    // the scoops stand on a flat cream ground.
    s.p.drawEllipse(kCentre, opening, opening);
    scoop(s, QPointF(340, 280), 92);
    scoop(s, QPointF(460, 330), 92);
    // A rolled wafer and mint.
    s.p.save();
    s.p.translate(470, 210);
    s.p.rotate(-30);
    QPainterPath wafer;
    wafer.addRoundedRect(QRectF(-90, -13, 180, 26), 12, 12);
    shaded(s.p, wafer, QColor(222, 170, 90), 0.5);
    s.p.setPen(QPen(QColor(160, 100, 40, 180), 2));
    for (double x = -80; x < 90; x += 14)
        s.p.drawLine(QPointF(x, -12), QPointF(x + 10, 12));
    // Undoes the move and turn; the mint and the sauce below are given in picture coordinates.
    s.p.restore();
    leaf(s.p, QPointF(330, 250), 46, 18, -30, QColor(60, 150, 60));
    leaf(s.p, QPointF(355, 235), 40, 16, 40, QColor(70, 160, 60));
    s.p.setPen(QPen(QColor(80, 40, 20), 5, Qt::SolidLine, Qt::RoundCap));
    s.p.setBrush(Qt::NoBrush);
    QPainterPath drizzle(QPointF(300, 330));
    drizzle.cubicTo(QPointF(360, 260), QPointF(420, 380), QPointF(500, 300));
    s.p.drawPath(drizzle);
}

} // namespace

// main() lays the vignette over the result with the same painter, so a function listed here has to
// undo any move or turn it makes, as iceCream() does with save() and restore().
std::vector<DishPicture> saladsAndDesserts()
{
    return {
        {"green_salad", greenSalad},  {"potato_salad", potatoSalad},     {"boortsog", boortsog},
        {"chocolate_cake", chocolateCake}, {"ice_cream", iceCream},
    };
}

} // namespace ostrel::samples
