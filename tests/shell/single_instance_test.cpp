// The single-instance guard over a real lock file and local socket.
#include "single_instance.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>

namespace ostrel {
namespace {

// A later start asks from its own thread, as it would from its own process, while this thread's
// loop lets the running one answer.
bool askFromAnotherStart(const QString& folder)
{
    std::future<bool> asked = std::async(std::launch::async, [folder] {
        SingleInstance later(folder);
        return !later.claim() && later.askRunningToRaise();
    });
    test::runUntil([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return asked.get();
}

TEST(SingleInstance, ALaterStartFindsTheLockTakenAndRaisesTheRunningWindow)
{
    QTemporaryDir folder;
    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    int raised = 0;
    QObject::connect(&running, &SingleInstance::raiseRequested, [&raised] { ++raised; });

    EXPECT_TRUE(askFromAnotherStart(folder.path()));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(askFromAnotherStart(folder.path()));
    EXPECT_EQ(raised, 2);
}

TEST(SingleInstance, TheLockIsFreeAgainOnceTheRunningOneHasEnded)
{
    QTemporaryDir folder;
    {
        SingleInstance first(folder.path());
        ASSERT_TRUE(first.claim());
    }
    SingleInstance next(folder.path());
    EXPECT_TRUE(next.claim());
}

TEST(SingleInstance, ASocketFileLeftByAProcessThatDiedDoesNotStopTheNextStartAnswering)
{
    QTemporaryDir folder;
    QFile left(folder.filePath(QString::fromLatin1(SingleInstance::kName) + QStringLiteral(".socket")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();

    SingleInstance running(folder.path());
    ASSERT_TRUE(running.claim());
    EXPECT_TRUE(askFromAnotherStart(folder.path()));
}

TEST(SingleInstance, AStartThatNobodyAnswersGivesUpWithinItsWait)
{
    QTemporaryDir folder;
    SingleInstance later(folder.path());
    EXPECT_FALSE(later.askRunningToRaise(std::chrono::milliseconds(200)));
}

} // namespace
} // namespace ostrel
