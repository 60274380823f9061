// The host core's start-up sequence over a temporary data folder, and its disposal.
#include "host/core/host_core.h"

#include "core/async/error_hook.h"
#include "host/db/backup_files.h"
#include "host/db/restore.h"
#include "host/db/schema_version.h"
#include "host/db/sql/connection.h"
#include "host/music/recording_output.h"
#include "host/services/staff/error_log.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace ostrel {
namespace {

using test::runTask;

// Each test gets a data folder of its own, reached through the environment, and may open several
// cores on it in turn to play successive starts of the host. Errors come back by two ways that the
// tests check apart: the error log on disk and the reporter hook that fills uncaught.
class HostCoreTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString data;
    std::vector<QString> uncaught;

    HostCoreTest()
    {
        // Set before dataDirectory() is first called here. open() calls it again later, so the
        // variables have to stay as they are for the whole test.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
        data = dataDirectory();
        ErrorLog::open(data);
        // The reporter holds this, so it must not outlive the fixture; the destructor replaces it
        // with an empty one before the vector it fills is destroyed.
        setErrorReporter([this](std::exception_ptr e) { uncaught.push_back(errorMessage(e)); });
    }
    ~HostCoreTest() override { setErrorReporter({}); }

    std::unique_ptr<HostCore> open()
    {
        // A start that fails throws out of runTask, which is how a test can expect an exception
        // from open().
        return runTask(HostCore::open(dataDirectory(), [] { return std::make_unique<test::RecordingOutput>(); }));
    }

    // Disposes the core and lets whatever it left queued run before it goes.
    void close(std::unique_ptr<HostCore>& core)
    {
        runTask(core->dispose());
        test::processEvents();
        // The core is destroyed between the two runs of the event loop: the first serves work
        // queued while it still exists, the second whatever its destruction queued.
        core.reset();
        test::processEvents();
    }

    // The error log's entries without their times.
    QStringList errors()
    {
        // An entry of its own is written and awaited before the log is read. The loop below drops
        // it again, so a real entry reading exactly "end" would be dropped too.
        runTask(ErrorLog::instance()->record("end"));
        // With the multiline option ^ and $ match at each line. "2025-03-10T09:30:00.123  some
        // text" gives "some text"; a line that does not begin with a time, such as the second line
        // of a longer entry, is passed over.
        static const QRegularExpression entry("^\\d{4}-\\d\\d-\\d\\dT[\\d:.]+  (.*)$", QRegularExpression::MultilineOption);
        QStringList entries;
        for (const QRegularExpressionMatch& m : entry.globalMatch(ErrorLog::instance()->read())) {
            if (m.captured(1) != "end")
                entries.push_back(m.captured(1));
        }
        return entries;
    }

    // The current day's activity as text. An entry without details gives "restore_failed", one
    // with details "data_recovered" followed by a space and the file name.
    static QStringList actions(HostCore& core)
    {
        QStringList out;
        for (const ActivityEntry& e : runTask(core.activity.day(QDateTime::currentDateTime())))
            out.push_back(e.details.isEmpty() ? e.action : e.action + " " + e.details);
        return out;
    }

    // A first start that stores `value` under the key "probe" and makes a backup of it.
    QString startWithBackup(const QString& value)
    {
        auto core = open();
        runTask(core->settings.setValue("probe", value));
        // The backup falls between two writes to the same key, so the value read later tells which
        // file is in use: "in the backup" after a restore, "after the backup" if the live file was
        // kept.
        const QString backup = runTask(core->backups.backupNow(false));
        runTask(core->settings.setValue("probe", "after the backup"));
        // Closed here so that the caller can damage or replace the file with no core holding it
        // open.
        close(core);
        return backup;
    }

    [[nodiscard]] QString live() const { return liveDatabase(data); }
};

