/*
 * Checks when backups are made, logged, refused and reported, using a database in a temporary
 * folder. The fixture hands the service a wall clock and a stopwatch that tests move by hand, so a
 * day passes without waiting. A test typically moves time, changes data and runs a check, then
 * counts the backup files and reads the service's status. Change notices arrive through the event
 * loop, so events must run before a status that follows a change is read. The last two tests need
 * no service: they cover the attention rule and the failure texts.
 */
#include "host/services/backup/backup_service.h"

#include "core/refused_action.h"
#include "host/db/backup_files.h"
#include "host/db/database.h"
#include "host/db/restore.h"
#include "host/db/sql/sql_error.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/backup/backup_failure.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/error_log.h"
#include "host/services/staff/settings_rows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>

#include "support/refusal.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// Member order matters: the data path needs the folder, the activity log needs the database, and
// the service is built last because it uses them all. The clock functions read now and ticks at
// each call, so moving them affects services already built.
class BackupServiceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    AppDatabase db{liveDatabase(data)};
    // The clock starts at the real time because backup names carry the real time.
    QDateTime now = QDateTime::currentDateTime();
    std::chrono::milliseconds ticks{0};
    ActivityLog activity{db, [this] { return now; }};
    std::unique_ptr<BackupService> service = makeService();

    ~BackupServiceTest() override
    {
        // The service works on the database, so it has to stop before the database closes.
        service->dispose();
        test::runTask(db.close());
    }

    // Replacing the service with a new one plays a restart: files, database and clocks stay, but
    // what the old service remembered is gone.
    std::unique_ptr<BackupService> makeService()
    {
        return std::make_unique<BackupService>(
            db, activity, [this] { return data; }, [this] { return now; },
            Stopwatch([this] { return ticks; }));
    }
    // Both clocks move together, as on a computer whose clock nobody touches. Changing now alone
    // plays a clock that was set.
    void pass(std::chrono::milliseconds time)
    {
        now = now.addMSecs(time.count());
        ticks += time;
    }
    void check() { test::runTask(service->check()); }
    // Listening for changes and the first check, as at start.
    void start()
    {
        service->start();
        ASSERT_TRUE(test::runUntil([&] { return service->status().checked; }));
    }
    [[nodiscard]] qsizetype backups() const { return service->list().size(); }
    // Events are processed before returning so that the change notice has reached the service when
    // the test reads unsaved.
    void changeData()
    {
        test::runTask(db.run([](Connection& c) {
            insertRow(c, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T")));
        }));
        test::processEvents();
    }
    // A settings change neither sets unsaved nor brings the next backup forward, which the
    // day-long test relies on.
    void changeSettings()
    {
        test::runTask(db.run([](Connection& c) { writeSetting(c, QStringLiteral("musicVolume"), QStringLiteral("5")); }));
        test::processEvents();
    }
    [[nodiscard]] std::int64_t activityEntries(const char* action)
    {
        return test::runTask(db.run([action](Connection& c) {
            std::int64_t n = 0;
            c.query("SELECT COUNT(*) FROM audit_log WHERE action = ?", {std::string(action)},
                    [&](const ResultRow& r) { n = r.integer(0); });
            return n;
        }));
    }
};

TEST_F(BackupServiceTest, TheFirstCheckWithoutBackupsMakesOneWithoutAnActivityEntry)
{
    std::vector<BackupStatus> seen;
    const Subscription watching = service->watchStatus().listen([&](const BackupStatus& s) { seen.push_back(s); });
    // A new listener gets the current status at once, before the service has started.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], BackupStatus{});

    service->start();
    ASSERT_TRUE(test::runUntil([&] { return service->status().lastSuccess.has_value(); }));
    EXPECT_EQ(backups(), 1);
    EXPECT_EQ(service->status(), (BackupStatus{now, std::nullopt, std::nullopt, false, true}));
    EXPECT_EQ(seen.back(), service->status());
    EXPECT_EQ(activityEntries("backup_made"), 0);
    EXPECT_EQ(service->folderPath(), backupFolder(data));
}

TEST_F(BackupServiceTest, WithoutDataChangesTheNextBackupComesAfterADay)
{
    start();
    // The first backup is made at hour 0. At hour 24 exactly there must still be one; the check at
    // hour 25 makes the second. The settings change at hour 3 must not shorten the wait.
    for (int hour = 1; hour <= 24; ++hour) {
        pass(1h);
        if (hour == 3)
            changeSettings();
        check();
        EXPECT_EQ(backups(), 1) << "hour " << hour;
    }
    EXPECT_FALSE(service->status().unsaved);
    pass(1h);
    check();
    EXPECT_EQ(backups(), 2);
}

TEST_F(BackupServiceTest, AChangeMakesABackupDueFiftyFiveMinutesAfterTheLast)
{
    start();
    // The change comes 1 minute after the first backup. The check at 1 + 49 = 50 minutes must do
    // nothing, the one at 50 + 6 = 56 must make the second backup.
    pass(1min);
    changeData();
    EXPECT_TRUE(service->status().unsaved);
    pass(49min);
    check();
    EXPECT_EQ(backups(), 1);
    pass(6min);
    check();
    EXPECT_EQ(backups(), 2);
    EXPECT_FALSE(service->status().unsaved);
}

