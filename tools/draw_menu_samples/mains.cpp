/*
 * Paints eight main dishes from the shared helpers, with tomatoSlice(), pastry(), broccoli(),
 * stone() and skewer() adding shapes of their own. There is no depth sorting: what is painted
 * later covers what is there, so the order of the calls is the arrangement of the food. Plates,
 * mounds and some garnish stand at fixed points, while strew() scatters other pieces by random
 * draws, so a new draw moves the random parts after it in that dish. mainDishes() hands the
 * functions to main(), which gives each its own image and seed.
 */
#include "dishes.h"

#include <cmath>
#include <numbers>

namespace ostrel::samples {
namespace {

const QColor kWood(150, 100, 60);
const QColor kBeef(112, 58, 32);
const QColor kCarrot(236, 118, 28);
const QColor kGreenPepper(84, 150, 52);
const QColor kRice(250, 246, 232);

void tomatoSlice(QPainter& p, QPointF c, double r)
{
    shadedEllipse(p, c, r, r, 0, QColor(214, 44, 32), 0.25);
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 3; ++k) {
        const double angle = k * 2 * std::numbers::pi / 3;
        const QPointF seeds = c + QPointF(std::cos(angle), std::sin(angle)) * r * 0.45;
        p.setBrush(QColor(246, 120, 80));
        p.drawEllipse(seeds, r * 0.3, r * 0.22);
    }
}

void tsuivan(Sketch& s)
{
    woodTable(s, kWood);
    plate(s.p, kCentre, 255);
    softShadow(s.p, kCentre, 175, 175, 80);
    noodles(s, kCentre, 170, QColor(206, 160, 92), 160, 10);
    s.p.setPen(Qt::NoPen);
    strew(s, kCentre, 160, 160, 30, [&](QPointF at, double angle) { strip(s.p, at, s.uniform(34, 50), 13, angle, kBeef); });
    strew(s, kCentre, 160, 160, 34, [&](QPointF at, double angle) { strip(s.p, at, s.uniform(32, 46), 6, angle, kCarrot); });
    strew(s, kCentre, 155, 155, 20, [&](QPointF at, double angle) { strip(s.p, at, s.uniform(28, 40), 8, angle, kGreenPepper); });
    // A few paler strands over the toppings, then more beef, make the strips look tossed in with
    // the noodles instead of lying on top.
    noodles(s, kCentre, 150, QColor(228, 184, 112), 24, 10);
    strew(s, kCentre, 150, 150, 12, [&](QPointF at, double angle) { strip(s.p, at, s.uniform(34, 50), 13, angle, kBeef); });
    strew(s, kCentre, 140, 140, 10, [&](QPointF at, double angle) { strip(s.p, at, 30, 6, angle, QColor(240, 232, 200)); });
    greenOnion(s, kCentre, 130, 18);
}

// A half-moon pastry with its curved edge crimped, lying at `angle` degrees.
void pastry(Sketch& s, QPointF c, double r, double angle)
{
    QPainter& p = s.p;
    p.save();
    p.translate(c);
    p.rotate(angle);
    softShadow(p, QPointF(0, -r * 0.4), r * 0.95, r * 0.5, 60);
    QPainterPath shape(QPointF(-r, 0));
    constexpr int kCrimps = 22;
    // t runs from pi to 2 pi, where the sine is negative, so the arc rises above the flat edge.
    // |sin(22 t)| gives 22 bumps, each traced in four short lines; for r = 125 they stand at most
    // 4.4 pixels proud.
    for (int k = 0; k <= kCrimps * 4; ++k) {
        const double t = std::numbers::pi * (1 + static_cast<double>(k) / (kCrimps * 4));
        const double wave = 0.035 * r * std::abs(std::sin(t * kCrimps));
        shape.lineTo(std::cos(t) * (r + wave), std::sin(t) * (r + wave) * 0.95);
    }
    shape.lineTo(-r, 0);
    shaded(p, shape, QColor(196, 128, 52), 0.35);
    // Blisters of the fried dough.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 60; ++k) {
        // The painter is already moved and turned, so these are local coordinates. Centred 0.45 r
        // above the flat edge, the ellipse keeps the blisters' centres inside the outline.
        const QPointF at = s.inEllipse(QPointF(0, -r * 0.45), r * 0.8, r * 0.4);
        const double size = s.uniform(2, 7);
        p.setBrush(k % 3 == 0 ? QColor(130, 70, 25, 110) : QColor(250, 200, 120, 110));
        p.drawEllipse(at, size, size * 0.7);
    }
    p.setPen(QPen(QColor(150, 85, 30, 160), 2));
    for (int k = 1; k < kCrimps; ++k) {
        // At these angles sin(22 t) is zero, so each line starts at the notch between two bumps
        // and runs 14 percent of the way in. Starting at 1 leaves out the corner.
        const double t = std::numbers::pi * (1 + static_cast<double>(k) / kCrimps);
        const QPointF outer(std::cos(t) * r, std::sin(t) * r * 0.95);
        p.drawLine(outer, outer * 0.86);
    }
    p.restore();
}

