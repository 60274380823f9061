/*
 * Checks how elapsed seconds become a wait level and a clock text, and which start time and limits
 * an order's wait takes from its lines. The first two tests run tables through levelOf and
 * waitClock. The last one swaps the lines of a single order and asks orderWait again after each
 * change.
 */
#include "host/ui/kit/wait_timer.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using std::chrono::seconds;

TEST(WaitTimer, LevelsAtTheLimits)
{
    // Each limit is tested from both sides: 179 is ok and 180 soon, 299 is soon and 300 late, so a
    // limit belongs to the level it starts.
    const struct {
        int elapsed;
        WaitLevel level;
    } cases[] = {{0, WaitLevel::ok}, {179, WaitLevel::ok}, {180, WaitLevel::soon}, {299, WaitLevel::soon},
                 {300, WaitLevel::late}, {-5, WaitLevel::ok}};
    for (const auto& c : cases)
        EXPECT_EQ(kRequestWait.levelOf(seconds(c.elapsed)), c.level) << c.elapsed;
    // The late test comes first, even with limits given the wrong way round.
    EXPECT_EQ((WaitLimits{seconds(300), seconds(100)}.levelOf(seconds(200))), WaitLevel::late);
}

TEST(WaitTimer, ClockTexts)
{
    // Hours appear from 3600 on, and minutes are padded just then: 3723 is 3600 + 2 * 60 + 3, so
    // "1:02:03".
    const struct {
        int elapsed;
        const char* text;
    } cases[] = {{7, "0:07"},        {765, "12:45"},       {3723, "1:02:03"}, {3599, "59:59"},
                 {3600, "1:00:00"}, {36061, "10:01:01"}, {-4, "0:00"},      {0, "0:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(waitClock(seconds(c.elapsed)), QString::fromLatin1(c.text)) << c.elapsed;
}

TEST(WaitTimer, OrdersWaitFromTheirStatus)
{
    const QDateTime created(QDate(2026, 12, 14), QTime(19, 0));
    const QDateTime ready = created.addSecs(600);
    Order order;
    order.createdAt = created;
    const auto line = [](LineStatus status, std::optional<QDateTime> readyAt) {
        OrderLine l;
        l.status = status;
        l.readyAt = readyAt;
        l.qty = 1;
        return l;
    };

    order.lines = {line(LineStatus::pending, std::nullopt)};
    ASSERT_TRUE(orderWait(order));
    EXPECT_EQ(orderWait(order)->since, created);
    EXPECT_EQ(orderWait(order)->limits.late, seconds(300));

    order.lines = {line(LineStatus::preparing, std::nullopt)};
    EXPECT_EQ(orderWait(order)->limits.soon, seconds(600));

    order.lines = {line(LineStatus::ready, ready)};
    EXPECT_EQ(orderWait(order)->since, ready);
    // One ready line without a time is enough to fall back to the order's creation.
    order.lines = {line(LineStatus::ready, ready), line(LineStatus::ready, std::nullopt)};
    EXPECT_EQ(orderWait(order)->since, created);

    order.lines = {line(LineStatus::served, std::nullopt)};
    EXPECT_FALSE(orderWait(order));
}

} // namespace
} // namespace ostrel
