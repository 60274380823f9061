/*
 * Tests the error log on a file in a temporary folder: the layout of entries, the size limit, the
 * order of queued writes, syncing to disk, and what happens when the file is missing or cannot be
 * made. The last two tests use the one log of the process and depend on their order, since the
 * first of them needs it unopened.
 */
#include "host/services/staff/error_log.h"

#include "core/async/task.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/run_task.h"
#include "support/sync_spy.h"

namespace ostrel {
namespace {

class ErrorLogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("errors.log")); }
    // The raw bytes, without the decoding that read() does; empty if the file cannot be opened.
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ErrorLogTest, EntryIsTimeTwoSpacesErrorStackAndBlankLine)
{
    ErrorLog log(path());
    test::runTask(log.record(QStringLiteral("boom")));
    test::runTask(log.record(QStringLiteral("bang"), QStringLiteral("#0 main")));
    // The stack has its own line even when there is none, so "boom" is followed by three line
    // breaks, and "bang" by its stack and two.
    const QRegularExpression entry(QStringLiteral(
        R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}  boom\n\n\n\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}  bang\n#0 main\n\n$)"));
    EXPECT_TRUE(entry.match(log.read()).hasMatch()) << log.read().toStdString();
}

TEST_F(ErrorLogTest, GrowingPastTheLimitKeepsTheLastBytes)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte below the limit, so any entry goes over it.
        f.write(QByteArray(ErrorLog::kMaxBytes - 1, 'x'));
    }
    ErrorLog log(path());
    test::runTask(log.record(QStringLiteral("last")));
    const QByteArray content = bytes();
    EXPECT_EQ(content.size(), ErrorLog::kKeptBytes);
    EXPECT_TRUE(content.endsWith("  last\n\n\n"));
}

TEST_F(ErrorLogTest, ClearRunsAfterPendingWrites)
{
    ErrorLog log(path());
    // Neither write is awaited before clear is called. If clear overtook them, "one" would still
    // be in the file at the end.
    auto a = log.record(QStringLiteral("one"));
    auto b = log.record(QStringLiteral("two"));
    test::runTask(log.clear());
    test::runTask(log.record(QStringLiteral("three")));
    EXPECT_TRUE(log.read().contains(QStringLiteral("  three\n")));
    EXPECT_FALSE(log.read().contains(QStringLiteral("one")));
}

TEST_F(ErrorLogTest, ReadReplacesACutCharacterAndMissingFileIsEmpty)
{
    ErrorLog log(path());
    EXPECT_EQ(log.read(), QString());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xA9 rest")); // second byte of "©"
    f.close();
    // A lone continuation byte is not valid UTF-8, so it is read as the replacement character and
    // the rest is kept.
    EXPECT_EQ(log.read(), QStringLiteral("\uFFFD rest"));
}

TEST_F(ErrorLogTest, EachEntryIsOnTheDiskBeforeTheNext)
{
    ErrorLog log(path());
    const test::SyncSpy spy;
    test::runTask(log.record(QStringLiteral("one")));
    test::runTask(log.record(QStringLiteral("two")));
    // One sync for each entry. The canonical path is asked for after the writes, as Qt returns an
    // empty one for a file that does not exist.
    EXPECT_EQ(spy.synced().count(QFileInfo(path()).canonicalFilePath()), 2);
}

TEST_F(ErrorLogTest, UnwritableFolderLosesTheEntrySilently)
{
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The path leads through a regular file, so the folder cannot be created.
    ErrorLog log(dir.filePath(QStringLiteral("file/sub/errors.log")));
    EXPECT_NO_THROW(test::runTask(log.record(QStringLiteral("lost"))));
    EXPECT_EQ(log.read(), QString());
}

TEST(ErrorLogStatic, ReportBeforeOpenDoesNothing)
{
    ASSERT_EQ(ErrorLog::instance(), nullptr);
    EXPECT_NO_THROW(ErrorLog::report(QStringLiteral("early")));
}

// Opens the process's log, so it stays after the test that needs none open.
TEST(ErrorLogStatic, UncaughtErrorOfADetachedTaskReachesTheLog)
{
    QTemporaryDir dir;
    ErrorLog& log = ErrorLog::open(dir.path());
    routeUncaughtErrorsToLog();
    spawn([]() -> QCoro::Task<> {
        throw std::runtime_error("lost printer");
        // Never reached, but without it the lambda would not be a coroutine and would throw
        // straight into the test.
        co_return;
    }());
    EXPECT_TRUE(test::runUntil([&] { return log.read().contains(QStringLiteral("  lost printer\n")); }));
    // Takes the reporter away again, so it does not stay set after this test.
    setErrorReporter({});
}

} // namespace
} // namespace ostrel
