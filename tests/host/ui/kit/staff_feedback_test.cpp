// errorText, guard, the busy state and the snack bars together, over a real error log file.
#include "core/connection_errors.h"
#include "core/protocol.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/services/staff/error_log.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/kit/snack_bars.h"
#include "run_task.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>

namespace ostrel {
namespace {

// The snack bars, the error log and the staff language are shared by the whole process. Each test
// therefore starts in English, with its own log folder and no bar showing, and puts the language
// back at the end.
class StaffFeedback : public ::testing::Test {
protected:
    void SetUp() override
    {
        setCurrentStaffLanguage(QStringLiteral("en"));
        ErrorLog::open(m_folder.path());
        clearSnacks();
    }
    void TearDown() override
    {
        clearSnacks();
        setCurrentStaffLanguage(m_savedLanguage);
    }

    // Dismissing a bar brings up the next waiting error, so a single call would not be enough.
    static void clearSnacks()
    {
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    // The log's entries once the writes before have run.
    static QString logText()
    {
        // Records one more entry and waits for it, so that the entries asked for earlier are in
        // the file before it is read. The marker line itself is also in the text returned.
        auto flushing = ErrorLog::instance()->record(QStringLiteral("-- end --"));
        test::runTask(std::move(flushing));
        return ErrorLog::instance()->read();
    }

private:
    QTemporaryDir m_folder;
    // Read while the fixture is constructed, before SetUp switches to English; reading it in SetUp
    // after the switch would lose the language to restore.
    QString m_savedLanguage = currentStaffLanguage();
};

// Wraps a value by its own type, so errorText can still tell the kinds apart. Every call makes a
// new exception object, even for the same text, which the test of logging once relies on.
template <typename E>
std::exception_ptr error(E e)
{
    return std::make_exception_ptr(std::move(e));
}

// The number is an errno value in the generic category, so the cases mean the same on each
// platform.
std::exception_ptr fileError(int number)
{
    return error(std::filesystem::filesystem_error("write", std::error_code(number, std::generic_category())));
}

TEST_F(StaffFeedback, ErrorTextByKindAndWhichKindsAreLogged)
{
    // The first three kinds carry a text meant for staff, and it is shown as it is; of
    // ProtocolException's two arguments that is the second. The others get a general text chosen
    // by type or error number: EDQUOT reads like ENOSPC, and a thrown int, which is no
    // std::exception, gets the last resort.
    const struct {
        std::exception_ptr error;
        const char* text;
        bool logged;
    } cases[] = {
        {error(RefusedAction("Only an owner can do this")), "Only an owner can do this", false},
        {error(ProtocolException("gone", "This table no longer exists")), "This table no longer exists", false},
        {error(std::invalid_argument("Enter a reason")), "Enter a reason", false},
        {error(NetworkError("refused")), "Could not reach the network. Check the connection and try again.", true},
        {error(SecureConnectionError("tls")),
         "Could not make a secure connection. Check that the date and time of this computer are right.", true},
        {fileError(EBUSY), "That file is in use by another program. Close it and try again.", true},
        {fileError(EACCES), "Windows did not allow access to that file or folder. Choose another one.", true},
        {fileError(ENOENT), "That file or folder was not found. Check the name and try again.", true},
        {fileError(ENOTDIR), "That is a file, not a folder. Choose a folder and try again.", true},
        {fileError(ENOSPC), "The disk is full. Free some space and try again.", true},
        {fileError(EIO), "The file could not be read or written. Try again.", true},
        {error(std::system_error(EDQUOT, std::generic_category())), "The disk is full. Free some space and try again.", true},
        {error(TimeoutError("slow")), "This took too long. Try again.", true},
        {error(std::runtime_error("boom 7")), "Something went wrong. Try again, and if it happens again, restart Ostrel.", true},
        {std::make_exception_ptr(42), "Something went wrong. Try again, and if it happens again, restart Ostrel.", true},
    };
    // errorText also writes the log as it makes the text, so this loop fills the log that is read
    // below.
    for (const auto& c : cases)
        EXPECT_EQ(errorText(c.error), QString::fromUtf8(c.text)) << c.text;
    const QString log = logText();
    EXPECT_FALSE(log.contains(QStringLiteral("Only an owner")));
    EXPECT_FALSE(log.contains(QStringLiteral("This table no longer exists")));
    // The log keeps the exception's own words, "refused" and "boom 7", which the texts shown to
    // staff leave out.
    EXPECT_TRUE(log.contains(QStringLiteral("refused")));
    EXPECT_TRUE(log.contains(QStringLiteral("boom 7")));

    // The language is looked up when the text is made, so the same English refusal now comes out
    // in Russian. TearDown restores the language.
    setCurrentStaffLanguage(QStringLiteral("ru"));
    EXPECT_EQ(errorText(error(RefusedAction("Only an owner can do this"))), QStringLiteral("Это может сделать только владелец"));
}

TEST_F(StaffFeedback, ADatabaseOnAFullDiskNamesTheDataFolderAndItsFreeSpace)
{
    // A folder that exists, so that its free space can be read.
    const QString folder = QDir::tempPath();
    const QString text = errorText(error(DiskFullError(SqlError(SQLITE_FULL, "database or disk is full"), folder)));
    EXPECT_TRUE(text.startsWith(QStringLiteral("The disk is full, so this was not saved. The data folder %1 has ").arg(folder)))
        << text.toStdString();
    // The amount of free space differs by computer and moment, so only the words before and after
    // it are compared.
    EXPECT_TRUE(text.endsWith(QStringLiteral(" free. Free some space and try again."))) << text.toStdString();
    // The database's own message goes to the log, while staff see the folder and the space.
    EXPECT_TRUE(logText().contains(QStringLiteral("database or disk is full")));
}

// An exception_ptr points to one shared object, so showing it twice leaves one entry. The two
// "thrown twice" errors have equal texts but are separate objects, so they leave two: the object
// counts, not the text.
TEST_F(StaffFeedback, OneErrorObjectIsLoggedOnceTwoAreLoggedTwice)
{
    const auto once = error(std::runtime_error("shown twice"));
    (void)errorText(once);
    (void)errorText(once);
    (void)errorText(error(std::runtime_error("thrown twice")));
    (void)errorText(error(std::runtime_error("thrown twice")));
    const QString log = logText();
    EXPECT_EQ(log.count(QStringLiteral("shown twice")), 1);
    EXPECT_EQ(log.count(QStringLiteral("thrown twice")), 2);
}

// Pauses before it throws, so that the caller gets control back while the action is still running
// and can close its screen. The exception is taken by value and so lives in the coroutine until it
// is thrown.
QCoro::Task<> failing(std::exception_ptr error)
{
    auto pause = QCoro::sleepFor(std::chrono::milliseconds(1));
    co_await pause;
    std::rethrow_exception(error);
}

TEST_F(StaffFeedback, GuardShowsAFailureWhileItsScreenIsOpenAndOnlyLogsItAfter)
{
    auto screen = std::make_unique<QObject>();
    test::runTask(guard(screen.get(), failing(error(std::runtime_error("while open")))));
    EXPECT_TRUE(SnackBars::instance().error());
    EXPECT_EQ(SnackBars::instance().text(),
              QStringLiteral("Something went wrong. Try again, and if it happens again, restart Ostrel."));
    clearSnacks();

    // The action is now in its pause. The screen is destroyed before the failure comes, so guard
    // has to notice that the screen is gone and not use the plain pointer it was given.
    auto closing = guard(screen.get(), failing(error(std::runtime_error("after close"))));
    screen.reset();
    test::runTask(std::move(closing));
    EXPECT_FALSE(SnackBars::instance().shown());
    // Works without any screen too; a refusal stays out of the log here as well.
    auto refused = guard(nullptr, failing(error(RefusedAction("Enter a reason"))));
    test::runTask(std::move(refused));

    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("while open")));
    EXPECT_TRUE(log.contains(QStringLiteral("after close")));
    EXPECT_FALSE(log.contains(QStringLiteral("Enter a reason")));
}

// A new toast takes the place of the one shown, so none waits. An error neither replaces what is
// shown nor is replaced: each dismiss leads on, from "second" to "failed" to "failed again" to
// nothing.
TEST_F(StaffFeedback, ToastsReplaceEachOtherAndErrorsWaitTheirTurn)
{
    SnackBars& bars = SnackBars::instance();
    bars.showToast(QStringLiteral("first"));
    bars.showToast(QStringLiteral("second"));
    EXPECT_EQ(bars.text(), QStringLiteral("second"));
    EXPECT_EQ(bars.waiting(), 0u);
    EXPECT_EQ(bars.durationMs(), SnackBars::kToastMs);

    bars.showError(QStringLiteral("failed"));
    EXPECT_EQ(bars.text(), QStringLiteral("second"));
    bars.dismiss();
    EXPECT_EQ(bars.text(), QStringLiteral("failed"));
    EXPECT_TRUE(bars.error());
    bars.showError(QStringLiteral("failed again"));
    bars.dismiss();
    EXPECT_EQ(bars.text(), QStringLiteral("failed again"));
    bars.dismiss();
    EXPECT_FALSE(bars.shown());
}

TEST_F(StaffFeedback, BusyStateRunsOneActionAtATimeAndReopensAfterAFailure)
{
    BusyState state;
    int started = 0;
    // A named local, because the coroutine uses the lambda's captures after its pause; the lambda
    // has to outlive both tasks.
    const auto save = [&]() -> QCoro::Task<> {
        ++started;
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await pause;
        throw RefusedAction("Enter a reason");
    };
    // Runs save up to its pause before returning, so the state is already busy on the next line.
    auto first = state.runBusy(save);
    EXPECT_TRUE(state.busy());
    auto second = state.runBusy(save);
    // The second call ends without starting save, which is why started stays 1 although both tasks
    // are waited for.
    test::runTask(std::move(second));
    test::runTask(std::move(first));
    EXPECT_EQ(started, 1);
    // The refusal must clear the busy state as well as show its text, or the screen would stay
    // locked after one failure.
    EXPECT_FALSE(state.busy());
    EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("Enter a reason"));

