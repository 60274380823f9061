/*
 * Checks that running clocks share their ticks and that a stopped clock keeps its time until it is
 * started again. Signal spies count the ticks while the event loop turns.
 */
#include "host/ui/kit/seconds.h"
#include "support/run_task.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(Seconds, RunningClocksTickInTheSameTurnAndAStoppedOneWaitsUntilItStarts)
{
    Seconds first;
    Seconds second;
    Seconds stopped;
    stopped.setRunning(false);
    const QDateTime stoppedAt = stopped.now();
    QSignalSpy firstTicks(&first, &Seconds::nowChanged);
    QSignalSpy secondTicks(&second, &Seconds::nowChanged);
    QSignalSpy stoppedTicks(&stopped, &Seconds::nowChanged);

    ASSERT_TRUE(test::runUntil([&] { return !firstTicks.isEmpty(); }));
    EXPECT_EQ(secondTicks.count(), firstTicks.count());
    EXPECT_EQ(second.now(), first.now());
    EXPECT_TRUE(stoppedTicks.isEmpty());

    // With this property set, starting ticks at once, so the count is 1 without another turn of
    // the event loop.
    stopped.setProperty("triggeredOnStart", true);
    stopped.setRunning(true);
    EXPECT_EQ(stoppedTicks.count(), 1);
    EXPECT_GT(stopped.now(), stoppedAt);
}

} // namespace
} // namespace ostrel
