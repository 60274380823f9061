/*
 * Tests how backups are named, listed, made, pruned and swept, using real files in a temporary
 * folder. Most tests lay down empty files whose names carry a number and a time, run a start-up
 * backup or a sweep, and then look at what is left. That works because order and age are read from
 * the name first. Free disk space and the number to keep are passed in, so neither a full disk nor
 * a long history is needed. The last group copies a database that is open, through its
 * AppDatabase.
 */
#include "host/db/backup_files.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/sql_error.h"

#include <QRegularExpression>

#include "backup_fixture.h"
#include "support/file_size_limit.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using test::BackupTest;

constexpr qint64 kMiB = 1024 * 1024;

class BackupFilesTest : public BackupTest {
protected:
    // Taken once per test, so that all the times derived from it agree.
    const QDateTime now = QDateTime::currentDateTime();
    // Noon leaves room on both sides: the tests add seconds or hours to it without leaving the
    // day.
    const QDateTime yesterdayNoon = QDateTime(now.date().addDays(-1), QTime(12, 0));

    // Files 1..count, numbered oldest first, made at `madeAt(i)`.
    template <typename MadeAt>
    void addBackups(int count, MadeAt madeAt)
    {
        // The number goes up with i, so madeAt should give later times for larger i; otherwise
        // number and time would disagree about which is newest.
        for (int i = 1; i <= count; ++i)
            touch(backupPath(i, madeAt(i)));
    }
    void startupBackup(std::optional<qint64> free = std::nullopt, int keep = kBackupsKept)
    {
        // makeDatabase empties and refills its table, so this can run repeatedly over the same
        // live file. An empty free stands for a disk whose free space is unknown.
        makeDatabase(live, 3);
        test::runTask(backupDatabase({data, [free](const QString&) { return free; }, keep}));
    }
    [[nodiscard]] QStringList backupNumbers() const
    {
        // "menu_host-s" is 11 characters long, so "menu_host-s000041-" gives "000041". This holds
        // for numbers of six digits. The order is that of the list, newest first.
        QStringList numbers;
        for (const QString& name : backupNames())
            numbers.append(name.mid(11, 6));
        return numbers;
    }
};

TEST_F(BackupFilesTest, NamesAreNumberedFromOneAndCarryTheLocalTime)
{
    QTemporaryDir empty;
    const QRegularExpression first(QStringLiteral(
        R"(/menu_host-s000001-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-before-restore\.sqlite$)"));
    EXPECT_TRUE(first.match(nextBackupName(empty.filePath("missing"), "-before-restore")).hasMatch());

    // The list runs newest first by number; a name without one comes last.
    for (const QString& path : {backupPath(999999, yesterdayNoon), inBackups("by hand.sqlite")}) {
        touch(path);
        // Both files get the same time, so only the number can decide which comes first.
        setModified(path, yesterdayNoon);
    }
    // Six digits are the least width, not a limit: 999999 is followed by 1000000.
    EXPECT_TRUE(QFileInfo(nextBackupName(folder)).fileName().startsWith("menu_host-s1000000-"));
    EXPECT_EQ(backupNames().last(), "by hand.sqlite") << "a name without a number counts as number 0";
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(/menu_host-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-damaged\.sqlite\.bad$)"))
            .match(damagedCopyName(folder))
            .hasMatch());
}