TEST_F(HostCoreTest, AFirstStartOnAnEmptyFolderOpensEverything)
{
    auto core = open();
    EXPECT_FALSE(core->notice.recovery());
    EXPECT_FALSE(core->notice.restoreFailed());
    EXPECT_FALSE(core->notice.shown());
    EXPECT_TRUE(QFile::exists(live()));
    EXPECT_TRUE(QDir(data).exists("images"));
    EXPECT_FALSE(runTask(core->settings.isSetUp()));
    EXPECT_TRUE(actions(*core).isEmpty());
    close(core);
    // Read after the close, so an error logged during disposal fails the test as well.
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
    EXPECT_TRUE(uncaught.empty());
}

TEST_F(HostCoreTest, AStagedRestoreIsPutInPlaceBeforeTheDatabaseOpens)
{
    const QString backup = startWithBackup("in the backup");
    runTask(requestRestore(backup, data));
    auto core = open();
    EXPECT_EQ(runTask(core->settings.getValue("probe")), "in the backup");
    EXPECT_FALSE(core->notice.restoreFailed());
    // The request is used up by the start that carried it out; were it still there, the next start
    // would restore again and lose newer changes.
    EXPECT_FALSE(pendingRestore(data));
    close(core);
    EXPECT_TRUE(errors().isEmpty()) << errors().join("\n").toStdString();
}

TEST_F(HostCoreTest, AFailedRestoreIsLoggedAndTheStartGoesOn)
{
    const QString backup = startWithBackup("in the backup");
    runTask(requestRestore(backup, data));
    // The backup goes after the request was accepted, so the failure comes at the start itself and
    // not in requestRestore.
    QFile::remove(backup);
    auto core = open();
    EXPECT_TRUE(core->notice.restoreFailed());
    // The failed restore has not touched the live file, which still holds the later value.
    EXPECT_EQ(runTask(core->settings.getValue("probe")), "after the backup");
    EXPECT_EQ(actions(*core), QStringList{"restore_failed"});
    close(core);
    EXPECT_EQ(errors(), QStringList{HostCore::kRestoreFailedText});
}

TEST_F(HostCoreTest, ADamagedDatabaseIsRecoveredFromTheNewestBackupAndNotedOnce)
{
    // Only the file name is kept, because the notice, the activity entry and the log line are all
    // compared with the name and not the path.
    const QString backup = QFileInfo(startWithBackup("in the backup")).fileName();
    {
        // Every byte: nothing in the file can be found, so nothing can be salvaged.
        QFile file(live());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // ReadWrite keeps the old content, so size() is still the full length and the write from
        // position 0 covers the file exactly. An open that truncates would give a size of 0.
        file.write(QByteArray(file.size(), '\x5A'));
    }
    auto core = open();
    ASSERT_TRUE(core->notice.recovery());
    EXPECT_EQ(core->notice.recovery()->backup, backup);
    EXPECT_FALSE(core->notice.recovery()->error);
    EXPECT_EQ(runTask(core->settings.getValue("probe")), "in the backup");
    EXPECT_EQ(actions(*core), QStringList{"data_recovered " + backup});
    close(core);
    EXPECT_EQ(errors(), QStringList{"Damaged data: put back " + backup});

    core = open();
    ASSERT_TRUE(core->notice.recovery()) << "the note stays until the screens have shown it";
    EXPECT_EQ(core->notice.recovery()->backup, backup);
    // Only actions containing "data_" are counted, so the entry of the first start must still be
    // there and be the only one of its kind.
    EXPECT_TRUE(actions(*core).filter("data_").size() == 1) << "the next start writes no second entry";
    ASSERT_TRUE(core->notice.take());
    // Clearing takes effect only after take(), so both calls are needed before the third start can
    // come up without the notice.
    core->notice.clear();
    close(core);
    core = open();
    EXPECT_FALSE(core->notice.recovery());
    close(core);
}