TEST_F(BackupServiceTest, AManualBackupIsLoggedAndTheEntryItselfCountsAsAChange)
{
    start();
    const QString file = test::runTask(service->backupNow());
    EXPECT_EQ(activityEntries("backup_made"), 1);
    // The log entry is written after the copy was taken, so the data counts as unsaved again. The
    // notice takes a moment, hence the wait.
    EXPECT_TRUE(test::runUntil([&] { return service->status().unsaved; }));
    pass(56min);
    check();
    // One backup from the start, the manual one, and one for the log entry. The manual one is the
    // middle of three, whichever end the list starts from.
    EXPECT_EQ(backups(), 3);
    EXPECT_EQ(service->list()[1].filePath(), file);
}

TEST_F(BackupServiceTest, QuickBackupsRunOneAfterTheOther)
{
    auto first = service->backupNow(false);
    auto second = service->backupNow(false);
    // The second task is awaited first on purpose: the numbers in the names must follow the order
    // of the calls, not the order in which results are collected.
    const QString later = test::runTask(std::move(second));
    const QString earlier = test::runTask(std::move(first));
    EXPECT_TRUE(QFileInfo(earlier).fileName().startsWith("menu_host-s000001-"));
    EXPECT_TRUE(QFileInfo(later).fileName().startsWith("menu_host-s000002-"));
}

TEST_F(BackupServiceTest, AFailedBackupShowsUntilTheNextSuccessAndIsNotLoggedTwice)
{
    ErrorLog& errors = ErrorLog::open(dir.path());
    check();
    const QDateTime success = now;
    // While a plain file holds the folder's name, the folder can't be made again and backups keep
    // failing.
    QDir(backupFolder(data)).removeRecursively();
    QFile blocker(backupFolder(data));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();

    pass(25h);
    check();
    const BackupStatus failed = service->status();
    EXPECT_EQ(failed.failure, QString::fromLatin1(kBackupNotSavedText));
    EXPECT_TRUE(failed.failureDetail && !failed.failureDetail->isEmpty());
    // A failure keeps the time of the last success and sets unsaved, even though no data changed.
    EXPECT_EQ(failed.lastSuccess, success);
    EXPECT_TRUE(failed.unsaved);
    EXPECT_TRUE(failed.needsAttention(now));
    EXPECT_THROW(test::runTask(service->backupNow()), std::filesystem::filesystem_error);
    EXPECT_EQ(activityEntries("backup_made"), 0);
    // Two attempts failed, the check and the manual backup, so two lines are expected. The failing
    // check must not add a second line of its own.
    EXPECT_TRUE(test::runUntil([&] { return errors.read().count(QStringLiteral("  Backup failed: ")) == 2; }));
    EXPECT_FALSE(errors.read().contains(QStringLiteral("Backup check failed")));

    QFile::remove(backupFolder(data));
    pass(1h);
    check();
    EXPECT_EQ(service->status().failure, std::nullopt);
    EXPECT_EQ(service->status().lastSuccess, now);
}

TEST_F(BackupServiceTest, ANewestBackupFromTheFutureMakesABackupDue)
{
    check();
    // The new service has only the files to learn the last backup's time from. With the wall clock
    // set back two days that backup lies in the future; judged by age alone, none would be due
    // until the clock caught up.
    service = makeService();
    now = now.addDays(-2);
    check();
    EXPECT_EQ(backups(), 2);
}

TEST_F(BackupServiceTest, AnOlderBackupFoundAtStartSetsTheLastSuccess)
{
    check();
    // The expected time is read from the file, as the new service does. At 2 hours old the backup
    // is recent enough, so no other is made.
    const QDateTime made = backupMadeAt(service->list().first());
    service = makeService();
    pass(2h);
    check();
    EXPECT_EQ(backups(), 1);
    EXPECT_EQ(service->status(), (BackupStatus{made, std::nullopt, std::nullopt, false, true}));
}

TEST_F(BackupServiceTest, RestoresAndFullCopiesAreLoggedOnlyWhenTheyWork)
{
    const QString backup = test::runTask(service->backupNow(false));
    // This database has no staff, and then a restore without a member is accepted. Once staff
    // exist the same call is refused, as the next test shows.
    test::runTask(service->restore(backup, std::nullopt));
    EXPECT_EQ(service->pendingRestore(), backup);
    EXPECT_EQ(activityEntries("restore_requested"), 1);
    service->cancelRestore();
    EXPECT_EQ(service->pendingRestore(), std::nullopt);

    const QString copy = test::runTask(service->saveFullCopy(dir.filePath(QStringLiteral("Downloads")), std::nullopt));
    EXPECT_EQ(activityEntries("backup_made"), 1);
    EXPECT_EQ(test::runTask(service->restoreFullCopy(copy, std::nullopt)), 0);
    EXPECT_EQ(activityEntries("restore_requested"), 2);

    EXPECT_THROW(test::runTask(service->restoreFullCopy(dir.path(), std::nullopt)), RefusedAction);
    EXPECT_EQ(activityEntries("restore_requested"), 2);
}