    // A screen closed while its action runs is not touched again.
    auto closed = std::make_unique<BusyState>();
    // This lambda captures nothing, so the coroutine needs nothing from it once the temporary is
    // gone.
    auto running = closed->runBusy([]() -> QCoro::Task<> {
        auto pause = QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await pause;
    });
    // Destroys the state while its action is paused. On resuming, runBusy may no longer write to
    // the busy flag.
    closed.reset();
    test::runTask(std::move(running));
}

// An action pressed again within the double click that started it does nothing, even when the
// first has already ended; another action, or the same once the double click is over, runs.
TEST_F(StaffFeedback, AnActionRunsOncePerDoubleClickAndEveryOtherActionOnItsOwn)
{
    QObject model;
    std::map<QString, int> runs;
    // Has no pause, so each action has ended by the time the press returns. A second press is
    // therefore held back by the time passed and not by an action still running.
    const auto count = [](int* times) -> QCoro::Task<> {
        ++*times;
        co_return;
    };
    // The entry in runs is made only when the action really starts, so a press that is held back
    // leaves no trace in the map.
    const auto press = [&](const char* action) {
        runAction(&model, QString::fromLatin1(action), [&, action] { return count(&runs[QString::fromLatin1(action)]); });
    };
    press("close");
    press("close");
    // The text is the key: "print 1" and "print 2" are different actions on the same model, and
    // both run within the double click.
    press("print 1");
    press("print 2");
    EXPECT_EQ(runs, (std::map<QString, int>{{"close", 1}, {"print 1", 1}, {"print 2", 1}}));

    // The condition is never true, so this just lets the event loop turn until the time is up. The
    // interval is the platform's own, with 50 ms added to be clearly past it.
    test::runUntil([] { return false; }, std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50));
    press("close");
    EXPECT_EQ(runs.at("close"), 2);
}

} // namespace
} // namespace ostrel
