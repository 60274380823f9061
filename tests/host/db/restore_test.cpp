/*
 * Tests a database restore in its two steps: requestRestore checks a file and notes its path in a
 * marker, and applyPendingRestore later reads that marker and puts a copy of the file in place of
 * the live database. The marker on disk links the two steps, so some tests write it by hand to
 * reach the second check without passing the first. Databases are built with known numbers of
 * rows, and the count found in the live file or in a kept copy shows which database ended up
 * there.
 */
#include "host/db/restore.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/database_health.h"
#include "host/db/database_swap.h"
#include "host/db/recovery.h"

#include "backup_fixture.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

// Each test starts with one healthy backup of 7 rows and nothing staged, so a live file that later
// counts 7 rows must have come from chosen. Tests that need a live database create it themselves.
class RestoreTest : public test::BackupTest {
protected:
    // Tests read and write this path directly, so it has to stay the one the restore code uses.
    const QString marker = data + "/restore-pending.txt";
    // Members are initialised in the order they are declared, and chosen is computed from day, so
    // day must come first.
    const QDateTime day = QDateTime(QDate(2025, 3, 10), QTime(9, 30));
    const QString chosen = backupPath(1, day);

    RestoreTest() { makeDatabase(chosen, 7); }

    RestoreResult apply() { return test::runTask(applyPendingRestore(data)); }
    void stage(const QString& file) { test::runTask(requestRestore(file, data)); }
    // Matches the copies a restore keeps of a healthy database it replaced; damaged ones are kept
    // under .sqlite.bad and do not match.
    [[nodiscard]] QStringList before() const { return filesInBackups().filter("-before-restore.sqlite"); }
    // Files SQLite opens without complaint that are no database of this host, or whose
    // restaurant settings cannot be read.
    [[nodiscard]] QStringList foreignFiles() const
    {
        // SQLite opens a file of zero bytes as a valid database without tables.
        const QString empty = dir.filePath("empty.sqlite");
        touch(empty);
        const QString foreign = dir.filePath("foreign.sqlite");
        Connection(foreign).execute("CREATE TABLE unrelated (x INTEGER)");
        Connection(foreign).execute("PRAGMA user_version = 99");
        const QString partial = dir.filePath("partial.sqlite");
        makeDatabase(partial, 1);
        // The version stays as makeDatabase set it, so the refusal has to come from the missing
        // table. A file marked as version 5 may lack the same table.
        Connection(partial).execute("DROP TABLE shifts");
        const QString unversioned = dir.filePath("unversioned.sqlite");
        makeDatabase(unversioned, 1);
        // The reverse case: the tables stay, but the version is 0, which is also what SQLite
        // reports when none was ever set.
        Connection(unversioned).execute("PRAGMA user_version = 0");
        // 1e400 follows the JSON grammar but exceeds the largest double, about 1.8e308.
        const QString huge = withRestaurant("huge.sqlite", R"({"name":1e400})");
        // The brackets balance, so the text is well-formed and only its depth of 20000 arrays is
        // extreme.
        const QString deep = withRestaurant("deep.sqlite", R"({"blockedWords":)" + QString(20000, u'[')
                                                               + QString(20000, u']') + u'}');
        return {empty, foreign, partial, unversioned, huge, deep};
    }
    [[nodiscard]] QString withRestaurant(const QString& name, const QString& value) const
    {
        const QString path = dir.filePath(name);
        makeDatabase(path, 1);
        Connection(path).execute("INSERT INTO settings (key, value) VALUES ('restaurant', ?)", {value.toStdString()});
        return path;
    }
};

