// The Promotions and Option groups tabs' texts and rules apart from any screen.
#include "host/texts/host_texts.h"
#include "support/english_text.h"
#include "host/ui/menu/group_rules.h"
#include "host/ui/menu/promotion_rules.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::english;

// Checks the functions that word a promotion's state, discount, targets and times, sort
// promotions, and describe or check option groups. The current time is passed in as an argument,
// so fixed moments on one Monday give the same answers on any day. The constructor sets the staff
// language to English to match the expected texts, and prices use a currency without decimals.
class PromotionRules : public ::testing::Test {
protected:
    PromotionRules() { setCurrentStaffLanguage(QStringLiteral("en")); }
    // Monday, 4 March 2024.
    const QDate monday{2024, 3, 4};
    const MoneyFormat tugrik{QStringLiteral("₮"), 0, false};
};

TEST_F(PromotionRules, StatusFollowsTheClockAndSortsRunningFirst)
{
    // Runs daily from 17:00 to 19:00, that is minutes 1020 to 1140.
    const Promotion happy{.id = "happy", .percentOff = 10, .fromMinute = 17 * 60, .toMinute = 19 * 60};
    const QDateTime three(monday, QTime(15, 0));
    const QDateTime halfPastFive(monday, QTime(17, 30));
    EXPECT_EQ(promotionStatusText(happy, three), QStringLiteral("Scheduled"));
    EXPECT_EQ(promotionStatusText(happy, halfPastFive), QStringLiteral("On now · until 19:00"));
    // Past today's window but not ended: with no end date it comes round again, so it reads as
    // scheduled.
    EXPECT_EQ(promotionStatusText(happy, QDateTime(monday, QTime(19, 30))), QStringLiteral("Scheduled"));

    const Promotion always{.id = "always", .percentOff = 5};
    EXPECT_EQ(promotionStatusText(always, three), QStringLiteral("On now"));
    const Promotion longRun{.id = "long", .percentOff = 5, .endsAt = three.addDays(3)};
    // The end is three days after 4 March. An end on another day is shown as a date, while the
    // daily window above shows a time.
    EXPECT_EQ(promotionStatusText(longRun, three), QStringLiteral("On now · until 2024-03-07"));

    const Promotion ended{.id = "ended", .percentOff = 5, .endsAt = three.addDays(-1)};
    Promotion offEnded = ended;
    offEnded.id = "off";
    offEnded.enabled = false;
    EXPECT_EQ(promotionStatusText(ended, three), QStringLiteral("Ended"));
    // Being switched off counts before being over: the same dates read "Ended" while it is
    // enabled.
    EXPECT_EQ(promotionStatusText(offEnded, three), QStringLiteral("Off"));

    QStringList order;
    for (const Promotion& p : byStatus({ended, happy, offEnded, always, longRun}, three))
        order << p.id;
    // At 15:00 two are running, happy waits for 17:00, then come the one switched off and the
    // ended one. Equal states keep the order they were given in, always before longRun.
    EXPECT_EQ(order, QStringList({"always", "long", "happy", "off", "ended"}));
    order.clear();
    for (const Promotion& p : byStatus({ended, happy, offEnded, always, longRun}, halfPastFive))
        order << p.id;
    // By 17:30 happy runs too, and leads the running ones because it came before them in the
    // input.
    EXPECT_EQ(order, QStringList({"happy", "always", "long", "off", "ended"}));
}

