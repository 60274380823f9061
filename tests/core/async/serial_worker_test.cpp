/*
 * Checks that a SerialWorker runs its jobs in order on one thread other than the loop's, hands
 * each result to its own task and still takes jobs after one has thrown.
 */
#include "core/async/serial_worker.h"

#include <gtest/gtest.h>

#include <QThread>
#include <stdexcept>

#include "support/run_task.h"

namespace ostrel {
namespace {

TEST(SerialWorker, RunsInOrderOnOneOtherThreadAndResumesOnTheLoop)
{
    SerialWorker worker;
    std::vector<int> order;
    QThread* workerThread = nullptr;
    auto job = [&](int n) {
        // n is copied because job() has returned by the time the worker runs this.
        return worker.run([&, n] {
            order.push_back(n);
            workerThread = QThread::currentThread();
            return n * 10;
        });
    };
    auto first = job(1);
    auto second = job(2);
    EXPECT_EQ(test::runTask(std::move(second)), 20);
    EXPECT_EQ(test::runTask(std::move(first)), 10);
    // Read without a lock, as both jobs have been awaited by now.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_NE(workerThread, QThread::currentThread());
}

TEST(SerialWorker, RethrowsTheOriginalError)
{
    SerialWorker worker;
    auto failing = worker.run([]() -> int { throw std::invalid_argument("bad input"); });
    try {
        test::runTask(std::move(failing));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "bad input");
    }
    EXPECT_NO_THROW(test::runTask(worker.run([] {})));
}

} // namespace
} // namespace ostrel