TEST_F(RestoreTest, StagingReplacesTheChoiceAndADamagedBackupIsRefused)
{
    EXPECT_EQ(pendingRestore(data), std::nullopt);
    const QString other = backupPath(2, day);
    makeDatabase(other, 3);
    stage(chosen);
    stage(other);
    EXPECT_EQ(pendingRestore(data), other);

    const QString broken = backupPath(3, day);
    makeDatabase(broken, 30);
    damage(broken);
    try {
        stage(broken);
        // FAIL leaves the test at once; the loop over the foreign files uses ADD_FAILURE instead,
        // so the remaining files are still tried.
        FAIL() << "no refusal";
    } catch (const RefusedAction& e) {
        EXPECT_STREQ(e.what(), kDamagedBackupText);
    }
    EXPECT_EQ(pendingRestore(data), other);

    cancelRestore(data);
    EXPECT_EQ(pendingRestore(data), std::nullopt);
    EXPECT_EQ(apply(), RestoreResult::none);
}

TEST_F(RestoreTest, StagingRefusesWhatIsNoDatabaseOfThisHostAndTakesAnOlderVersion)
{
    // Staged first so that each refusal below can be seen to leave an earlier choice untouched.
    stage(chosen);
    for (const QString& file : foreignFiles()) {
        try {
            stage(file);
            ADD_FAILURE() << "staged " << file.toStdString();
        } catch (const RefusedAction& e) {
            EXPECT_STREQ(e.what(), kDamagedBackupText);
        }
        EXPECT_EQ(pendingRestore(data), chosen);
    }

    // Version 5 had neither shifts nor floors.
    const QString older = dir.filePath("older.sqlite");
    makeDatabase(older, 1);
    Connection(older).execute("DROP TABLE shifts");
    Connection(older).execute("DROP TABLE floors");
    Connection(older).execute("PRAGMA user_version = 5");
    Connection(older).execute(R"(INSERT INTO settings (key, value) VALUES ('restaurant', '{"name":"Steppe"}'))");
    stage(older);
    EXPECT_EQ(pendingRestore(data), older);
}

TEST_F(RestoreTest, AStagedFileThatBecameNoDatabaseOfThisHostFailsAndLeavesTheLiveFile)
{
    makeDatabase(live, 4);
    for (const QString& file : foreignFiles()) {
        // Written by hand because stage would refuse these files, and again for each file because
        // a failed apply removes the marker.
        touch(marker, file.toUtf8());
        EXPECT_EQ(apply(), RestoreResult::failed) << file.toStdString();
        EXPECT_FALSE(exists(marker));
        EXPECT_EQ(rowsIn(live), 4);
    }
    EXPECT_EQ(filesInBackups(), QStringList{QFileInfo(chosen).fileName()});
}

TEST_F(RestoreTest, AStagedBackupIsInPlaceAtTheNextOpen)
{
    QString backup;
    {
        AppDatabase db(live);
        test::runTask(db.run([](Connection& c) { c.execute("CREATE TABLE t (x INTEGER)"); }));
        test::runTask(db.run([](Connection& c) { c.execute("INSERT INTO t (x) VALUES (1), (2)"); }));
        backup = test::runTask(backupLive(db, data));
        // Added after the backup was taken, so the restored database must count 2 rows and the
        // kept copy of the replaced one 3.
        test::runTask(db.run([](Connection& c) { c.execute("INSERT INTO t (x) VALUES (3)"); }));
        stage(backup);
        test::runTask(db.close());
    }
    EXPECT_EQ(apply(), RestoreResult::applied);
    EXPECT_EQ(test::runTask(recoverIfDamaged(data)), std::nullopt) << "the damage check of the same start";

    AppDatabase reopened(live);
    const auto rows = test::runTask(reopened.run([](Connection& c) {
        std::int64_t n = 0;
        c.query("SELECT COUNT(*) FROM t", {}, [&](const ResultRow& r) { n = r.integer(0); });
        return n;
    }));
    EXPECT_EQ(rows, 2);
    test::runTask(reopened.close());
    EXPECT_TRUE(exists(backup)) << "the staged file is copied, never moved";
    ASSERT_EQ(before().size(), 1);
    EXPECT_EQ(rowsIn(inBackups(before()[0])), 3);
    EXPECT_FALSE(exists(marker));
}

