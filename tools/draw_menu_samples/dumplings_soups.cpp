/*
 * Paints the steamed dumplings and three soups, each as layers from back to front: table, vessel,
 * food, garnish. dumplingsAndSoups() pairs the four drawing functions with their keys, and main()
 * runs each on a fresh image. The soups share one pattern: bowl() returns the radius of its
 * opening, and the broth and toppings are sized from that number. Places and sizes come from the
 * Sketch's random draws, so adding, dropping or reordering a draw shifts the random parts after it
 * in the same picture.
 */
#include "dishes.h"

#include <cmath>
#include <numbers>

namespace ostrel::samples {
namespace {

const QColor kDough(246, 240, 226);
const QColor kBroth(206, 160, 84);

// A round dumpling from above, its pleats turning in to a small opening over the filling.
void buuzFromAbove(Sketch& s, QPointF c, double r)
{
    QPainter& p = s.p;
    softShadow(p, c, r, r, 110);
    shaded(p, lump(s, c, r, 0.05, 14), kDough, 0.12);
    constexpr int kPleats = 14;
    const double twist = s.uniform(0, 2 * std::numbers::pi);
    for (int k = 0; k < kPleats; ++k) {
        // Each pleat curves because its inner points are turned further round: with r = 78 it
        // starts 72 pixels out, bends 0.5 radians further on at 43, and ends 0.9 radians further
        // on at 11.
        const double angle = twist + 2 * std::numbers::pi * k / kPleats;
        const QPointF rim = c + QPointF(std::cos(angle), std::sin(angle)) * r * 0.92;
        const QPointF bend = c + QPointF(std::cos(angle + 0.5), std::sin(angle + 0.5)) * r * 0.55;
        const QPointF centre = c + QPointF(std::cos(angle + 0.9), std::sin(angle + 0.9)) * r * 0.14;
        QPainterPath fold(rim);
        fold.quadTo(bend, centre);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(190, 176, 150, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(fold);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(fold.translated(-2, -2));
    }
    // Drawn last so that the filling covers the inner ends of the pleats, which stop at the same
    // 0.14 r.
    shadedEllipse(p, c, r * 0.14, r * 0.12, 0, QColor(120, 70, 40), 0.3);
}

void steamerBasket(Sketch& s, QPointF c, double r)
{
    QPainter& p = s.p;
    softShadow(p, c, r, r, 140);
    QRadialGradient bamboo(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    bamboo.setColorAt(0, QColor(226, 186, 120));
    bamboo.setColorAt(1, QColor(150, 106, 56));
    p.setPen(QPen(QColor(110, 76, 40), 2));
    p.setBrush(bamboo);
    p.drawEllipse(c, r, r);
    const double inner = r * 0.88;
    // The woven slats of the floor, under a sheet of paper.
    p.setBrush(QColor(196, 156, 96));
    p.drawEllipse(c, inner, inner);
    p.setPen(QPen(QColor(150, 110, 60, 160), 2));
    for (double y = c.y() - inner; y < c.y() + inner; y += 14) {
        // The first slat lies on the circle's edge, where rounding could push the difference just
        // below zero and make the square root NaN.
        const double half = std::sqrt(std::max(0.0, inner * inner - (y - c.y()) * (y - c.y())));
        p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 236, 210));
    // With r = 270 the floor's radius is 238 and the paper's 214, so a ring of bare slats shows
    // round it; the alpha of 210 lets the other slats show through faintly.
    p.drawEllipse(c, inner * 0.9, inner * 0.9);
    for (double ring = r * 0.9; ring < r; ring += 6) {
        p.setPen(QPen(QColor(120, 84, 44, 120), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, ring, ring);
    }
}

void buuz(Sketch& s)
{
    woodTable(s, QColor(96, 62, 38));
    steamerBasket(s, kCentre, 270);
    // The list order is the stacking order: the middle dumpling is about 135 pixels from the upper
    // two, less than the 156 of two radii, so it overlaps them, and the lower two overlap it.
    const QPointF places[] = {{310, 220}, {490, 220}, {400, 320}, {280, 390}, {520, 390}};
    for (const QPointF& at : places)
        buuzFromAbove(s, at, 78);
    // Steam rising.
    s.p.setPen(Qt::NoPen);
    for (int k = 0; k < 10; ++k) {
        const QPointF at = s.inEllipse(kCentre, 200, 160);
        QRadialGradient steam(at, 70);
        steam.setColorAt(0, QColor(255, 255, 255, 50));
        steam.setColorAt(1, QColor(255, 255, 255, 0));
        s.p.setBrush(steam);
        s.p.drawEllipse(at, 70.0, 70.0);
    }
}

// A small crescent dumpling floating in broth.
void bansh(Sketch& s, QPointF c, double r, double angle)
{
    QPainter& p = s.p;
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath shape(QPointF(-r, 0));
    // Y grows downwards, so the back bulges up: control points at -1.2 r bring the curve to -0.9
    // r, 34 pixels for r = 38.
    shape.cubicTo(QPointF(-r, -r * 1.2), QPointF(r, -r * 1.2), QPointF(r, 0));
    shape.cubicTo(QPointF(r * 0.5, r * 0.5), QPointF(-r * 0.5, r * 0.5), QPointF(-r, 0));
    softShadow(p, QPointF(0, -r * 0.2), r, r * 0.7, 70);
    shaded(p, shape, kDough, 0.15);
    p.setPen(QPen(QColor(200, 186, 160), 2));
    for (int k = -3; k <= 3; ++k)
        p.drawLine(QPointF(k * r * 0.22, -r * 0.78), QPointF(k * r * 0.26, -r * 0.6));
    p.restore();
}

void greenSprigs(Sketch& s, QPointF c, double r, int count)
{
    strew(s, c, r, r, count, [&](QPointF at, double angle) { leaf(s.p, at, 22, 8, angle, QColor(70, 150, 50)); });
}

void banshSoup(Sketch& s)
{
    woodTable(s, QColor(140, 94, 56));
    plate(s.p, kCentre, 275);
    // A bowl of radius 225 has an opening of 198, and broth of radius 190 leaves 8 pixels of wall
    // in sight. Dumpling centres stay within 123, so at r = 38 the dumplings keep clear of the
    // broth's edge.
    const double opening = bowl(s.p, kCentre, 225, QColor(236, 232, 224));
    broth(s.p, kCentre, opening - 8, kBroth);
    sauceDrops(s, kCentre, opening * 0.8, opening * 0.8, 50, QColor(236, 190, 90));
    strew(s, kCentre, opening * 0.62, opening * 0.62, 11, [&](QPointF at, double angle) { bansh(s, at, 38, angle); });
    greenOnion(s, kCentre, opening * 0.7, 26);
}

void guriltaiShul(Sketch& s)
{
    woodTable(s, QColor(120, 80, 48));
    plate(s.p, kCentre, 275);
    const double opening = bowl(s.p, kCentre, 225, QColor(40, 60, 90));
    broth(s.p, kCentre, opening - 8, QColor(198, 150, 80));
    noodles(s, kCentre, opening * 0.6, QColor(238, 216, 160), 40, 12);
    meatPieces(s, kCentre, opening * 0.6, opening * 0.6, 14, 16, QColor(130, 80, 50));
    strew(s, kCentre, opening * 0.6, opening * 0.6, 18, [&](QPointF at, double angle) { strip(s.p, at, 34, 6, angle, QColor(236, 118, 28)); });
    sauceDrops(s, kCentre, opening * 0.8, opening * 0.8, 40, QColor(236, 190, 90));
    greenOnion(s, kCentre, opening * 0.7, 22);
}

void chiliRing(QPainter& p, QPointF c, double r)
{
    p.setPen(QPen(QColor(200, 20, 20), r * 0.35));
    p.setBrush(QColor(250, 120, 90, 160));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 230, 160));
    for (int k = 0; k < 4; ++k)
        p.drawEllipse(c + QPointF(std::cos(k * 1.6) * r * 0.4, std::sin(k * 1.6) * r * 0.4), 1.8, 1.2);
}

void spicySoup(Sketch& s)
{
    woodTable(s, QColor(90, 58, 36));
    plate(s.p, kCentre, 275, QColor(40, 40, 44));
    const double opening = bowl(s.p, kCentre, 225, QColor(50, 48, 52));
    broth(s.p, kCentre, opening - 8, QColor(188, 52, 22));
    sauceDrops(s, kCentre, opening * 0.85, opening * 0.85, 70, QColor(250, 140, 30));
    meatPieces(s, kCentre, opening * 0.62, opening * 0.62, 14, 20, QColor(110, 56, 34));
    // The ring is round, so the angle is ignored, though strew() still draws it.
    strew(s, kCentre, opening * 0.62, opening * 0.62, 14, [&](QPointF at, double) { chiliRing(s.p, at, s.uniform(8, 12)); });
    strew(s, kCentre, opening * 0.6, opening * 0.6, 8, [&](QPointF at, double angle) { strip(s.p, at, 44, 10, angle, QColor(240, 236, 214)); });
    greenSprigs(s, kCentre, opening * 0.6, 12);
}

} // namespace

// Each key both seeds its picture's random draws and names its JPEG in main(), so renaming one
// changes the layout as well as the file name. A key used twice would overwrite the earlier photo.
std::vector<DishPicture> dumplingsAndSoups()
{
    return {
        {"buuz", buuz},
        {"bansh_soup", banshSoup},
        {"guriltai_shul", guriltaiShul},
        {"spicy_soup", spicySoup},
    };
}

} // namespace ostrel::samples