void khuushuur(Sketch& s)
{
    woodTable(s, kWood);
    plate(s.p, kCentre, 260);
    for (int k = 0; k < 4; ++k)
        cucumberSlice(s.p, QPointF(250 + k * 22, 420 + k * 12), 20);
    tomatoSlice(s.p, QPointF(580, 420), 26);
    tomatoSlice(s.p, QPointF(540, 450), 24);
    // Turned by 200 degrees, this one lies with its curve downwards. It covers part of the second
    // tomato slice, so the garnish has to be painted first.
    pastry(s, QPointF(440, 400), 125, 200);
    pastry(s, QPointF(320, 300), 125, -25);
    pastry(s, QPointF(470, 260), 120, 20);
}

void friedRice(Sketch& s)
{
    woodTable(s, QColor(120, 78, 46));
    plate(s.p, kCentre, 255);
    riceMound(s, kCentre, 175, 165, QColor(244, 208, 128), 2400);
    strew(s, kCentre, 150, 140, 30, [&](QPointF at, double) { shaded(s.p, lump(s, at, s.uniform(7, 12), 0.4, 6), QColor(250, 206, 70), 0.4); });
    strew(s, kCentre, 150, 140, 22, [&](QPointF at, double) { shadedEllipse(s.p, at, 6, 6, 0, QColor(110, 170, 60), 0.5); });
    strew(s, kCentre, 150, 140, 22, [&](QPointF at, double angle) { strip(s.p, at, 10, 9, angle, kCarrot); });
    meatPieces(s, kCentre, 140, 130, 16, 9, kBeef);
    greenOnion(s, kCentre, 140, 22);
}

void broccoli(Sketch& s, QPointF c, double r)
{
    // The stalk goes first and the florets cover its upper end. Their centres stay within 0.7 r
    // and each has a radius of 0.38 r, so the head reaches at most 1.08 r, 39 pixels for r = 36.
    strip(s.p, c + QPointF(r * 0.5, r * 0.6), r * 1.1, r * 0.45, 50, QColor(150, 190, 90));
    for (int k = 0; k < 14; ++k)
        shadedEllipse(s.p, s.inEllipse(c, r * 0.7, r * 0.7), r * 0.38, r * 0.38, 0, QColor(52, 112, 40), 0.45);
}

void vegetableStirFry(Sketch& s)
{
    woodTable(s, kWood);
    plate(s.p, kCentre, 260);
    riceMound(s, QPointF(300, 250), 105, 95, kRice, 900);
    const QPointF veg(470, 350);
    strew(s, veg, 105, 90, 9, [&](QPointF at, double) { broccoli(s, at, 36); });
    strew(s, veg, 115, 95, 16, [&](QPointF at, double angle) { strip(s.p, at, 60, 14, angle, QColor(204, 36, 28)); });
    strew(s, veg, 115, 95, 14, [&](QPointF at, double angle) { strip(s.p, at, 58, 14, angle, QColor(244, 190, 30)); });
    strew(s, veg, 115, 95, 10, [&](QPointF at, double) {
        shadedEllipse(s.p, at, 17, 17, 0, kCarrot, 0.4);
        // shadedEllipse() leaves its own pen and brush set, so both have to be replaced before the
        // ring; with the brush left on, the ring would be filled.
        s.p.setPen(QPen(QColor(252, 170, 90), 1.5));
        s.p.setBrush(Qt::NoBrush);
        s.p.drawEllipse(at, 9.0, 9.0);
    });
    strew(s, veg, 110, 90, 10, [&](QPointF at, double angle) { leaf(s.p, at, 60, 15, angle, QColor(110, 176, 60)); });
    sauceDrops(s, veg, 115, 95, 14, QColor(150, 80, 30));
}

void stone(Sketch& s, QPointF c, double r)
{
    // Gloss is turned into a percentage, so 1.2 makes the lit side 120 percent brighter; on a base
    // this dark that gives a grey sheen, not white.
    shadedEllipse(s.p, c, r, r * s.uniform(0.75, 0.9), s.uniform(0, 180), QColor(58, 58, 62), 1.2);
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(255, 255, 255, 110));
    s.p.drawEllipse(c - QPointF(r * 0.35, r * 0.35), r * 0.22, r * 0.14);
}

