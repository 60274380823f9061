#include "core/async/background.h"

#include <gtest/gtest.h>

#include <QThread>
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

} // namespace
} // namespace ostrel