TEST_F(RestoreTest, TheReplacedDatabaseIsKeptSettledOrAsADamagedCopy)
{
    makeWithHotJournal(live);
    stage(chosen);
    EXPECT_EQ(apply(), RestoreResult::applied);
    ASSERT_EQ(before().size(), 1);
    EXPECT_EQ(rowsIn(inBackups(before()[0])), kHotJournalRows) << "copied from the settled file";
    EXPECT_FALSE(exists(live + "-journal"));

    makeDatabase(live, 30);
    damage(live);
    // The length is given because the leading zero byte would otherwise end the string: 1 zero
    // byte plus 11 characters make 12. SQLite does not roll back a journal whose header starts
    // with zero, so these bytes must survive unchanged in the kept copy.
    const QByteArray coldJournal("\0older pages", 12);
    touch(live + "-journal", coldJournal);
    touch(marker, chosen.toUtf8() + "\r\n"); // a line break after the path is fine
    EXPECT_EQ(apply(), RestoreResult::applied);
    // Still the copy from the first half of the test, since the damaged file is not kept under
    // this name.
    EXPECT_EQ(before().size(), 1);
    const QStringList damaged = filesInBackups().filter(".sqlite.bad");
    ASSERT_EQ(damaged.size(), 2);
    EXPECT_EQ(damaged[1], damaged[0] + "-journal");
    QFile kept(inBackups(damaged[1]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), coldJournal);
    EXPECT_EQ(rowsIn(live), 7);
    EXPECT_FALSE(exists(live + "-journal"));
}

TEST_F(RestoreTest, ALogLeftByAKillIsInTheKeptCopy)
{
    makeWithCommittedLog(live, 40, 10);
    stage(chosen);
    EXPECT_EQ(apply(), RestoreResult::applied);
    ASSERT_EQ(before().size(), 1);
    // 40 plus 10 rows: a copy made without the log would fall short of 50.
    EXPECT_EQ(rowsIn(inBackups(before()[0])), 50);
    EXPECT_EQ(rowsIn(live), 7);
    EXPECT_FALSE(exists(live + "-wal"));
}

TEST_F(RestoreTest, TheWorkFileTakesItsSourcesLogAndNeverTheReplacedFilesLog)
{
    const QString source = dir.filePath("source.sqlite");
    makeWithCommittedLog(source, 20, 5);
    makeWithCommittedLog(live, 40, 10);
    putInPlace(prepareWorkFile(source, live), live);
    // 20 plus 5 rows, all from source; nothing of the 40 plus 10 in the replaced database may show
    // up.
    EXPECT_EQ(rowsIn(live), 25);
    EXPECT_TRUE(databaseIsHealthy(live));
    for (const char* leftover : {"-wal", "-shm", ".part", ".part-wal", ".part-shm"})
        EXPECT_FALSE(exists(live + leftover)) << leftover;
}

TEST_F(RestoreTest, WithoutALiveDatabaseTheStagedFileIsPutInPlaceAlone)
{
    stage(chosen);
    EXPECT_EQ(apply(), RestoreResult::applied);
    EXPECT_EQ(rowsIn(live), 7);
    EXPECT_EQ(filesInBackups(), QStringList{QFileInfo(chosen).fileName()});
}

TEST_F(RestoreTest, AMissingOrDamagedStagedFileFailsAndChangesNothing)
{
    makeDatabase(live, 4);
    stage(chosen);
    QFile::remove(chosen);
    EXPECT_EQ(apply(), RestoreResult::failed);
    EXPECT_FALSE(exists(marker));

    makeDatabase(chosen, 30);
    // The file has to be healthy at this point, because stage refuses a damaged one; the damage
    // comes afterwards so that apply is the step that finds it.
    stage(chosen);
    damage(chosen);
    EXPECT_EQ(apply(), RestoreResult::failed);
    EXPECT_FALSE(exists(marker));
    EXPECT_EQ(rowsIn(live), 4);
    EXPECT_EQ(filesInBackups(), QStringList{QFileInfo(chosen).fileName()});
}

} // namespace
} // namespace ostrel