void khorkhog(Sketch& s)
{
    woodTable(s, QColor(110, 72, 42));
    softShadow(s.p, kCentre, 270, 270, 150);
    // The steel pot from above: rim, inner wall, the juices.
    QRadialGradient steel(kCentre - QPointF(90, 90), 420);
    steel.setColorAt(0, QColor(210, 212, 216));
    steel.setColorAt(1, QColor(80, 82, 88));
    s.p.setPen(QPen(QColor(50, 50, 55), 2));
    s.p.setBrush(steel);
    s.p.drawEllipse(kCentre, 268.0, 268.0);
    // The broth's radius of 232 inside the pot's 268 leaves 36 pixels of steel as the rim.
    broth(s.p, kCentre, 232, QColor(98, 60, 30));
    strew(s, kCentre, 190, 190, 9, [&](QPointF at, double) { stone(s, at, s.uniform(26, 36)); });
    strew(s, kCentre, 185, 185, 20, [&](QPointF at, double) {
        const QPainterPath piece = lump(s, at, s.uniform(36, 48), 0.3, 8);
        shaded(s.p, piece, QColor(138, 78, 42), 0.35);
        shaded(s.p, lump(s, at + QPointF(s.uniform(-10, 10), s.uniform(-10, 10)), s.uniform(9, 14), 0.3, 6), QColor(236, 214, 176), 0.2);
    });
    strew(s, kCentre, 185, 185, 7, [&](QPointF at, double angle) {
        strip(s.p, at, 48, 13, angle, QColor(240, 232, 214));
    });
    strew(s, kCentre, 185, 185, 12, [&](QPointF at, double) { shaded(s.p, lump(s, at, s.uniform(30, 40), 0.2, 8), QColor(226, 182, 92), 0.4); });
    strew(s, kCentre, 190, 190, 10, [&](QPointF at, double angle) { strip(s.p, at, 38, 18, angle, kCarrot); });
    // Nine stones lie under the meat and these four on top, so the pot looks packed with them
    // throughout.
    for (int k = 0; k < 4; ++k)
        stone(s, s.inEllipse(kCentre, 170, 170), s.uniform(24, 32));
    sauceDrops(s, kCentre, 200, 200, 40, QColor(230, 170, 70));
}

void goulash(Sketch& s)
{
    woodTable(s, kWood);
    plate(s.p, kCentre, 258);
    riceMound(s, QPointF(310, 240), 100, 95, kRice, 900);
    const QPointF stew(460, 350);
    // The sauce is painted after the rice and overlaps it: the centres are 186 pixels apart, while
    // the radii are about 100 and 130.
    shaded(s.p, lump(s, stew, 130, 0.12, 11), QColor(124, 52, 22), 0.3);
    strew(s, stew, 100, 95, 18, [&](QPointF at, double) { shaded(s.p, lump(s, at, s.uniform(16, 22), 0.3, 6), QColor(92, 42, 22), 0.45); });
    strew(s, stew, 100, 95, 10, [&](QPointF at, double angle) { strip(s.p, at, 30, 8, angle, QColor(200, 50, 30)); });
    strew(s, stew, 100, 95, 8, [&](QPointF at, double angle) { strip(s.p, at, 30, 5, angle, QColor(236, 214, 170)); });
    sauceDrops(s, stew, 110, 100, 30, QColor(170, 80, 30));
    for (int k = 0; k < 3; ++k)
        leaf(s.p, QPointF(300 + k * 18, 220 - k * 10), 26, 8, k * 50.0, QColor(70, 140, 40));
    for (int k = 0; k < 3; ++k)
        cucumberSlice(s.p, QPointF(250 + k * 26, 380 + k * 20), 20);
}

