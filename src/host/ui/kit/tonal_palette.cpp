// Tonal palettes in CIE LCh: the colour at a given lightness of one hue and chroma.
#include "host/ui/kit/tonal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ostrel {

namespace {

using Vec3 = std::array<double, 3>;

// D65 white point.
constexpr Vec3 kWhite{0.95047, 1.0, 1.08883};
// Where the cube root of CIELAB gives way to a straight line: 216/24389 is (6/29) cubed, about
// 0.00886.
constexpr double kEpsilon = 216.0 / 24389.0;
// Slope of that straight line, about 903.3. Times kEpsilon it gives 8, the lightness where the two
// parts meet.
constexpr double kKappa = 24389.0 / 27.0;
// Each step halves the range, so 24 steps narrow a chroma of 100 to about 0.000006.
constexpr int kChromaSteps = 24;

double toLinear(double channel)
{
    // Undoes the sRGB curve, since the matrices below work on linear light: 0.5 becomes about
    // 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double channel)
{
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1 / 2.4) - 0.055;
}

double labF(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

double labFInverse(double t)
{
    const double cube = t * t * t;
    // Testing the cube, not `t`, makes both directions switch at the same point.
    return cube > kEpsilon ? cube : (116 * t - 16) / kKappa;
}

Vec3 lchToLinearRgb(double l, double c, double hueDegrees)
{
    const double h = hueDegrees * std::numbers::pi / 180;
    const double a = c * std::cos(h);
    const double b = c * std::sin(h);
    // Lightness 100 gives 1, the white point; 0 gives 16/116, which the straight part turns back
    // into 0.
    const double fy = (l + 16) / 116;
    const double x = kWhite[0] * labFInverse(fy + a / 500);
    const double y = kWhite[1] * labFInverse(fy);
    const double z = kWhite[2] * labFInverse(fy - b / 200);
    return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z, -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
            0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

bool inGamut(const Vec3& rgb)
{
    // Rounded matrix figures can put white a hair above 1; without the slack it would count as out
    // of gamut.
    constexpr double kSlack = 1e-4;
    return std::all_of(rgb.begin(), rgb.end(), [](double v) { return v >= -kSlack && v <= 1 + kSlack; });
}

QColor toColor(const Vec3& rgb)
{
    const auto channel = [](double v) { return std::clamp(fromLinear(std::clamp(v, 0.0, 1.0)), 0.0, 1.0); };
    return QColor::fromRgbF(float(channel(rgb[0])), float(channel(rgb[1])), float(channel(rgb[2])));
}

} // namespace

TonalPalette TonalPalette::fromColor(const QColor& color, double minChroma)
{
    const QColor rgb = color.toRgb();
    const double r = toLinear(rgb.redF());
    const double g = toLinear(rgb.greenF());
    const double b = toLinear(rgb.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhite[0];
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhite[1];
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhite[2];
    const double labA = 500 * (labF(x) - labF(y));
    const double labB = 200 * (labF(y) - labF(z));
    double hue = std::atan2(labB, labA) * 180 / std::numbers::pi;
    // atan2 answers from -180 to 180; -90 becomes 270.
    if (hue < 0)
        hue += 360;
    return {hue, std::max(std::hypot(labA, labB), minChroma)};
}

QColor TonalPalette::tone(double lightness) const
{
    const double l = std::clamp(lightness, 0.0, 100.0);
    Vec3 rgb = lchToLinearRgb(l, m_chroma, m_hue);
    if (inGamut(rgb))
        return toColor(rgb);
    // The most chroma this lightness holds at this hue, found by halving.
    double low = 0;
    double high = m_chroma;
    // `low` starts at grey, which fits at any lightness, and rises only to chromas that passed, so
    // it is the end to return.
    for (int step = 0; step < kChromaSteps; ++step) {
        const double mid = (low + high) / 2;
        if (inGamut(lchToLinearRgb(l, mid, m_hue)))
            low = mid;
        else
            high = mid;
    }
    return toColor(lchToLinearRgb(l, low, m_hue));
}

} // namespace ostrel
