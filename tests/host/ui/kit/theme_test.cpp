/*
 * Checks the colours the theme builds, by measuring them and not by comparing pictures. Most tests
 * build the theme for each palette, light and dark, and compare contrast ratios of text, icons and
 * borders against the grounds they sit on. The rest pin the helpers those checks stand on, such as
 * tint and contrast, with known values, and the mapping from names and line states to colours. No
 * test changes shared state, so their order does not matter.
 */
#include "host/ui/kit/theme.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The loops below cover just the palettes listed here, so a new palette has to be added to be
// checked.
constexpr AppPalette kPalettes[] = {AppPalette::classic, AppPalette::green, AppPalette::sky, AppPalette::lavender,
                                    AppPalette::sand};

const auto contrast = contrastRatio;
const auto luminance = relativeLuminance;

TEST(Theme, LightPagesUseThePaletteBackgroundAndWhiteCardsDarkOnesTheScheme)
{
    for (const AppPalette palette : kPalettes) {
        const ThemeColors light = buildTheme(false, palette);
        EXPECT_EQ(light.background, paletteLightBackground(palette));
        EXPECT_EQ(light.card, QColor(Qt::white));
        const ThemeColors dark = buildTheme(true, palette);
        EXPECT_EQ(dark.background, dark.scheme.surface);
        EXPECT_EQ(dark.card, dark.scheme.surfaceContainer);
        // Relative luminance runs from 0 for black to 1 for white, so this asks for a page that is
        // nearly black on every palette.
        EXPECT_LT(luminance(dark.background), 0.02) << appPaletteName(palette).toStdString();
    }
}

TEST(Theme, SeededRolesKeepTheSeedsHueAndReadableTextOnEveryPalette)
{
    for (const AppPalette palette : kPalettes) {
        for (const bool dark : {false, true}) {
            const ColorScheme s = buildTheme(dark, palette).scheme;
            const auto where = appPaletteName(palette).toStdString() + (dark ? " dark" : " light");
            // Hue is a fraction of the colour circle, so 0.06 allows about 22 of its 360 degrees
            // between the seed and the primary colour.
            EXPECT_NEAR(s.primary.hslHueF(), paletteSeed(palette).hslHueF(), 0.06) << where;
            EXPECT_GE(contrast(s.primary, s.onPrimary), 4.5) << where;
            // The main text gets the strict ratio of 7, secondary text and button labels 4.5, and
            // the error colour 3, the usual least for marks and large text.
            EXPECT_GE(contrast(s.onSurface, s.surface), 7) << where;
            EXPECT_GE(contrast(s.onSurfaceVariant, s.surface), 4.5) << where;
            EXPECT_GE(contrast(s.error, s.surface), 3) << where;
            // Containers step away from the page surface in the right direction.
            EXPECT_EQ(luminance(s.surfaceContainerHighest) < luminance(s.surface), !dark) << where;
        }
    }
}

using Pick = QColor (*)(const ThemeColors&);

// Text (or an icon) and what it sits on, as the screens pair them, and the least ratio it needs.
struct ColourPair {
    const char* what;
    Pick text;
    Pick ground;
    // Used by every entry of kPairs, as none gives its own. An entry for an icon or large text
    // could add a lower number as its fourth value.
    double least = 4.5;
};

// The tint the sidebar, chips and tabs mark a chosen entry with.
QColor chosen(const ThemeColors& t)
{
    // Uses tint's default strength, so a change of that default is checked here as well.
    return tint(t.scheme.primary, t.card);
}

// Each entry is a label for the failure message and two functions that pick colours from a theme,
// so one table serves all palettes and both modes. The tint strengths 0.12, 0.9 and 0.1 are
// written out here and have to follow the ones on the screens.
const ColourPair kPairs[] = {
    {"count badge, sidebar full and collapsed, tabs, chats, attention panel",
     [](const ThemeColors& t) { return t.scheme.onError; }, [](const ThemeColors& t) { return t.scheme.error; }},
    {"filled button", [](const ThemeColors& t) { return t.scheme.onPrimary; }, [](const ThemeColors& t) { return t.scheme.primary; }},
    {"sidebar entry and chip chosen", [](const ThemeColors& t) { return t.scheme.primary; }, chosen},
    {"chip not chosen", [](const ThemeColors& t) { return t.scheme.onSurface; }, [](const ThemeColors& t) { return t.card; }},
    {"tab not chosen", [](const ThemeColors& t) { return t.muted; }, [](const ThemeColors& t) { return t.background; }},
    {"late wait clock", [](const ThemeColors& t) { return t.scheme.error; },
     [](const ThemeColors& t) { return tint(t.scheme.error, t.card, 0.12); }},
    {"alert bar", [](const ThemeColors& t) { return t.scheme.onInverseSurface; },
     [](const ThemeColors& t) { return t.scheme.inverseSurface; }},
    {"alert bar's Open", [](const ThemeColors& t) { return t.scheme.inversePrimary; },
     [](const ThemeColors& t) { return t.scheme.inverseSurface; }},
    {"sales calendar's busiest day", [](const ThemeColors& t) { return t.scheme.onSurface; },
     [](const ThemeColors& t) { return tint(t.heat, t.card, 0.9); }},
    {"dish off today", [](const ThemeColors& t) { return t.scheme.error; },
     [](const ThemeColors& t) { return tint(t.scheme.error, t.card, 0.1); }},
};