void beefPatty(Sketch& s)
{
    woodTable(s, QColor(130, 86, 50));
    plate(s.p, kCentre, 258);
    riceMound(s, QPointF(290, 250), 95, 85, kRice, 800);
    const QPointF patty(450, 330);
    softShadow(s.p, patty, 120, 95, 90);
    shaded(s.p, lump(s, patty, 110, 0.07, 12), QColor(104, 56, 30), 0.3);
    s.p.setPen(Qt::NoPen);
    for (int k = 0; k < 140; ++k) {
        s.p.setBrush(k % 2 ? QColor(60, 30, 15, 120) : QColor(160, 100, 60, 110));
        s.p.drawEllipse(s.inEllipse(patty, 100, 95), 2.5, 2.0);
    }
    // The fried egg on top.
    const QPointF egg(465, 320);
    shaded(s.p, lump(s, egg, 82, 0.18, 10), QColor(252, 250, 244), 0.05);
    s.p.setPen(QPen(QColor(214, 170, 90, 150), 4));
    s.p.setBrush(Qt::NoBrush);
    // This lump makes fresh draws, so the browned line wanders round the edge of the white without
    // following it exactly.
    s.p.drawPath(lump(s, egg, 80, 0.16, 10));
    shadedEllipse(s.p, egg + QPointF(8, 4), 30, 28, 0, QColor(250, 170, 20), 0.6);
    s.p.setPen(Qt::NoPen);
    s.p.setBrush(QColor(255, 255, 255, 180));
    s.p.drawEllipse(egg + QPointF(-4, -8), 8.0, 5.0);
    for (int k = 0; k < 3; ++k)
        tomatoSlice(s.p, QPointF(300 + k * 44, 420 + k * 12), 24);
    strew(s, QPointF(560, 200), 50, 35, 24, [&](QPointF at, double angle) { strip(s.p, at, 34, 4, angle, kCarrot); });
}

void skewer(Sketch& s, QPointF from, QPointF to)
{
    QPainter& p = s.p;
    p.setPen(QPen(QColor(60, 60, 64), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(QColor(220, 222, 226), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from - QPointF(1, 2), to - QPointF(1, 2));
    constexpr int kPieces = 9;
    for (int k = 0; k < kPieces; ++k) {
        // The offsets leave more bare metal at the far end: the first piece sits at 1.2 / 10.8 =
        // 0.11 of the way and the last at 9.2 / 10.8 = 0.85.
        const QPointF at = from + (to - from) * ((k + 1.2) / (kPieces + 1.8));
        if (k % 2 == 1) {
            // Odd pieces are thin strips. atan2() gives radians and strip() wants degrees, hence
            // the conversion; the added 90 lays the strip across the skewer. On the first skewer
            // of shashlik() the pieces are 47 pixels apart, so two lumps of radius 40 leave a gap
            // of about 15 for a strip 16 wide.
            strip(p, at, 56, 16, std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / std::numbers::pi + 90,
                  QColor(236, 210, 220));
            continue;
        }
        softShadow(p, at, 40, 36, 90);
        const QPainterPath piece = lump(s, at, 40, 0.2, 8);
        shaded(p, piece, QColor(132, 66, 30), 0.35);
        p.setPen(QPen(QColor(40, 20, 10, 170), 5, Qt::SolidLine, Qt::RoundCap));
        for (int mark = -1; mark <= 1; ++mark)
            p.drawLine(at + QPointF(-16, mark * 12 - 6), at + QPointF(16, mark * 12 + 6));
    }
}

void shashlik(Sketch& s)
{
    woodTable(s, QColor(118, 76, 44));
    plate(s.p, kCentre, 262);
    strew(s, QPointF(290, 400), 80, 55, 40, [&](QPointF at, double angle) {
        strip(s.p, at, s.uniform(50, 80), 12, angle, QColor(240, 196, 88));
    });
    skewer(s, QPointF(150, 220), QPointF(650, 330));
    skewer(s, QPointF(170, 120), QPointF(660, 225));
    for (int k = 0; k < 4; ++k) {
        const QPointF at(470 + k * 30, 430 - k * 6);
        s.p.setPen(QPen(QColor(150, 60, 130), 5));
        s.p.setBrush(Qt::NoBrush);
        s.p.drawEllipse(at, 30.0, 26.0);
        s.p.setPen(QPen(QColor(240, 220, 236), 3));
        s.p.drawEllipse(at, 24.0, 20.0);
    }
    for (int k = 0; k < 3; ++k)
        leaf(s.p, QPointF(560 + k * 16, 380 + k * 6), 30, 9, -40 + k * 40.0, QColor(70, 140, 40));
}

} // namespace

// The table only pairs keys with functions; nothing is drawn until main() runs them. The order
// here sets the order in which the photos are written, not what they look like.
std::vector<DishPicture> mainDishes()
{
    return {
        {"tsuivan", tsuivan},         {"khuushuur", khuushuur}, {"fried_rice", friedRice},
        {"vegetable_stir_fry", vegetableStirFry}, {"khorkhog", khorkhog}, {"goulash", goulash},
        {"beef_patty", beefPatty},    {"shashlik", shashlik},
    };
}

} // namespace ostrel::samples
