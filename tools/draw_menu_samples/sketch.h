#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRandomGenerator>

#include <functional>

namespace ostrel::samples {

inline constexpr int kWidth = 800;
inline constexpr int kHeight = 600;
// Where a dish seen from above sits.
inline const QPointF kCentre(kWidth / 2, kHeight / 2);

// One picture being drawn: the painter and a seeded random source, so every run draws the same
// picture. Light falls from the upper left; shadows fall to the lower right.
class Sketch {
public:
    Sketch(QPainter& painter, quint32 seed) : p(painter), m_random(seed) {}

    [[nodiscard]] double uniform(double low, double high) { return low + (high - low) * m_random.generateDouble(); }
    [[nodiscard]] int below(int limit) { return static_cast<int>(m_random.bounded(limit)); }
    // A point spread evenly over the ellipse of radii rx, ry around c.
    [[nodiscard]] QPointF inEllipse(QPointF c, double rx, double ry);

    QPainter& p;

private:
    QRandomGenerator m_random;
};

[[nodiscard]] QColor shade(const QColor& base, int percent);
[[nodiscard]] QColor withAlpha(QColor color, int alpha);

// Backgrounds over the whole picture.
void woodTable(Sketch& s, const QColor& tone);
// A wall above a table edge at `horizon`, for drinks seen from the side.
void wallAndTable(Sketch& s, const QColor& wall, const QColor& wood, double horizon);
void vignette(QPainter& p);

// A soft shadow under a round thing, seen from above.
void softShadow(QPainter& p, QPointF c, double rx, double ry, int alpha = 110);
void plate(QPainter& p, QPointF c, double r, const QColor& glaze = QColor(248, 246, 240));
// A bowl from above; gives the radius of its opening.
double bowl(QPainter& p, QPointF c, double r, const QColor& glaze);
// Liquid filling a circle, lit from the upper left, with a gleam.
void broth(QPainter& p, QPointF c, double r, const QColor& color);
// The light caught on the upper left of a rim between radii `inner` and `outer`.
void rimGleam(QPainter& p, QPointF c, double inner, double outer, double width, int alpha);

// A closed lump with a ragged outline of about radius r.
[[nodiscard]] QPainterPath lump(Sketch& s, QPointF c, double r, double roughness, int points = 9);
// Fills with a highlight toward the upper left and a darker rim.
void shaded(QPainter& p, const QPainterPath& path, const QColor& base, double gloss = 0.35);
void shadedEllipse(QPainter& p, QPointF c, double rx, double ry, double angle, const QColor& base, double gloss = 0.35);

// Food textures.
void riceMound(Sketch& s, QPointF c, double rx, double ry, const QColor& grain, int grains);
void noodles(Sketch& s, QPointF c, double r, const QColor& color, int count, double width);
void greenOnion(Sketch& s, QPointF c, double r, int count);
void leaf(QPainter& p, QPointF c, double length, double width, double angle, const QColor& color);
void strip(QPainter& p, QPointF c, double length, double width, double angle, const QColor& color);
void cucumberSlice(QPainter& p, QPointF c, double r);
// Chunks of cooked meat strewn over an ellipse.
void meatPieces(Sketch& s, QPointF c, double rx, double ry, int count, double size, const QColor& tone);
void sauceDrops(Sketch& s, QPointF c, double rx, double ry, int count, const QColor& color);

// Calls `at` for `count` points of the ellipse with a random angle each.
void strew(Sketch& s, QPointF c, double rx, double ry, int count, const std::function<void(QPointF, double)>& at);

} // namespace ostrel::samples
