// The test support's waits end at their deadline and name where they waited.
#include "support/run_task.h"

#include <QCoro/QCoroSignal>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

QCoro::Task<int> whenStarted(QTimer* gate)
{
    co_await qCoro(gate, &QTimer::timeout);
    co_return 7;
}

// The message of the WaitedTooLong that `wait` throws, and how long it took.
template <typename Wait>
std::pair<std::string, std::chrono::milliseconds> failureOf(Wait wait)
{
    QElapsedTimer took;
    took.start();
    try {
        wait();
    } catch (const test::WaitedTooLong& error) {
        return {error.what(), std::chrono::milliseconds(took.elapsed())};
    }
    ADD_FAILURE() << "the wait ended without its deadline";
    return {};
}

TEST(WaitDeadline, AWaitThatNeverEndsFailsAtItsDeadlineNamingItsLine)
{
    const int line = __LINE__ + 1;
    const auto [message, took] = failureOf([] { test::waitUntil([] { return false; }, 100ms); });
    EXPECT_NE(message.find("wait_deadline_test.cpp:" + std::to_string(line)), std::string::npos) << message;
    EXPECT_NE(message.find("100 ms"), std::string::npos) << message;
    EXPECT_GE(took, 100ms);
    EXPECT_LT(took, test::kWaitDeadline);
}

TEST(WaitDeadline, ATaskGivenUpAtItsDeadlineNamesItsLineAndMayStillEnd)
{
    QTimer gate;
    gate.setSingleShot(true);
    const int line = __LINE__ + 1;
    const auto [message, took] = failureOf([&] { test::runTask(whenStarted(&gate), 100ms); });
    EXPECT_NE(message.find("wait_deadline_test.cpp:" + std::to_string(line)), std::string::npos) << message;
    EXPECT_LT(took, test::kWaitDeadline);

    // The task given up ends later without touching the wait's stack, which is gone: the
    // sanitizer build reports it if it does, or its frame if it never ends.
    gate.start(0);
    test::runUntil([&] { return !gate.isActive(); });
    test::processEvents();
}

TEST(WaitDeadline, AWaitThatEndsInTimeReturnsAtOnce)
{
    QTimer gate;
    gate.setSingleShot(true);
    gate.start(10);
    EXPECT_EQ(test::runTask(whenStarted(&gate)), 7);
    bool done = false;
    QTimer::singleShot(10, [&] { done = true; });
    EXPECT_TRUE(test::runUntil([&] { return done; }));
    EXPECT_FALSE(test::runUntil([] { return false; }, 20ms)) << "a limit ends the wait without a failure";
}

} // namespace
} // namespace ostrel