// Ten pairs on five palettes in two modes make 100 checks. They are expectations and not
// assertions, so one run names all the pairs that fail.
TEST(Theme, EveryBadgeChipAndAlertReadsOnItsGround)
{
    for (const AppPalette palette : kPalettes)
        for (const bool dark : {false, true}) {
            const ThemeColors theme = buildTheme(dark, palette);
            for (const ColourPair& pair : kPairs)
                EXPECT_GE(contrast(pair.text(theme), pair.ground(theme)), pair.least)
                    << pair.what << ", " << appPaletteName(palette).toStdString() << (dark ? " dark" : " light");
        }
}

// Every state colour of orders, tables, payments, waits, dishes and promotions: its text and icons
// on the page, on a card and on its own tint there (pills, table tiles, avatars, notices), and its
// borders and dots on the page and a card.
TEST(Theme, EveryStatusColourReadsOnThePageTheCardAndItsOwnTint)
{
    // The stronger the tint, the nearer the ground comes to the tone of the text on it, so the
    // strongest one stands for the weaker ones.
    const auto strongestTint = [](const QColor& tone, const QColor& over) { return tint(tone, over, kStrongestStatusTint); };
    for (const AppPalette palette : kPalettes)
        for (const bool dark : {false, true}) {
            const ThemeColors theme = buildTheme(dark, palette);
            const ColorScheme& s = theme.scheme;
            // The theme's own roles are used as state colours too, so they are checked together
            // with the fixed status tones.
            QList<QColor> tones = {s.primary, s.tertiary, s.error, theme.muted, s.outline};
            for (const StatusTone tone : kStatusTones)
                tones << statusColor(tone);
            for (const QColor& tone : tones) {
                // Borders and dots go through statusMark and need a ratio of 3; text goes through
                // statusText and needs 4.5, on the tints as well.
                for (const QColor& ground : {theme.background, theme.card})
                    EXPECT_GE(contrast(statusMark(tone, theme), ground), 3)
                        << tone.name().toStdString() << " as a border or dot, " << appPaletteName(palette).toStdString()
                        << (dark ? " dark" : " light");
                const QColor text = statusText(tone, theme);
                // The tints are made from the tone itself, while the text is the tone as adapted
                // to the theme. Adapting the text must therefore not be undone by its own tint.
                for (const QColor& ground : {theme.background, theme.card, strongestTint(tone, theme.background),
                                             strongestTint(tone, theme.card)})
                    EXPECT_GE(contrast(text, ground), 4.5)
                        << tone.name().toStdString() << " as " << text.name().toStdString() << " on "
                        << ground.name().toStdString() << ", " << appPaletteName(palette).toStdString()
                        << (dark ? " dark" : " light");
            }
        }
}

TEST(Theme, PaletteNamesReadBackAndUnknownNamesAreClassic)
{
    // Goes through the name and back, so two palettes with the same name would fail here.
    for (const AppPalette palette : kPalettes)
        EXPECT_EQ(parseAppPalette(appPaletteName(palette)), palette);
    EXPECT_EQ(parseAppPalette(u"purple"), AppPalette::classic);
    EXPECT_EQ(paletteSeed(AppPalette::classic), QColor::fromRgba(0xFFB23A1E));
}

TEST(Theme, TintStatusTextAndContrastAsTheyShould)
{
    // A tint mixes the tone over the ground: 0.2 of black over white leaves 255 * 0.8 = 204. The
    // default leaves 219, a strength of about 0.14.
    EXPECT_EQ(tint(Qt::black, Qt::white).rgba(), qRgb(219, 219, 219));
    EXPECT_EQ(tint(Qt::black, Qt::white, 0.2).rgba(), qRgb(204, 204, 204));
    // Over a fully transparent ground the tint stays see-through: half of 255 is 127.5, rounded to
    // 128.
    EXPECT_EQ(tint(Qt::red, QColor(0, 0, 0, 0), 0.5).alpha(), 128);
    // The largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_DOUBLE_EQ(contrast(Qt::black, Qt::white), 21);
    // A grey just above the 4.5 limit, so a small error in the luminance formula would show here,
    // where black and white would not reveal it.
    EXPECT_NEAR(contrast(QColor::fromRgba(0xFF767676), Qt::white), 4.54, 0.01);
    // Light mode keeps a colour that reads and darkens one that does not; dark mode lifts towards white.
    const ThemeColors light = buildTheme(false, AppPalette::classic);
    const QColor warning = statusColor(StatusTone::warning);
    EXPECT_EQ(statusText(Qt::black, light), QColor(Qt::black));
    // The warning colour is too light to read on a light page and must come out darker; the next
    // line asks the opposite of the same colour in dark mode.
    EXPECT_LT(luminance(statusText(warning, light)), luminance(warning));
    EXPECT_GT(luminance(statusText(warning, buildTheme(true, AppPalette::classic))), luminance(warning));
}

TEST(Theme, LineStatusColours)
{
    EXPECT_EQ(lineStatusColor(LineStatus::pending), statusColor(StatusTone::warning));
    EXPECT_EQ(lineStatusColor(LineStatus::ready), statusColor(StatusTone::success));
    EXPECT_EQ(lineStatusColor(LineStatus::rejected), statusColor(StatusTone::off));
    // Rejected and cancelled lines share the "off" tone, so colour alone does not tell them apart.
    EXPECT_EQ(lineStatusColor(LineStatus::rejected), lineStatusColor(LineStatus::cancelled));
}

} // namespace
} // namespace ostrel
