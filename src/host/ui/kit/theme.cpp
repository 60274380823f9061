// The palettes, the colour roles seeded from them and the theme's colour helpers.
#include "host/ui/kit/theme.h"

#include "host/ui/kit/tonal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrel {

namespace {

// Turns a palette choice into the colours controls draw with. A palette's seed gives
// seededScheme() its hue, each role then takes one tone for light and one for dark, and
// buildTheme() adds the page, card and helper colours. Status colours are fixed instead of seeded;
// statusText() and statusMark() shift them towards white or black until they stand out from the
// theme's page and card. The functions keep no state between calls.
struct PaletteRow {
    AppPalette palette;
    const char* name;
    const char* label;
    QRgb seed;
    QRgb lightBackground;
};

// The rows must stand in the order of the AppPalette values, because row() uses the value as the
// index and doesn't compare the row's own `palette`.
constexpr std::array kPalettes{
    PaletteRow{AppPalette::classic, "classic", "Classic", 0xFFB23A1E, 0xFFF6F4F2},
    PaletteRow{AppPalette::green, "green", "Light green", 0xFF2E7D4F, 0xFFF1F7F2},
    PaletteRow{AppPalette::sky, "sky", "Sky blue", 0xFF1E78C8, 0xFFF0F6FC},
    PaletteRow{AppPalette::lavender, "lavender", "Lavender", 0xFF6E56CF, 0xFFF5F3FB},
    PaletteRow{AppPalette::sand, "sand", "Sand", 0xFFA8741A, 0xFFFAF6EE},
};

const PaletteRow& row(AppPalette palette)
{
    return kPalettes[static_cast<std::size_t>(palette)];
}

// Chroma of the accent palettes and the neutrals, as the design system seeds them.
constexpr double kPrimaryMinChroma = 48;
constexpr double kSecondaryChroma = 16;
constexpr double kTertiaryChroma = 24;
constexpr double kTertiaryHueShift = 60;
constexpr double kNeutralChroma = 4;
constexpr double kNeutralVariantChroma = 8;
// Error colours take nothing from the seed, so they are the same in every palette.
constexpr double kErrorHue = 25;
constexpr double kErrorChroma = 84;

constexpr double kEdgeTowardsOutline = 0.45;
// Dark mode lifts status colours at least this far towards white, so they glow rather than sink.
constexpr double kStatusTowardsWhite = 0.45;
// liftedStatus() tries shades this far apart; a smaller step lands closer to the wanted contrast
// but takes more tries.
constexpr double kStatusStep = 0.02;
// The accessibility guidelines' minimum for normal text; the 3 below is theirs for graphical
// marks.
constexpr double kTextContrast = 4.5;
constexpr double kMarkContrast = 3;
constexpr double kFaintAlpha = 0.06;
constexpr double kDisabledAlpha = 0.38;
constexpr double kHeatLightTone = 70;
constexpr double kHeatDarkTone = 40;

// Replaces the alpha the colour had; the two are not multiplied.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

QString appPaletteName(AppPalette palette)
{
    return QString::fromLatin1(row(palette).name);
}

AppPalette parseAppPalette(QAnyStringView name)
{
    // The match is exact, case included, so "Green" falls through to classic.
    for (const auto& entry : kPalettes) {
        if (name == QLatin1StringView(entry.name))
            return entry.palette;
    }
    return AppPalette::classic;
}

QString appPaletteLabel(AppPalette palette)
{
    return QString::fromLatin1(row(palette).label);
}

QColor paletteSeed(AppPalette palette)
{
    return QColor::fromRgba(row(palette).seed);
}

QColor paletteLightBackground(AppPalette palette)
{
    return QColor::fromRgba(row(palette).lightBackground);
}

ColorScheme seededScheme(const QColor& seed, bool dark)
{
    const auto primary = TonalPalette::fromColor(seed, kPrimaryMinChroma);
    // Only the hue comes from the primary. The chroma is fixed, so a vivid seed doesn't make the
    // secondary colours or the surfaces vivid.
    const TonalPalette secondary(primary.hue(), kSecondaryChroma);
    const TonalPalette tertiary(primary.hue() + kTertiaryHueShift, kTertiaryChroma);
    const TonalPalette error(kErrorHue, kErrorChroma);
    const TonalPalette neutral(primary.hue(), kNeutralChroma);
    const TonalPalette variant(primary.hue(), kNeutralVariantChroma);
    // Tone in light mode, tone in dark mode.
    const auto t = [dark](const TonalPalette& p, double light, double darkTone) { return p.tone(dark ? darkTone : light); };

    ColorScheme s;
    s.dark = dark;
    // Tones run from 0 (black) to 100 (white). A role and its "on" partner must stay far apart to
    // be readable: here 40 against 100 in light mode and 80 against 20 in dark, 60 tones either
    // way. Changing one of a pair means checking the other.
    s.primary = t(primary, 40, 80);
    s.onPrimary = t(primary, 100, 20);
    s.primaryContainer = t(primary, 90, 30);
    s.onPrimaryContainer = t(primary, 10, 90);
    s.secondary = t(secondary, 40, 80);
    s.onSecondary = t(secondary, 100, 20);
    s.secondaryContainer = t(secondary, 90, 30);
    s.onSecondaryContainer = t(secondary, 10, 90);
    s.tertiary = t(tertiary, 40, 80);
    s.onTertiary = t(tertiary, 100, 20);
    s.tertiaryContainer = t(tertiary, 90, 30);
    s.onTertiaryContainer = t(tertiary, 10, 90);
    s.error = t(error, 40, 80);
    s.onError = t(error, 100, 20);
    s.errorContainer = t(error, 90, 30);
    s.onErrorContainer = t(error, 10, 90);
    s.surface = t(neutral, 98, 6);
    s.onSurface = t(neutral, 10, 90);
    s.surfaceVariant = t(variant, 90, 30);
    s.onSurfaceVariant = t(variant, 30, 80);
    // From lowest to highest the containers darken in light mode (100 to 90) and lighten in dark
    // mode (4 to 22), so a higher one stands out more from the page.
    s.surfaceContainerLowest = t(neutral, 100, 4);
    s.surfaceContainerLow = t(neutral, 96, 10);
    s.surfaceContainer = t(neutral, 94, 12);
    s.surfaceContainerHigh = t(neutral, 92, 17);
    s.surfaceContainerHighest = t(neutral, 90, 22);
    s.outline = t(variant, 50, 60);
    s.outlineVariant = t(variant, 80, 30);
    s.inverseSurface = t(neutral, 20, 90);
    s.onInverseSurface = t(neutral, 95, 20);
    // The primary tones swapped, because the inverse surface is dark in light mode and light in
    // dark mode.
    s.inversePrimary = t(primary, 80, 40);
    s.shadow = Qt::black;
    s.scrim = Qt::black;
    return s;
}

ThemeColors buildTheme(bool dark, AppPalette palette)
{
    ThemeColors theme;
    theme.scheme = seededScheme(paletteSeed(palette), dark);
    const ColorScheme& s = theme.scheme;
    // In light mode white cards lie on the palette's own page colour; in dark mode both come from
    // the scheme, at tones 12 and 6.
    theme.card = dark ? s.surfaceContainer : QColor(Qt::white);
    theme.background = dark ? s.surface : paletteLightBackground(palette);
    theme.edge = controlEdge(s);
    theme.muted = s.onSurfaceVariant;
    // Translucent, so it takes on the colour of whatever it is drawn over.
    theme.faint = withAlpha(s.onSurface, kFaintAlpha);
    theme.disabled = withAlpha(s.onSurface, kDisabledAlpha);
    // onSurface has tone 10 in light mode and 90 in dark, so it stays 60 and 50 tones away from
    // the heat colour.
    theme.heat = TonalPalette::fromColor(paletteSeed(palette), kPrimaryMinChroma).tone(dark ? kHeatDarkTone : kHeatLightTone);
    return theme;
}

QColor tint(const QColor& color, const QColor& over, double amount)
{
    // Source-over compositing of `color` at alpha `amount` (times its own alpha).
    const double sa = amount * color.alphaF();
    const double da = over.alphaF();
    // An opaque colour at amount 0.18 over an opaque ground gives 0.18 + 1 * 0.82 = 1, so the
    // result is opaque too.
    const double outA = sa + da * (1 - sa);
    // With nothing visible in either colour, the division by outA below would be by zero.
    if (outA <= 0)
        return QColor(0, 0, 0, 0);
    const auto channel = [&](double src, double dst) { return (src * sa + dst * da * (1 - sa)) / outA; };
    return QColor::fromRgbF(float(channel(color.redF(), over.redF())), float(channel(color.greenF(), over.greenF())),
                            float(channel(color.blueF(), over.blueF())), float(outA));
}

QColor mixColors(const QColor& from, const QColor& to, double amount)
{
    // `amount` isn't clamped: 0 gives `from`, 1 gives `to`, and callers must stay between them.
    const auto lerp = [amount](double a, double b) { return float(a + (b - a) * amount); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

QColor controlEdge(const ColorScheme& scheme)
{
    return mixColors(scheme.outlineVariant, scheme.outline, kEdgeTowardsOutline);
}

double relativeLuminance(const QColor& color)
{
    // Undoes the sRGB transfer curve, since the weights below hold only for linear light. Alpha
    // plays no part, so a translucent colour has to be composited first.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The order of the arguments doesn't matter. Equal colours give 1, and white on black gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor statusColor(StatusTone tone)
{
    switch (tone) {
    case StatusTone::alert:
        return QColor::fromRgba(0xFFD32F2F);
    case StatusTone::warning:
        return QColor::fromRgba(0xFFEF6C00);
    case StatusTone::success:
        return QColor::fromRgba(0xFF2E7D32);
    case StatusTone::info:
        return QColor::fromRgba(0xFF1565C0);
    case StatusTone::progress:
        return QColor::fromRgba(0xFF6A1B9A);
    case StatusTone::quiet:
        return QColor::fromRgba(0xFF546E7A);
    case StatusTone::special:
        return QColor::fromRgba(0xFFF9A825);
    // Listed without a default case, so a compiler that checks switches can point out a new tone
    // left out here.
    case StatusTone::off:
        break;
    }
    return QColor::fromRgba(0xFF9E9E9E);
}

namespace {

// `color` moved from `least` towards white (dark) or black (light) until it reaches `ratio`
// against the page and the card under the colour's own tint at `tintAmount`.
QColor liftedStatus(const QColor& color, const ThemeColors& theme, double least, double ratio, double tintAmount)
{
    const QColor towards = theme.scheme.dark ? Qt::white : Qt::black;
    const auto reads = [&](const QColor& shown) {
        // The ground must pass as both page and card. It is tinted with the original colour, not
        // the shifted one; a tintAmount of 0 leaves an opaque ground as it is.
        return std::ranges::all_of(std::array{theme.background, theme.card}, [&](const QColor& ground) {
            return contrastRatio(shown, tint(color, ground, tintAmount)) >= ratio;
        });
    };
    // Starts at `least` and stops at the first shade that passes, which keeps the colour as near
    // its own hue as the contrast allows. With `least` at 0, a colour that already passes comes
    // back unmixed.
    for (double amount = least; amount < 1; amount += kStatusStep) {
        const QColor shown = mixColors(color, towards, amount);
        if (reads(shown))
            return shown;
    }
    // No step reached the ratio, so plain white or black is the furthest the colour can go.
    return towards;
}

} // namespace

QColor statusText(const QColor& color, const ThemeColors& theme)
{
    // Tested on the strongest tint, which brings the ground closest to the text. A dark theme
    // starts at 0.45 and goes on to 0.47, 0.49 and so on, even if the plain colour would pass.
    return liftedStatus(color, theme, theme.scheme.dark ? kStatusTowardsWhite : 0, kTextContrast, kStrongestStatusTint);
}

QColor statusMark(const QColor& color, const ThemeColors& theme)
{
    // Marks are tested on the untinted page and card, and start from the plain colour in dark mode
    // too.
    return liftedStatus(color, theme, 0, kMarkContrast, 0);
}

QColor lineStatusColor(LineStatus status)
{
    switch (status) {
    case LineStatus::pending:
        return statusColor(StatusTone::warning);
    case LineStatus::accepted:
        return statusColor(StatusTone::info);
    case LineStatus::preparing:
        return statusColor(StatusTone::progress);
    case LineStatus::ready:
        return statusColor(StatusTone::success);
    case LineStatus::served:
        return statusColor(StatusTone::quiet);
    // Rejected and cancelled lines share the grey of `off`.
    case LineStatus::rejected:
    case LineStatus::cancelled:
        break;
    }
    return statusColor(StatusTone::off);
}

} // namespace ostrel
