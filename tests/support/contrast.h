/*
 * Weighs each colour's linearised channels into one luminance, then compares two luminances as a
 * ratio.
 */
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace ostrel::test {

// WCAG's relative luminance and contrast ratio.
inline double luminance(const QColor& color)
{
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter one goes on top, so argument order does not matter: black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace ostrel::test