TEST_F(HostCoreTest, ADamagedDatabaseKeepsWhatCanBeReadAndLogsWhatWasLost)
{
    startWithBackup("in the backup");
    {
        QFile file(live());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file has to be large enough for one lost page in its middle to leave plenty that can
        // be read.
        ASSERT_GT(file.size(), 16 * 4096);
        // The integer division rounds down to the start of a page: 25 pages are 102400 bytes, half
        // is 51200, and 12 whole pages give offset 49152.
        file.seek(file.size() / 2 / 4096 * 4096);
        file.write(QByteArray(4096, '\x5A'));
    }
    auto core = open();
    ASSERT_TRUE(core->notice.recovery() && core->notice.recovery()->salvaged);
    // No backup is named, since the rows kept here came from the damaged file itself.
    EXPECT_EQ(core->notice.recovery()->backup, std::nullopt);
    EXPECT_EQ(actions(*core).filter("data_"), QStringList{"data_salvaged"});
    close(core);
    const QStringList logged = errors();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith("Damaged data: kept the rows that could be read (")) << logged[0].toStdString();
}

TEST_F(HostCoreTest, TheOwnersPinSignsInAfterTheStaffPageIsDamaged)
{
    auto core = open();
    const std::int64_t owner = runTask(core->staff.addStaff("Owner", "1111", StaffRole::owner));
    // Made after the owner was added and before the waiter, so the owner is in both files and the
    // waiter only in the live one.
    const QString backup = QFileInfo(runTask(core->backups.backupNow(false))).fileName();
    runTask(core->staff.addStaff("Waiter", "2222", StaffRole::waiter, owner));
    close(core);
    {
        Connection db(live());
        std::int64_t page = 0;
        // dbstat lists the pages of each table. If it finds no leaf page, page stays 0 and the
        // assertion below stops the test before a wrong offset is written.
        db.query("SELECT pageno FROM dbstat WHERE name = 'staff' AND pagetype = 'leaf'", {},
                 [&](const ResultRow& r) { page = r.integer(0); });
        QFile file(live());
        ASSERT_TRUE(page > 0 && file.open(QIODevice::ReadWrite));
        // SQLite counts pages from 1, so page 5 begins at byte 16384.
        file.seek((page - 1) * 4096);
        // A leaf page begins with an 8-byte header followed by 2-byte cell pointers. Sixteen bytes
        // cover the header and the first four pointers, so the rows can no longer be found through
        // the page.
        file.write(QByteArray(16, '\x5A'));
    }
    core = open();
    ASSERT_TRUE(core->notice.recovery() && core->notice.recovery()->salvaged);
    EXPECT_EQ(core->notice.recovery()->backup, backup) << "the owner's row comes from the backup";
    const std::optional<StaffRow> signedIn = runTask(core->staff.verifyPin("1111"));
    ASSERT_TRUE(signedIn);
    // The row must return under its old id, not as a new member of staff.
    EXPECT_EQ(signedIn->id, owner);
    close(core);
}

TEST_F(HostCoreTest, AKillThatLeftADamagedLogKeepsItNamesTheDroppedFramesAndTakesBackWholeTransactions)
{
    auto core = open();
    const QString scratch = home.filePath("killed");
    QDir().mkpath(scratch);
    for (int i = 1; i <= 20; ++i)
        runTask(core->settings.setValue(QStringLiteral("probe%1").arg(i), QStringLiteral("value %1").arg(i)));
    // What a kill leaves: the file and its log as they are while the host runs.
    for (const QString& file : {live(), live() + "-wal"})
        ASSERT_TRUE(QFile::copy(file, scratch + "/" + QFileInfo(file).fileName()));
    // An orderly close lets SQLite fold the log into the main file and remove it, so the damaged
    // state has to be put back from the copies afterwards.
    close(core);
    // The -shm file goes too, as it indexes a log that is being replaced; SQLite builds it anew.
    for (const QString& file : {live(), live() + "-wal", live() + "-shm"})
        QFile::remove(file);
    for (const QString& file : {live(), live() + "-wal"})
        ASSERT_TRUE(QFile::copy(scratch + "/" + QFileInfo(file).fileName(), file));
    {
        QFile log(live() + "-wal");
        ASSERT_TRUE(log.open(QIODevice::ReadWrite));
        // A log has a 32-byte header, then for each frame 24 bytes of header and one page. Four
        // frames end at byte 16512.
        ASSERT_GT(log.size(), 32 + 4 * (24 + 4096));
        // Frame checksums build on the ones before, so damage in the first frame makes SQLite
        // reject every later frame as well, not just this one.
        log.seek(32 + 24 + 200); // inside the first frame's page
        log.write(QByteArray(40, '\x5A'));
    }

    core = open();
    ASSERT_TRUE(core->notice.recovery());
    // The main file is sound; only its log was damaged.
    EXPECT_TRUE(core->notice.recovery()->intact);
    EXPECT_GT(core->notice.recovery()->droppedFrames, 0);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(runTask(core->settings.getValue(QStringLiteral("probe%1").arg(i))), QStringLiteral("value %1").arg(i)) << i;
    EXPECT_EQ(actions(*core).filter("data_"), QStringList{"data_log_dropped " + QString::number(core->notice.recovery()->droppedFrames)});
    close(core);
    EXPECT_TRUE(QDir(backupFolder(data)).entryList({"*-damaged.sqlite.bad-wal"}).size() == 1) << "the log is kept";
    const QString logged = errors().join("\n");
    EXPECT_TRUE(logged.contains("frames of the write-ahead log, the most recent changes, could not be read back"))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains("rows taken back")) << logged.toStdString();
}

