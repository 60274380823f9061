// The Settings page's rules without screens.
#include "host/texts/host_texts.h"
#include "host/ui/settings/settings_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace ostrel {
namespace {

TEST(SettingsRules, TheTabBarShrinksToEqualTabsThenDropsEveryIcon)
{
    // Natural widths: 100+32+28 = 160 and 60+32+28+28 = 148 with the badge; compact: 136 and 124.
    const std::vector<TabMeasure> tabs{{.textWidth = 100, .hasIcon = true}, {.textWidth = 60, .hasIcon = true, .count = 1}};
    // The limits are inclusive. Natural widths need 160 + 148 = 308. Below that all tabs are
    // equally wide, so the widest compact one counts twice: 2 × 136 = 272, not 136 + 124 = 260. At
    // 271 the icons go. Comparisons with NaN are false, so an unknown width gives equal tabs that
    // keep their icons.
    const struct {
        double width;
        TabBarLayout layout;
    } cases[] = {
        {308, {.scrollable = true, .showIcons = true}},
        {307, {.scrollable = false, .showIcons = true}},
        {272, {.scrollable = false, .showIcons = true}},
        {271, {.scrollable = false, .showIcons = false}},
        {std::numeric_limits<double>::quiet_NaN(), {.scrollable = false, .showIcons = true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tabBarLayout(tabs, c.width), c.layout) << c.width;
    // Without the badge the second tab is 28 narrower.
    EXPECT_TRUE(tabBarLayout({tabs[0], {.textWidth = 60, .hasIcon = true}}, 280).scrollable);
}

TEST(SettingsRules, LanguagesComeInTableOrderAndTheStartFallsBackToTheFirst)
{
    // The unknown "xx" is dropped and the rest are put in table order.
    EXPECT_EQ(chosenLanguages({"it", "xx", "en", "mn"}), (QStringList{"mn", "en", "it"}));
    EXPECT_EQ(startLanguage("en", {"mn", "en"}), QStringLiteral("en"));
    EXPECT_EQ(startLanguage("ko", {"ru", "de"}), QStringLiteral("ru"));
    // With no languages at all there is no first one, so mn is the last resort.
    EXPECT_EQ(startLanguage("ko", {}), QStringLiteral("mn"));
}

TEST(SettingsRules, ChipsCountSeatsInTheStaffLanguage)
{
    // The seat wording depends on the shared staff language, so it is set before the texts are
    // compared.
    setCurrentStaffLanguage(QStringLiteral("en"));
    EXPECT_EQ(tableChipText("5", "", 1), QStringLiteral("5 · 1 seat"));
    EXPECT_EQ(tableChipText("5", "", 4), QStringLiteral("5 · 4 seats"));
    EXPECT_EQ(tableChipText("12", "Terrace", 4), QStringLiteral("12 · Terrace · 4 seats"));
    EXPECT_EQ(tipPresetsText({5, 10, 15}), QStringLiteral("5, 10, 15"));
}

TEST(SettingsRules, OnlyAnotherOwnersRowIsLockedAndOnlyForANonOwner)
{
    // The arguments say whether the row is the viewer's own, its role, and whether the viewer is
    // an owner. Each later line changes one of them, and each change alone unlocks the row.
    EXPECT_TRUE(staffRowLocked(false, StaffRole::owner, false));
    EXPECT_FALSE(staffRowLocked(false, StaffRole::owner, true));
    EXPECT_FALSE(staffRowLocked(true, StaffRole::owner, false));
    EXPECT_FALSE(staffRowLocked(false, StaffRole::manager, false));
}

} // namespace
} // namespace ostrel
