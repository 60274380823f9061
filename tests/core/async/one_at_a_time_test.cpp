/*
 * Checks that OneAtATime ignores a start while its work is running and accepts one again after the
 * work has ended, even by an error. The work is held open by a flag, so the test decides when each
 * run ends.
 */
#include "core/async/one_at_a_time.h"

#include <QCoro/QCoroTimer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "support/run_task.h"

namespace ostrel {
namespace {

struct Held {
    int started = 0;
    int ended = 0;
    bool released = false;
};

// Work that waits until the test lets it end, failing when told to.
QCoro::Task<> heldWork(Held& held, bool fail)
{
    ++held.started;
    while (!held.released) {
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(1));
        co_await pause;
    }
    // Counted before the throw, so that a failing run can be waited for in the same way.
    ++held.ended;
    if (fail)
        throw std::runtime_error("printer gone");
}

TEST(OneAtATime, ASecondStartWhileTheFirstRunsDoesNothingAndTheEndOrAFailureFreesIt)
{
    Held held;
    auto printing = std::make_unique<OneAtATime>();
    printing->spawn([&] { return heldWork(held, true); });
    printing->spawn([&] { return heldWork(held, false); });
    EXPECT_EQ(held.started, 1) << "the second is not even made";

    held.released = true;
    ASSERT_TRUE(test::runUntil([&] { return held.ended == 1; }));
    printing->spawn([&] { return heldWork(held, false); });
    EXPECT_EQ(held.started, 2) << "a failed run lets the next one start";
    ASSERT_TRUE(test::runUntil([&] { return held.ended == 2; }));

    // The owner may go while its work still runs.
    held.released = false;
    printing->spawn([&] { return heldWork(held, false); });
    printing.reset();
    held.released = true;
    // The wait is also needed because the work refers to the local held, which must not go away
    // first.
    EXPECT_TRUE(test::runUntil([&] { return held.ended == 3; }));
}

} // namespace
} // namespace ostrel
