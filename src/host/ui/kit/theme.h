#pragma once

#include "core/app_palette.h"
#include "core/models/orders.h"

#include <QColor>
#include <QString>

#include <optional>

namespace ostrel {

[[nodiscard]] QString appPaletteName(AppPalette palette);
// Any other name reads as the classic palette.
[[nodiscard]] AppPalette parseAppPalette(QAnyStringView name);
// The English label shown in the this-computer settings.
[[nodiscard]] QString appPaletteLabel(AppPalette palette);
[[nodiscard]] QColor paletteSeed(AppPalette palette);
[[nodiscard]] QColor paletteLightBackground(AppPalette palette);

// The colour roles seeded from one colour, light or dark.
struct ColorScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceVariant, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor shadow, scrim;
};

[[nodiscard]] ColorScheme seededScheme(const QColor& seed, bool dark);

// The colours every control draws with.
struct ThemeColors {
    ColorScheme scheme;
    QColor card;
    QColor background;
    QColor edge;
    QColor muted;
    QColor faint;
    QColor disabled;
    // The strongest shade of a heat map (the busiest day), on which onSurface still reads.
    QColor heat;
};

[[nodiscard]] ThemeColors buildTheme(bool dark, AppPalette palette);

// `color` at alpha `amount` composited over `over`.
[[nodiscard]] QColor tint(const QColor& color, const QColor& over, double amount = 0.14);
// `from` moved `amount` of the way towards `to`, alpha included.
[[nodiscard]] QColor mixColors(const QColor& from, const QColor& to, double amount);
[[nodiscard]] QColor controlEdge(const ColorScheme& scheme);

// Relative luminance and contrast ratio as the accessibility guidelines define them.
[[nodiscard]] double relativeLuminance(const QColor& color);
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// The colours of states (orders, tables, payments, warnings, specials): the same hues in every
// palette, light and dark.
enum class StatusTone { alert, warning, success, info, progress, quiet, off, special };
inline constexpr StatusTone kStatusTones[] = {StatusTone::alert,    StatusTone::warning, StatusTone::success,
                                              StatusTone::info,     StatusTone::progress, StatusTone::quiet,
                                              StatusTone::off,      StatusTone::special};
[[nodiscard]] QColor statusColor(StatusTone tone);
// The strongest tint of a status colour that its own text sits on.
inline constexpr double kStrongestStatusTint = 0.18;
// A status colour made readable as text and icons on the theme's page and card, plain or under
// the colour's own tint up to kStrongestStatusTint.
[[nodiscard]] QColor statusText(const QColor& color, const ThemeColors& theme);
// A status colour made visible as a border or dot on the theme's page and card.
[[nodiscard]] QColor statusMark(const QColor& color, const ThemeColors& theme);
[[nodiscard]] QColor lineStatusColor(LineStatus status);

// The sizes and weights of the type scale.
struct TextStyle {
    double size;
    int weight;
};

namespace TextScale {
inline constexpr TextStyle headlineMedium{28, 700};
inline constexpr TextStyle headlineSmall{26, 700};
inline constexpr TextStyle titleLarge{20, 600};
inline constexpr TextStyle titleMedium{16, 600};
inline constexpr TextStyle titleSmall{14.5, 600};
inline constexpr TextStyle bodyLarge{16, 400};
inline constexpr TextStyle bodyMedium{14.5, 400};
inline constexpr TextStyle bodySmall{12.5, 400};
inline constexpr TextStyle labelLarge{15, 600};
inline constexpr TextStyle labelMedium{13, 600};
inline constexpr TextStyle labelSmall{11.5, 600};
} // namespace TextScale

} // namespace ostrel
