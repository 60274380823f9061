/*
 * Checks that a LockChain lets one asynchronous body finish before the next begins, and that a
 * failure goes to its own caller without stopping the chain.
 */
#include "core/async/lock_chain.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

TEST(LockChain, BodiesRunOneAfterAnotherEvenAfterAFailure)
{
    LockChain chain;
    std::vector<QString> steps;
    auto slowFailing = chain.locked([&]() -> QCoro::Task<int> {
        steps.push_back(QStringLiteral("first starts"));
        // Hands control back to the loop in mid-body, which is when the second body would slip in
        // if the chain did not hold it.
        co_await QCoro::sleepFor(20ms);
        steps.push_back(QStringLiteral("first ends"));
        throw std::runtime_error("first failed");
    });
    auto quick = chain.locked([&]() -> QCoro::Task<int> {
        steps.push_back(QStringLiteral("second"));
        co_return 2;
    });

    // Awaited first on purpose: the value 2 can arrive only once the first body has failed.
    EXPECT_EQ(test::runTask(std::move(quick)), 2);
    EXPECT_THROW(test::runTask(std::move(slowFailing)), std::runtime_error);
    EXPECT_EQ(steps, (std::vector<QString>{QStringLiteral("first starts"), QStringLiteral("first ends"),
                                           QStringLiteral("second")}));
}

} // namespace
} // namespace ostrel