TEST_F(PromotionRules, DiscountTargetsAndWhen)
{
    EXPECT_EQ(promotionDiscount({.percentOff = 0, .amountOff = 500}, tugrik), QStringLiteral("500₮ off"));
    EXPECT_EQ(promotionDiscount({.percentOff = 20}, tugrik), QStringLiteral("20% off"));

    MenuSnapshot menu;
    menu.settings.defaultLanguage = QStringLiteral("en");
    menu.categories = {{.id = 1, .name = english("Cat")}, {.id = 2, .name = english("Other")}};
    for (std::int64_t id = 1; id <= 4; ++id)
        menu.items.push_back({.id = id, .categoryId = 2, .name = english(("D" + std::to_string(id)).c_str())});
    const QString en = QStringLiteral("en");
    EXPECT_EQ(promotionTargets({.percentOff = 5}, menu, en), QStringLiteral("Whole menu"));
    // The names follow the menu, not the order of the ids in the promotion.
    EXPECT_EQ(promotionTargets({.itemIds = {3, 1, 2}}, menu, en), QStringLiteral("D1, D2, D3"));
    // Categories come first. Up to three names are written out, but these five shorten to two and
    // a count: 5 - 2 = 3 more.
    EXPECT_EQ(promotionTargets({.itemIds = {1, 2, 3, 4}, .categoryIds = {1}}, menu, en), QStringLiteral("Cat, D1 and 3 more"));
    // An id that is not in the menu gives an empty text; it must not read as the whole menu.
    EXPECT_EQ(promotionTargets({.itemIds = {99}}, menu, en), QString());

    const QDateTime start(monday, QTime(9, 0));
    EXPECT_EQ(promotionWhen({}), QStringLiteral("Always"));
    EXPECT_EQ(promotionWhen({.startsAt = start, .endsAt = start.addDays(1)}), QStringLiteral("2024-03-04 09:00 – 2024-03-05 09:00"));
    EXPECT_EQ(promotionWhen({.endsAt = start}), QStringLiteral("until 2024-03-04 09:00"));
    // Dates, days and hours are joined in that order, and a start without an end reads "from". The
    // minutes 1020 and 1140 are 17:00 and 19:00.
    EXPECT_EQ(promotionWhen({.startsAt = start, .days = {6, 7}, .fromMinute = 1020, .toMinute = 1140}),
              QStringLiteral("from 2024-03-04 09:00 · Sat, Sun · 17:00–19:00"));
    // All seven days limit nothing, and a start minute without an end minute makes no window, so
    // nothing is left to say.
    EXPECT_EQ(promotionWhen({.days = {1, 2, 3, 4, 5, 6, 7}, .fromMinute = 1020}), QStringLiteral("Always"));
}

TEST_F(PromotionRules, GroupRulesLinesAndProblems)
{
    const struct {
        int min, max;
        const char* text;
    } rules[] = {{0, 1, "Optional, pick 1"}, {1, 1, "Required, pick 1"}, {0, 3, "Optional, up to 3"},
                 {2, 4, "Pick 2–4"},        {1, 3, "Pick 1–3"},         {2, 2, "Pick 2–2"}};
    for (const auto& r : rules)
        EXPECT_EQ(groupRule(r.min, r.max), QString::fromUtf8(r.text)) << r.min << " " << r.max;

    const ModifierGroup size{.name = english("Size"),
                             .options = {{.name = english("Small"), .priceDelta = -500}, {.name = english("Large"), .priceDelta = 1500}}};
    // The group sets no limits, so its defaults read as optional, pick 1. Price differences carry
    // their sign, plus as well as minus.
    EXPECT_EQ(groupLine(size, tugrik, QStringLiteral("en")), QStringLiteral("Optional, pick 1 · Small (-500₮), Large (+1,500₮)"));

    // The arguments are the minimum, the maximum and the number of options. The checks below
    // refuse a minimum above the maximum, a maximum of 0, and a minimum of 3 when there are just 2
    // options.
    EXPECT_EQ(groupProblem(0, 1, 0), QStringLiteral("Add at least one option"));
    EXPECT_EQ(groupProblem(2, 1, 3), QStringLiteral("Check the min / max numbers"));
    EXPECT_EQ(groupProblem(0, 0, 3), QStringLiteral("Check the min / max numbers"));
    EXPECT_EQ(groupProblem(3, 4, 2), QStringLiteral("Check the min / max numbers"));
    EXPECT_EQ(groupProblem(0, 1, 1), QString());

    MenuSnapshot menu;
    menu.settings.defaultLanguage = QStringLiteral("en");
    menu.items = {{.id = 1, .name = english("Buuz"), .modifierGroupIds = {7}}, {.id = 2, .name = english("Tea")},
                  {.id = 3, .name = english("Tsuivan"), .modifierGroupIds = {3, 7}}};
    // Names the dishes that would lose the group, in menu order; Tsuivan counts though it has
    // another group too.
    EXPECT_EQ(groupDeleteMessage(menu, 7), QStringLiteral("It is removed from all items.\n\nDishes that use it: Buuz, Tsuivan"));
    EXPECT_EQ(groupDeleteMessage(menu, 5), QStringLiteral("It is removed from all items."));
}

} // namespace
} // namespace ostrel