TEST_F(BackupFilesTest, ANumberOutOfRangeCountsAsNoNumberAndCountingGoesOnFromTheLargestInRange)
{
    // These have 19, 9, 24 and 10 digits. Each counts as no number, whether or not it would fit a
    // 64-bit integer.
    const QStringList foreign{"menu_host-s9223372036854775807-2025-03-10T09-30-00.sqlite",
                              "menu_host-s999999999-2030-01-01T00-00-00.sqlite",
                              "menu_host-s99999999999999999999999-2025-03-10T09-30-00.sqlite",
                              "menu_host-s1000000000-2025-03-10T09-30-00.sqlite"};
    for (const QString& name : foreign)
        touch(inBackups(name));
    // The one number in range, so it heads the list and the next name is 42 despite the larger
    // digits beside it.
    touch(backupPath(41, yesterdayNoon));
    EXPECT_EQ(backupNames().first(), QFileInfo(backupPath(41, yesterdayNoon)).fileName());
    EXPECT_TRUE(QFileInfo(nextBackupName(folder)).fileName().startsWith("menu_host-s000042-"));

    // A backup really made must get the same number and come first, or it would be taken for an
    // old one.
    startupBackup();
    EXPECT_TRUE(backupNames().first().startsWith("menu_host-s000042-")) << backupNames().join(", ").toStdString();
}

TEST_F(BackupFilesTest, ANumberPutAtTheTopByHandIsPassedOverOnceReached)
{
    touch(backupPath(123, yesterdayNoon));
    touch(inBackups("menu_host-s99999998-2025-03-10T09-30-00.sqlite"));
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        // The first name follows 99999998. With 99999999 then taken there is no room above it, so
        // counting returns to the real series: 123 gives 124, then 125.
        const QString next = nextBackupName(folder);
        // The name has an underscore in "menu_host", so the part between the first two dashes is
        // the number with its s.
        made.append(QFileInfo(next).fileName().section(u'-', 1, 1));
        touch(next);
    }
    EXPECT_EQ(made, (QStringList{"s99999999", "s000124", "s000125"}));
}

TEST_F(BackupFilesTest, AStartupBackupCarriesTheTimeItWasMadeNotTheDatabasesLastChange)
{
    // Last changed at 23:00 and backed up at 23:30; started this morning.
    const QDateTime lastChange = yesterdayNoon.addSecs(11 * 3600);
    makeDatabase(live, 3);
    // Set after the database is written, since writing would move the time to now.
    setModified(live, lastChange);
    const QString hourly = backupPath(1, lastChange.addSecs(1800));
    touch(hourly);
    setModified(hourly, lastChange.addSecs(1800));
    // Names hold whole seconds: a backup made at 10:00:00.9 reads as 10:00:00 and would seem to
    // come before a start taken at 10:00:00.5. Two seconds of slack cover that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    test::runTask(backupDatabase({data, [](const QString&) { return std::nullopt; }}));

    const QFileInfoList made = listBackups(data);
    ASSERT_EQ(made.size(), 2);
    EXPECT_TRUE(made[0].fileName().startsWith("menu_host-s000002-")) << "the newest first";
    // Both the file's own time and the one in its name must be that of the backup, not 23:00, when
    // the database last changed.
    EXPECT_GE(made[0].lastModified(), before);
    EXPECT_GE(backupMadeAt(made[0]), before);
    EXPECT_EQ(rowsIn(made[0].filePath()), 3);
}

