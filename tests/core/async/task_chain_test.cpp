/*
 * Queues three coroutine jobs on one TaskChain and checks that each starts after the one before
 * has ended, even though the first is the slowest and throws. The jobs share one log by reference,
 * while name, delay and failure flag are copied into each lambda.
 */
#include "core/async/task_chain.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_task.h"

namespace ostrel {
namespace {

QCoro::Task<> pause(int ms)
{
    // The timer is a local of the coroutine, so it lives on in the coroutine's frame across the
    // co_await.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

TEST(TaskChain, JobsRunOneAfterAnotherAndAFailureDoesNotStopTheNext)
{
    TaskChain chain;
    std::vector<std::string> log;
    auto job = [&](std::string name, int ms, bool fail) {
        return chain.run([&log, name, ms, fail]() -> QCoro::Task<std::string> {
            log.push_back(name + " starts");
            auto waiting = pause(ms);
            co_await waiting;
            log.push_back(name + " ends");
            if (fail)
                throw std::runtime_error(name + " failed");
            co_return name;
        });
    };
    auto first = job("first", 30, true);
    auto second = job("second", 1, false);
    auto third = job("third", 1, false);
    // Waiting in reverse order shows that the log's order comes from the chain, not from who is
    // awaited first.
    EXPECT_EQ(test::runTask(std::move(third)), "third");
    EXPECT_EQ(test::runTask(std::move(second)), "second");
    EXPECT_THROW(test::runTask(std::move(first)), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"first starts", "first ends", "second starts", "second ends",
                                             "third starts", "third ends"}));
}

} // namespace
} // namespace ostrel