TEST_F(HostCoreTest, ADamagedDatabaseWithoutBackupsStartsEmpty)
{
    QDir().mkpath(data);
    QFile file(live());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(64 * 1024, 'x'));
    // Closed by hand because the object lives to the end of the test, and the bytes must be on
    // disk before the core opens the file.
    file.close();
    auto core = open();
    ASSERT_TRUE(core->notice.recovery());
    // A default Recovery means that there is no backup, nothing salvaged and no error: the host
    // started with an empty database.
    EXPECT_EQ(*core->notice.recovery(), Recovery{});
    EXPECT_EQ(actions(*core), QStringList{"data_lost_started_empty"});
    close(core);
    EXPECT_EQ(errors(), QStringList{"Damaged data: put back (none)"});
}

TEST_F(HostCoreTest, ADatabaseThatCannotOpenFailsTheStartWithNothingLeftRunning)
{
    auto first = open();
    close(first);
    // The connection is a temporary and closes at the end of this statement, before the bytes are
    // read for the comparison.
    Connection(live()).execute("PRAGMA user_version = " + std::to_string(AppDatabase::kSchemaVersion + 1));
    const QByteArray before = [&] {
        QFile f(live());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_THROW(open(), NewerSchemaError);
    // Cleared so that only errors arriving after the failed start are counted.
    uncaught.clear();
    // The condition never holds, so this simply runs the loop for 200 ms, time for a leftover
    // timer or task to report itself.
    test::runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(uncaught.empty()) << uncaught.front().toStdString();
    QFile after(live());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "a newer file is left as it is";
}

TEST_F(HostCoreTest, DisposeStopsEveryTimerAndSubscription)
{
    auto core = open();
    std::vector<HostEvent> heard;
    bool done = false;
    // The third callback marks the end of the stream. The subscription is held through dispose, so
    // that end has a listener to reach.
    Subscription listening = core->events.stream().listen([&](const HostEvent& e) { heard.push_back(e); }, {}, [&] { done = true; });
    core->events.emit(MenuChanged{});
    runTask(core->dispose());
    // The bus delivers on the loop, so its end may come just after dispose returns.
    EXPECT_TRUE(test::runUntil([&] { return done; }));
    // A count and not zero, since the event emitted before dispose may have been delivered.
    const std::size_t deliveredBeforeClose = heard.size();
    core->events.emit(MenuChanged{});
    // Queued on the loop behind any delivery of that event.
    bool passed = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { passed = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(test::runUntil([&] { return passed; }));
    EXPECT_EQ(heard.size(), deliveredBeforeClose);
    // The subscription is dropped while the core that owns the bus still exists.
    listening = {};
    core.reset();
    test::runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(uncaught.empty()) << uncaught.front().toStdString();
}

} // namespace
} // namespace ostrel