TEST_F(BackupFilesTest, MadeTimeComesFromTheNameWithFieldsCarriedOverElseFromTheFile)
{
    struct Case {
        const char* name;
        QDateTime expected;
    };
    // Fields past their range carry over: month 13 of 2024 is January 2025, and second 60 at 23:59
    // on 28 February 2024 is midnight of the 29th, a leap day.
    const Case cases[] = {
        {"menu_host-s000007-2024-05-01T14-03-22.sqlite", QDateTime(QDate(2024, 5, 1), QTime(14, 3, 22))},
        {"menu_host-2024-13-01T00-00-00-damaged.sqlite.bad", QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
        {"x-2024-02-28T23-59-60.sqlite", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
    };
    // None of these files exists, so the time can only come from the name.
    for (const Case& c : cases)
        EXPECT_EQ(backupMadeAt(QFileInfo(inBackups(c.name))), c.expected) << c.name;

    const QString byHand = inBackups("copy.sqlite");
    touch(byHand);
    const QDateTime modified = QDateTime(QDate(2023, 3, 4), QTime(5, 6, 7));
    setModified(byHand, modified);
    EXPECT_EQ(backupMadeAt(QFileInfo(byHand)), modified);
}

TEST_F(BackupFilesTest, PruningKeepsNewestRecentDaysAndOnePerDay)
{
    struct Case {
        const char* name;
        int count;
        std::function<QDateTime(int)> madeAt;
        int keep;
        qsizetype kept; // the start-up backup included
    };
    // Midnight of yesterday, so that 40 steps of a minute end at 00:40 and all fall on one day.
    const QDateTime start = QDateTime(now.date().addDays(-1), QTime(0, 0));
    // Each case meets another limit. The 40 of yesterday all stay beside the new one; of 51 daily
    // ones 30 stay; a single day is cut to 200; and a keep of 5 leaves 5 in all.
    const Case cases[] = {
        {"40 in one day", 40, [&](int i) { return start.addSecs(i * 60); }, kBackupsKept, 41},
        {"one a day for 50 days", 50, [&](int i) { return yesterdayNoon.addDays(i - 50); }, kBackupsKept, 30},
        {"250 of today", 250, [&](int i) { return QDateTime(now.date(), QTime(0, 0)).addSecs(i); }, kBackupsKept,
         200},
        // today's one, 10 and 10 of the two days before, the newest 30 reach 9 into the third
        // day, then the newest of each day up to the 30th day that has backups
        {"ten a day for 40 days", 400, [&](int i) { return yesterdayNoon.addDays((i - 1) / 10 - 39).addSecs(i); },
         kBackupsKept, 30 + 26},
        {"a smaller keep", 20, [&](int i) { return start.addSecs(i); }, 5, 5},
    };
    for (const Case& c : cases) {
        // The folder is emptied for each case, as numbers left from the one before would change
        // both the count and the next number.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        addBackups(c.count, c.madeAt);
        startupBackup(std::nullopt, c.keep);
        const QStringList numbers = backupNumbers();
        EXPECT_EQ(numbers.size(), c.kept) << c.name;
        // The backup just made has the highest number, count + 1, and must never be the one
        // pruned.
        EXPECT_EQ(numbers.first().toInt(), c.count + 1) << c.name;
    }
}

TEST_F(BackupFilesTest, PruningDeletesABackupWithItsJournal)
{
    addBackups(40, [&](int i) { return yesterdayNoon.addDays(i - 40); });
    // The path has to repeat what addBackups computed: i = 1 gives 1 - 40, or 39 days before
    // yesterday. That backup is old enough to be pruned, while number 40, of yesterday, stays.
    touch(backupPath(1, yesterdayNoon.addDays(-39)) + "-journal");
    touch(backupPath(40, yesterdayNoon) + "-journal");
    startupBackup();
    EXPECT_FALSE(exists(backupPath(1, yesterdayNoon.addDays(-39)) + "-journal"));
    EXPECT_TRUE(exists(backupPath(40, yesterdayNoon) + "-journal"));
}

TEST_F(BackupFilesTest, LowDiskPrunesToTenThenRefusesWhenThatIsNotEnough)
{
    addBackups(20, [&](int i) { return yesterdayNoon.addSecs(i); });
    int asked = 0;
    // The first question is answered with too little space, the second with enough, as if pruning
    // had freed it. The 20 backups are cut to 10 and the new one makes 11.
    auto freeAfterPrune = [&](const QString&) -> std::optional<qint64> { return ++asked == 1 ? 400 * kMiB : 600 * kMiB; };
    makeDatabase(live, 3);
    test::runTask(backupDatabase({data, freeAfterPrune, kBackupsKept}));
    EXPECT_EQ(backupNames().size(), 11);

    try {
        // Here pruning does not help, so the backup is refused. The older files it removed are
        // gone all the same: 11 become 10.
        test::runTask(backupDatabase({data, [](const QString&) { return std::optional<qint64>(400 * kMiB); }}));
        FAIL() << "no refusal";
    } catch (const RefusedAction& e) {
        EXPECT_STREQ(e.what(), kDiskFullText);
    }
    EXPECT_EQ(backupNames().size(), 10);
}

TEST_F(BackupFilesTest, UnknownFreeSpaceMakesTheBackupWithoutPruning)
{
    addBackups(20, [&](int i) { return yesterdayNoon.addSecs(i); });
    // Unknown is not treated as zero: all 20 stay and the new one makes 21.
    startupBackup(std::nullopt);
    EXPECT_EQ(backupNames().size(), 21);
}

TEST_F(BackupFilesTest, StartupBackupSettlesAHotJournalFirstAndSkipsAMissingFile)
{
    // There is no live file yet, so this has nothing to copy and must end without an error.
    test::runTask(backupDatabase({data}));
    EXPECT_TRUE(backupNames().isEmpty());

    makeWithHotJournal(live);
    test::runTask(backupDatabase({data}));
    const QFileInfoList made = listBackups(data);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made[0].fileName().startsWith("menu_host-s000001-"));
    // The main file holds half-written changes, and its journal the committed pages. Only a copy
    // made after SQLite has rolled back shows 50 rows; a torn one gives -1.
    EXPECT_EQ(rowsIn(made[0].filePath()), kHotJournalRows);
    EXPECT_FALSE(exists(live + "-journal"));
    EXPECT_EQ(filesInBackups().filter(".part").size(), 0);
}

TEST_F(BackupFilesTest, StartupBackupFoldsInALogLeftByAKillOrRefusesWhileAnotherProgramReads)
{
    makeWithCommittedLog(live, 40, 10);
    {
        Connection reader(live);
        reader.execute("BEGIN");
        // BEGIN alone takes no lock in SQLite; the first read opens the snapshot that keeps the
        // log from being folded in completely.
        reader.query("SELECT COUNT(*) FROM t", {}, [](const ResultRow&) {});
        EXPECT_THROW(test::runTask(backupDatabase({data})), SqlError);
        EXPECT_TRUE(backupNames().isEmpty()) << "no copy of the main file without its log";
        reader.execute("COMMIT");
    }
    // Made again because closing the reader, the last connection, may itself fold the log in and
    // leave nothing to test.
    makeWithCommittedLog(live, 40, 10);
    test::runTask(backupDatabase({data}));
    const QFileInfoList made = listBackups(data);
    ASSERT_EQ(made.size(), 1);
    // Without its log the main file must still give 40 + 10 rows, which proves that they were
    // moved into it and not just read through the log.
    QFile::remove(live + "-wal");
    EXPECT_EQ(rowsIn(live), 50) << "folded into the main file";
    EXPECT_EQ(rowsIn(made[0].filePath()), 50);
}

TEST_F(BackupFilesTest, DamagedCopiesKeepTheNewestThreeOfThirtyDays)
{
    const auto damaged = [&](const QDateTime& when) {
        return inBackups("menu_host-" + stampOf(when) + "-damaged.sqlite.bad");
    };
    QStringList today;
    for (int i = 0; i < 5; ++i) {
        // One second apart, with i = 0 the newest, so 0 to 2 are to stay and 3 and 4 to go, each
        // along with its companion files.
        today.append(damaged(now.addSecs(-i)));
        touch(today.last());
        for (const QString& companion : companionsOf(today.last()))
            touch(companion);
    }
    sweepLeftovers(data);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(exists(today[i]), i < 3) << i;
        for (const QString& companion : companionsOf(today[i]))
            EXPECT_EQ(exists(companion), i < 3) << companion.toStdString();
    }

    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // The only copy in the folder, so it is within the newest three and can go only because of its
    // age.
    touch(damaged(now.addDays(-31)));
    sweepLeftovers(data);
    EXPECT_TRUE(filesInBackups().isEmpty());
}

