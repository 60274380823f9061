/*
 * Drives the lockout by a clock the tests move by hand, checking how the wait grows with repeated
 * runs of failures and what a success resets.
 */
#include "host/services/staff/pin_lockout.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class PinLockoutTest : public ::testing::Test {
protected:
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(20, 0));
    PinLockout lockout{[this] { return now; }};

    void fail(int times)
    {
        for (int i = 0; i < times; ++i)
            lockout.recordFailure();
    }
};

TEST_F(PinLockoutTest, EachRunOfFiveFailuresLocksLongerUpToTheCeiling)
{
    for (const int step : {30, 60, 120, 240, 300, 300}) {
        fail(4);
        EXPECT_EQ(lockout.remaining(), milliseconds::zero());
        fail(1);
        EXPECT_EQ(lockout.remaining(), seconds(step));
        // For the 30-second step the clock goes to second 29, leaving 1, and then to second 31,
        // past the end.
        now = now.addSecs(step - 1);
        EXPECT_EQ(lockout.remaining(), seconds(1));
        now = now.addSecs(2);
        EXPECT_EQ(lockout.remaining(), milliseconds::zero()) << "never below zero";
    }
}

TEST_F(PinLockoutTest, SuccessStartsTheCountAndTheStepsOver)
{
    fail(5);
    now = now.addSecs(30);
    fail(4);
    // Without this success the next failure would be the fifth of the second run and lock for 60
    // seconds.
    lockout.recordSuccess();
    fail(4);
    EXPECT_EQ(lockout.remaining(), milliseconds::zero()) << "the count restarted";
    fail(1);
    EXPECT_EQ(lockout.remaining(), seconds(30)) << "the step restarted";
}

} // namespace
} // namespace ostrel