TEST_F(BackupServiceTest, AWaiterCannotPutDataBackOrCopyIt)
{
    // Only the role matters here, so one word also fills the name and the PIN hash.
    const auto member = [&](const char* role) {
        const auto values = StaffCompanion()
                                .set<&StaffRow::name>(QString::fromUtf8(role))
                                .set<&StaffRow::pinHash>(QString::fromUtf8(role))
                                .set<&StaffRow::role>(QString::fromUtf8(role))
                                .set<&StaffRow::active>(true);
        return test::runTask(db.run([values](Connection& c) { return insertRow(c, values); }));
    };
    const std::int64_t waiter = member("waiter");
    const std::int64_t manager = member("manager");
    const QString backup = test::runTask(service->backupNow(false));
    const QString downloads = dir.filePath(QStringLiteral("Downloads"));
    const QString refused = QString::fromUtf8(BackupService::kRestoreNeedsManager);

    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(service->restore(backup, waiter)); }), refused);
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(service->restore(backup, std::nullopt)); }), refused);
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(service->saveFullCopy(downloads, waiter)); }), refused);
    EXPECT_TRUE(listFullCopies(downloads).empty());
    EXPECT_EQ(service->pendingRestore(), std::nullopt);

    // The manager's copy gives the waiter a valid one to restore, so only the role can be the
    // reason for the refusal.
    const QString copy = test::runTask(service->saveFullCopy(downloads, manager));
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(service->restoreFullCopy(copy, waiter)); }), refused);
    EXPECT_EQ(service->pendingRestore(), std::nullopt);
    EXPECT_EQ(activityEntries("restore_requested"), 0);

    test::runTask(service->restore(backup, manager));
    EXPECT_EQ(service->pendingRestore(), backup);
}

TEST(BackupStatusAttention, FollowsTheAgeOfTheLastSuccess)
{
    const QDateTime last(QDate(2025, 3, 10), QTime(12, 0));
    struct Case {
        const char* name;
        BackupStatus status;
        std::chrono::milliseconds age;
        bool expected;
    };
    // Before the first check nothing is known, so no attention is asked for. After it, a missing
    // backup or a failure is enough even at age 0. Otherwise age decides and the limit itself
    // still passes: 26 h is fine, 26 h + 1 ms is not, and unsaved changes lower the limit to 3 h.
    const Case cases[] = {
        {"before the first check", {}, 0ms, false},
        {"checked without a backup", {std::nullopt, std::nullopt, std::nullopt, false, true}, 0ms, true},
        {"a failure", {last, "failed", std::nullopt, false, true}, 0ms, true},
        {"26 hours", {last, std::nullopt, std::nullopt, false, true}, 26h, false},
        {"just past 26 hours", {last, std::nullopt, std::nullopt, false, true}, 26h + 1ms, true},
        {"unsaved for 3 hours", {last, std::nullopt, std::nullopt, true, true}, 3h, false},
        {"unsaved just past 3 hours", {last, std::nullopt, std::nullopt, true, true}, 3h + 1ms, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status.needsAttention(last.addMSecs(c.age.count())), c.expected) << c.name;
}

TEST(BackupFailureRule, RefusalsAndFullDisksHaveTheirOwnTextOthersAReason)
{
    const auto fileError = [](int code) {
        return std::make_exception_ptr(std::filesystem::filesystem_error(
            "copy", std::filesystem::path("/x"), std::error_code(code, std::generic_category())));
    };
    const QString notSaved = QString::fromLatin1(kBackupNotSavedText);
    const QString diskFull = QString::fromLatin1(kDiskFullText);
    EXPECT_EQ(backupFailureOf(std::make_exception_ptr(RefusedAction(kDiskFullText))), (BackupFailure{diskFull, {}}));
    EXPECT_EQ(backupFailureOf(fileError(ENOSPC)), (BackupFailure{diskFull, {}}));
    EXPECT_EQ(backupFailureOf(fileError(EDQUOT)), (BackupFailure{diskFull, {}}));
    // The detail is the error code's own message, without the operation and path that the
    // exception also carries.
    EXPECT_EQ(backupFailureOf(fileError(EACCES)), (BackupFailure{notSaved, "Permission denied"}));
    // SQLite reports a full disk through its own error code, which must lead to the same text as
    // ENOSPC and a used-up quota.
    EXPECT_EQ(backupFailureOf(std::make_exception_ptr(SqlError(13, "database or disk is full"))),
              (BackupFailure{diskFull, {}}));
    EXPECT_EQ(backupFailureOf(std::make_exception_ptr(SqlError(778, "disk I/O error"))),
              (BackupFailure{notSaved, "disk I/O error"}));
}

} // namespace
} // namespace ostrel
