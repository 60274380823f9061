/*
 * Checks how work handed to another thread comes back to the event loop: a result is moved and not
 * copied, and an error arrives with its own type and text. The copy check covers both inBackground
 * and SerialWorker.
 */
#include "core/async/background.h"
#include "core/async/serial_worker.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <stdexcept>

#include "support/run_task.h"

namespace ostrel {
namespace {

TEST(InBackground, RunsOffTheLoopAndRethrowsTheOriginalError)
{
    auto where = inBackground([] { return QThread::currentThread(); });
    EXPECT_NE(test::runTask(std::move(where)), QThread::currentThread());

    auto failing = inBackground([]() -> int { throw std::out_of_range("past the end"); });
    try {
        test::runTask(std::move(failing));
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "past the end");
    }
}

// Counts its copies; a large or deeply nested result must reach the loop without one.
struct CopyCounted {
    // Atomic because a copy could be made on the worker's thread as well as on the loop's; moves
    // are left uncounted.
    static inline std::atomic<int> copies = 0;
    CopyCounted() = default;
    CopyCounted(const CopyCounted&) { ++copies; }
    CopyCounted(CopyCounted&&) noexcept = default;
    CopyCounted& operator=(const CopyCounted&)
    {
        ++copies;
        return *this;
    }
    CopyCounted& operator=(CopyCounted&&) noexcept = default;
    ~CopyCounted() = default;
};

TEST(InBackground, ResultsAreMovedBackToTheLoop)
{
    // The counter is static, so it is cleared to leave out copies made earlier.
    CopyCounted::copies = 0;
    auto making = inBackground([] { return CopyCounted{}; });
    (void)test::runTask(std::move(making));
    SerialWorker worker;
    auto running = worker.run([] { return CopyCounted{}; });
    (void)test::runTask(std::move(running));
    EXPECT_EQ(CopyCounted::copies, 0);
}

} // namespace
} // namespace ostrel
