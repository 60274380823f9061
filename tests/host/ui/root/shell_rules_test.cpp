// The staff shell's badges and how staff alerts read and where they lead.
#include "host/ui/root/shell_rules.h"

#include "host/texts/host_texts.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Checks the counts on the Social and Settings badges, and the icon, message and page that each
// kind of staff alert leads to. The rules are called directly with hand-made values, without a
// host or a window. This helper makes a message to or from staff in which only the sender and the
// seen mark differ. Alert messages follow the shared staff language, so the tests set it first.
ChatMessage staffMessage(bool fromStaff, bool seen)
{
    ChatMessage message;
    message.staff = true;
    message.fromStaff = fromStaff;
    message.seen = seen;
    return message;
}

TEST(ShellBadges, SocialCountsReportsAndGuestsUnseenMessagesToStaff)
{
    const std::vector<ChatMessage> reported(2);
    // Only the first and last count: the second is seen and the third is from staff. With the two
    // reports that makes 2 + 2 = 4.
    const std::vector<ChatMessage> thread{staffMessage(false, false), staffMessage(false, true), staffMessage(true, false),
                                          staffMessage(false, false)};
    EXPECT_EQ(socialBadge(reported, thread), 4);
    EXPECT_EQ(socialBadge({}, {}), 0);
}

TEST(ShellBadges, SettingsShowsAnUpdateOnlyToThoseWhoMayInstallIt)
{
    EXPECT_EQ(settingsBadge(true, true), 1);
    EXPECT_EQ(settingsBadge(true, false), 0);
    EXPECT_EQ(settingsBadge(false, true), 0);
}

TEST(ShellAlerts, EachKindHasItsIconMessageAndPage)
{
    setCurrentStaffLanguage(QStringLiteral("en"));
    // The alert's text is used differently by kind: "gift" picks another icon and message for an
    // order, "water" is shown as Water, the printer's text is its name, and a report's words are
    // left out.
    const struct {
        StaffAlert alert;
        AlertView view;
    } cases[] = {
        {{AlertKind::order, "4", "gift"}, {"card_giftcard", "Gift order — table 4", ShellSection::orders}},
        {{AlertKind::order, "4", ""}, {"receipt", "New order — table 4", ShellSection::orders}},
        {{AlertKind::request, "7", "water"}, {"room_service", "Table 7: Water", ShellSection::tables}},
        {{AlertKind::report, "2", "rude words"}, {"flag", "Message reported — table 2", ShellSection::social}},
        {{AlertKind::message, "3", "More ice?"}, {"chat_bubble", "Message from table 3: More ice?", ShellSection::social}},
        {{AlertKind::printer, "9", "Kitchen"}, {"print_disabled", "Printer Kitchen did not print — table 9", ShellSection::orders}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(alertView(c.alert), c.view) << c.view.message.toStdString();
}

TEST(ShellAlerts, ReadInTheStaffLanguage)
{
    setCurrentStaffLanguage(QStringLiteral("de"));
    EXPECT_EQ(alertView({AlertKind::order, "4", ""}).message, QStringLiteral("Neue Bestellung — Tisch 4"));
    // Puts English back, since the language outlives this test.
    setCurrentStaffLanguage(QStringLiteral("en"));
}

} // namespace
} // namespace ostrel
