#include "core/async/serial_worker.h"
#include "core/async/shared_read.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

#include "support/run_task.h"

namespace ostrel {
namespace {

using test::runTask;

// A read of `value` on a worker that the test holds up: first behind a job that waits for
// `queueOpen`, then, once begun, until `readOpen`.
struct Fixture {
    SerialWorker worker;
    std::atomic<int> value = 1;
    std::atomic<int> reads = 0;
    std::atomic<bool> failing = false;
    std::promise<void> queueOpen;
    std::shared_future<void> queueGate = queueOpen.get_future().share();
    std::promise<void> readOpen;
    std::shared_future<void> readGate = readOpen.get_future().share();
    std::atomic<int> begun = 0;
    SharedRead<int> shared{[this](std::function<void()> started) {
        return worker.run([this, started] {
            started();
            ++reads;
            const int seen = value;
            ++begun;
            begun.notify_all();
            readGate.wait();
            if (failing)
                throw std::runtime_error("disk gone");
            return seen;
        });
    }};
    QCoro::Task<> blocked = worker.run([gate = queueGate] { gate.wait(); });
};

TEST(SharedRead, CallersShareAReadUntilItStartsAndLaterCallersQueueAnother)
{
    Fixture f;
    f.readOpen.set_value();
    auto first = f.shared.read();
    f.value = 2; // committed before the read has started, so it sees it
    auto second = f.shared.read();
    f.queueOpen.set_value();
    EXPECT_EQ(runTask(std::move(first)), 2);
    EXPECT_EQ(runTask(std::move(second)), 2);
    EXPECT_EQ(f.reads, 1);

    // A finished read is not handed out again.
    f.value = 3;
    EXPECT_EQ(runTask(f.shared.read()), 3);
    EXPECT_EQ(f.reads, 2);
    runTask(std::move(f.blocked));
}

TEST(SharedRead, ACallerAfterTheReadBeganGetsAReadOfItsOwn)
{
    Fixture f;
    f.queueOpen.set_value();
    auto first = f.shared.read();
    f.begun.wait(0);
    f.value = 2; // too late for the read under way
    auto second = f.shared.read();
    f.readOpen.set_value();
    EXPECT_EQ(runTask(std::move(first)), 1);
    EXPECT_EQ(runTask(std::move(second)), 2);
    EXPECT_EQ(f.reads, 2);
    runTask(std::move(f.blocked));
}

TEST(SharedRead, AFailureReachesEveryCallerOfTheRead)
{
    Fixture f;
    f.failing = true;
    f.readOpen.set_value();
    auto first = f.shared.read();
    auto second = f.shared.read();
    f.queueOpen.set_value();
    EXPECT_THROW(runTask(std::move(first)), std::runtime_error);
    EXPECT_THROW(runTask(std::move(second)), std::runtime_error);
    EXPECT_EQ(f.reads, 1);
    runTask(std::move(f.blocked));
}

} // namespace
} // namespace ostrel
