#pragma once

#include <QColor>

namespace ostrel {

// A hue and chroma from which colours of any tone (CIELAB lightness, 0 black to 100 white) are
// taken; the chroma shrinks where the tone cannot carry it in sRGB.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}
    // Hue and chroma of a colour, with the chroma raised to at least `minChroma`.
    [[nodiscard]] static TonalPalette fromColor(const QColor& color, double minChroma = 0);

    [[nodiscard]] QColor tone(double lightness) const;
    [[nodiscard]] double hue() const { return m_hue; }
    [[nodiscard]] double chroma() const { return m_chroma; }

private:
    double m_hue;
    double m_chroma;
};

} // namespace ostrel