TEST_F(BackupFilesTest, SweepRemovesInterruptedWorkAndOrphanedJournalsOnly)
{
    const QString kept = backupPath(1, yesterdayNoon);
    // This backup is never created, which makes its journal an orphan. The journal of kept has its
    // backup beside it and has to stay.
    const QString gone = backupPath(2, yesterdayNoon);
    const QStringList stays = {kept, kept + "-journal", live, data + "/restore-pending.txt", data + "/recovered.json",
                               inBackups("notes.txt")};
    const QStringList swept = {live + ".part",        live + ".part-journal",      live + ".part-wal",
                               live + ".part-shm",    inBackups("anything.part"), gone + "-journal",
                               nextBackupName(folder) + ".part", nextBackupName(folder) + ".part-journal"};
    for (const QString& file : stays + swept)
        touch(file);
    // A folder whose name ends like a work file: the sweep may delete only files.
    QDir().mkpath(inBackups("sub.part"));

    sweepLeftovers(data);
    for (const QString& file : stays)
        EXPECT_TRUE(exists(file)) << file.toStdString();
    for (const QString& file : swept)
        EXPECT_FALSE(exists(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo(inBackups("sub.part")).isDir());
}

// Adds an open database on the live path. The base class is built first, so the folder and the
// path exist before db is initialised.
class LiveBackupTest : public BackupFilesTest {
protected:
    // Closes the database while the temporary folder still exists; the folder belongs to the base
    // class and goes after db.
    void TearDown() override { test::runTask(db.close()); }
    AppDatabase db{live};
};

TEST_F(LiveBackupTest, CopiesTheOpenDatabaseWhileItIsInUse)
{
    test::runTask(db.run([](Connection& c) { c.execute("CREATE TABLE t (x INTEGER)"); }));
    test::runTask(db.run([](Connection& c) { c.execute("INSERT INTO t (x) VALUES (1), (2)"); }));
    const QString first = test::runTask(backupLive(db, data));
    const QString second = test::runTask(backupLive(db, data));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith("menu_host-s000001-"));
    EXPECT_TRUE(QFileInfo(second).fileName().startsWith("menu_host-s000002-"));
    EXPECT_EQ(rowsIn(second), 2);
    // Exactly the two backups, with no journal, log or work file beside them.
    EXPECT_EQ(filesInBackups().size(), 2);
    // The live file stays in write-ahead mode while its copies are switched to a rollback journal,
    // so a copy needs no log beside it.
    EXPECT_EQ(logModeOf(live), 2);
    EXPECT_EQ(logModeOf(second), 1) << "a backup is one file";
}

