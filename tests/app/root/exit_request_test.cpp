// The exit request: the shut-down awaited within its limit, its failure or time-out logged.
#include "app/root/exit_request.h"

#include "host/services/staff/error_log.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

class ExitRequestTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ErrorLog& log = ErrorLog::open(dir.path());

    // What the log holds once its writes are done.
    QString logged()
    {
        test::runTask(log.record(QStringLiteral("end of test")));
        return log.read().section(QStringLiteral("end of test"), 0, 0);
    }
};

QCoro::Task<> stopAfter(std::chrono::milliseconds time, bool* stopped)
{
    auto waiting = QCoro::sleepFor(time);
    co_await waiting;
    *stopped = true;
}

TEST_F(ExitRequestTest, AShutDownThatFinishesInTimeIsAwaitedAndLogsNothing)
{
    bool stopped = false;
    test::runTask(answerExitRequest([&stopped] { return stopAfter(50ms, &stopped); }));
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(logged().contains(QStringLiteral("Closing")));
}

TEST_F(ExitRequestTest, AFailingShutDownIsLoggedAndTheExitGoesOn)
{
    test::runTask(answerExitRequest([]() -> QCoro::Task<> {
        return []() -> QCoro::Task<> {
            auto waiting = QCoro::sleepFor(10ms);
            co_await waiting;
            throw std::runtime_error("the server would not stop");
        }();
    }));
    EXPECT_TRUE(logged().contains(QStringLiteral("Closing the host failed: the server would not stop")));
}

TEST_F(ExitRequestTest, AShutDownThatHangsIsLeftAfterTheLimitAndTheTimeOutLogged)
{
    bool stopped = false;
    test::runTask(answerExitRequest([&stopped] { return stopAfter(1500ms, &stopped); }, 200ms));
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(logged().contains(QStringLiteral("took longer than")));
    // The shut-down still ends on its own, so nothing is left running after the test.
    EXPECT_TRUE(test::runUntil([&stopped] { return stopped; }));
}

} // namespace
} // namespace ostrel
