#include "host/ui/kit/theme.h"
#include "support/contrast.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

constexpr AppPalette kPalettes[] = {AppPalette::classic, AppPalette::green, AppPalette::sky, AppPalette::lavender,
                                    AppPalette::sand};

using test::contrast;
using test::luminance;

TEST(Theme, LightPagesUseThePaletteBackgroundAndWhiteCardsDarkOnesTheScheme)
{
    for (const AppPalette palette : kPalettes) {
        const ThemeColors light = buildTheme(false, palette);
        EXPECT_EQ(light.background, paletteLightBackground(palette));
        EXPECT_EQ(light.card, QColor(Qt::white));
        const ThemeColors dark = buildTheme(true, palette);
        EXPECT_EQ(dark.background, dark.scheme.surface);
        EXPECT_EQ(dark.card, dark.scheme.surfaceContainer);
        EXPECT_LT(luminance(dark.background), 0.02) << appPaletteName(palette).toStdString();
    }
}

TEST(Theme, SeededRolesKeepTheSeedsHueAndReadableTextOnEveryPalette)
{
    for (const AppPalette palette : kPalettes) {
        for (const bool dark : {false, true}) {
            const ColorScheme s = buildTheme(dark, palette).scheme;
            const auto where = appPaletteName(palette).toStdString() + (dark ? " dark" : " light");
            EXPECT_NEAR(s.primary.hslHueF(), paletteSeed(palette).hslHueF(), 0.06) << where;
            EXPECT_GE(contrast(s.primary, s.onPrimary), 4.5) << where;
            EXPECT_GE(contrast(s.onSurface, s.surface), 7) << where;
            EXPECT_GE(contrast(s.onSurfaceVariant, s.surface), 4.5) << where;
            EXPECT_GE(contrast(s.error, s.surface), 3) << where;
            // Containers step away from the page surface in the right direction.
            EXPECT_EQ(luminance(s.surfaceContainerHighest) < luminance(s.surface), !dark) << where;
        }
    }
}

TEST(Theme, PaletteNamesReadBackAndUnknownNamesAreClassic)
{
    for (const AppPalette palette : kPalettes)
        EXPECT_EQ(parseAppPalette(appPaletteName(palette)), palette);
    EXPECT_EQ(parseAppPalette(u"purple"), AppPalette::classic);
    EXPECT_EQ(paletteSeed(AppPalette::classic), QColor::fromRgba(0xFFB23A1E));
}

TEST(Theme, TintAndStatusTextBlendAsTheyShould)
{
    EXPECT_EQ(tint(Qt::black, Qt::white).rgba(), qRgb(219, 219, 219));
    EXPECT_EQ(tint(Qt::black, Qt::white, 0.2).rgba(), qRgb(204, 204, 204));
    EXPECT_EQ(tint(Qt::red, QColor(0, 0, 0, 0), 0.5).alpha(), 128);
    EXPECT_EQ(statusText(QColor(Qt::black), false), QColor(Qt::black));
    EXPECT_EQ(statusText(QColor(Qt::black), true).rgba(), qRgb(115, 115, 115));
}

TEST(Theme, LineStatusColours)
{
    EXPECT_EQ(lineStatusColor(LineStatus::pending), QColor::fromRgba(0xFFEF6C00));
    EXPECT_EQ(lineStatusColor(LineStatus::ready), QColor::fromRgba(0xFF2E7D32));
    EXPECT_EQ(lineStatusColor(LineStatus::rejected), QColor::fromRgba(0xFF9E9E9E));
    EXPECT_EQ(lineStatusColor(LineStatus::rejected), lineStatusColor(LineStatus::cancelled));
}

} // namespace
} // namespace ostrel