TEST_F(LiveBackupTest, AWriteThatStopsPartWayLeavesNeitherTheWorkFileNorItsJournal)
{
    test::runTask(db.run([](Connection& c) {
        // Enough pages that SQLite opens a journal beside the work file before the write stops.
        c.execute("CREATE TABLE t (x BLOB)");
        c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO t (x) SELECT zeroblob(1000) FROM n");
    }));
    {
        // The table takes about 3 MB, 3000 rows of 1000 bytes, so a limit of 100,000 bytes stops
        // the copy long before its end.
        const test::FileSizeLimit limit(100'000);
        EXPECT_THROW(test::runTask(backupLive(db, data)), SqlError);
    }
    EXPECT_TRUE(filesInBackups().isEmpty());
}

TEST_F(LiveBackupTest, AFailedBackupLeavesNoWorkFileAndNoBackup)
{
    test::runTask(db.run([](Connection& c) { c.execute("CREATE TABLE t (x INTEGER)"); }));
    // The rename into place fails: the name is taken by a folder that is not empty.
    for (int s = 0; s < 5; ++s) {
        // The name holds the second at which the backup is made. Five folders cover the seconds
        // that may pass between the fixture's now and the call.
        const QString blocker = backupPath(1, now.addSecs(s));
        QDir().mkpath(blocker);
        touch(blocker + "/inside");
    }
    EXPECT_THROW(test::runTask(backupLive(db, data)), std::filesystem::filesystem_error);
    // Only files are listed, so the blocking folders do not count and anything found here would be
    // left over from the failed backup.
    EXPECT_TRUE(filesInBackups().isEmpty());
}

} // namespace
} // namespace ostrel
