/*
 * Tests the application database from its first operation to its close, on real files. Many tests
 * first prepare a file by plain SQL, with a chosen schema version, then open it through the
 * asynchronous database object and look at what opening did to it. Nothing is opened until the
 * first operation, so a failure to open shows up there as an exception. The others cover floor
 * order, operations around a close, and change reports, which arrive through the event loop.
 */
#include "app_db_fixture.h"

#include "host/db/schema_version.h"
#include "host/db/sql/sql_error.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/texts/host_texts.h"

namespace ostrel {
namespace {

class AppDatabaseTest : public test::AppDbTest {
protected:
    // The staff language is shared by the whole process, so a test that changes it must not pass
    // the change on to the next one.
    void TearDown() override { setCurrentStaffLanguage(m_language); }

private:
    // Read while the fixture is being built, before the test body can change the language.
    const QString m_language = currentStaffLanguage();
};

TEST_F(AppDatabaseTest, NewFileIsCreatedAtTheFirstOperation)
{
    // Set before the first operation, because the first floor gets its name in the staff language
    // when the file is created.
    setCurrentStaffLanguage(QStringLiteral("de"));
    AppDatabase db(path);
    EXPECT_FALSE(QFileInfo::exists(path)) << "building the object does no input or output";
    EXPECT_EQ(scalar(db, "PRAGMA user_version"), 15);
    // SQLite adds sqlite_sequence by itself for AUTOINCREMENT keys, so it is left out of the
    // count.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"), 19);
    // Indexes that SQLite makes on its own for UNIQUE and PRIMARY KEY have no SQL text, so only
    // the declared ones are counted.
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"), 11);
    EXPECT_EQ(scalar(db, "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(scalar(db, "PRAGMA secure_delete"), 1);
    const auto floors = test::runTask(db.run([](Connection& c) { return selectRows<FloorRow>(c); }));
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0].name, QStringLiteral("Erdgeschoss"));
    EXPECT_EQ(floors[0].sort, 0);
}

TEST_F(AppDatabaseTest, CurrentFileOnlyGetsThePerOpenStatements)
{
    // The file claims the current version but lacks the usual tables. If opening still ran the
    // creation, the count below would be more than 1.
    prepare({"CREATE TABLE marker (x INTEGER)", "PRAGMA user_version = 15"});
    AppDatabase current(path);
    EXPECT_EQ(scalar(current, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 1);
    EXPECT_EQ(scalar(current, "PRAGMA foreign_keys"), 1);
}

TEST_F(AppDatabaseTest, CommitsGoToALogFlushedAtEachCommitAndFoldedInAtClose)
{
    AppDatabase db(path);
    // The value 2 is FULL, which syncs the log at each commit; in this journal mode NORMAL would
    // leave recent commits open to loss on a power cut.
    EXPECT_EQ(scalar(db, "PRAGMA synchronous"), 2);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM floors"), 1);
    EXPECT_TRUE(QFileInfo::exists(path + "-wal"));
    test::runTask(db.close());
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    // The journal mode is stored in the file itself, so it is still there after the close.
    EXPECT_EQ(rows("PRAGMA journal_mode"), Rows{"wal"});
}

TEST_F(AppDatabaseTest, NewerFileIsRefusedNamingItsVersionAndLeftAsItIs)
{
    // One above the version that a new file gets, so the smallest step that must be refused.
    prepare({"CREATE TABLE marker (x INTEGER)", "PRAGMA user_version = 16"});
    {
        AppDatabase newer(path);
        try {
            scalar(newer, "SELECT 1");
            FAIL() << "opened";
        } catch (const NewerSchemaError& e) {
            EXPECT_EQ(e.version(), 16);
            EXPECT_STREQ(e.what(), "This data was saved by a newer version of Ostrel (data version 16). "
                                   "Install that version again to open it.");
        }
    }
    // The block above has ended, so the refusing object is gone before the file is looked at
    // again.
    EXPECT_EQ(rows("PRAGMA user_version"), Rows{"16"});
    EXPECT_EQ(rows("SELECT name FROM sqlite_master"), Rows{"marker"});
}

TEST_F(AppDatabaseTest, VersionZeroFileWithTablesGainsTheMissingOnesAndKeepsItsFloor)
{
    prepare({"CREATE TABLE floors (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, sort INTEGER NOT NULL "
             "DEFAULT 0)",
             "INSERT INTO floors (name) VALUES ('Old')"});
    AppDatabase db(path);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence'"), 19);
    // The floor table already has a row, so no first floor is added beside it.
    EXPECT_EQ(rows("SELECT name FROM floors"), Rows{"Old"});
}

TEST_F(AppDatabaseTest, FailedCreationLeavesNothingAndTheRetryMakesOneFloor)
{
    // A table under an index's name makes the creation fail after every table was made.
    prepare({"CREATE TABLE visits_closed_at (x INTEGER)"});
    {
        AppDatabase db(path);
        EXPECT_THROW(scalar(db, "SELECT 1"), SqlError);
    }
    // The tables made before the failure were rolled back with it. Left in place, they would turn
    // the retry into a different case from a new file.
    EXPECT_EQ(rows("SELECT name FROM sqlite_master"), Rows{"visits_closed_at"});
    EXPECT_EQ(rows("PRAGMA user_version"), Rows{"0"});

    // With the clashing name gone, a new object starts the creation from the beginning, and the
    // single floor shows that nothing was left over from the first try.
    prepare({"DROP TABLE visits_closed_at"});
    AppDatabase db(path);
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM floors"), 1);
    EXPECT_EQ(scalar(db, "PRAGMA user_version"), 15);
}

TEST_F(AppDatabaseTest, FailedOpenFailsTheOperationAndKeepsTheVersion)
{
    // Claims an old version without having any tables, so the opening fails.
    prepare({"PRAGMA user_version = 3"});
    {
        AppDatabase db(path);
        EXPECT_THROW(scalar(db, "SELECT 1"), SqlError);
    }
    // Reads through a plain connection, since another database object would try the same failing
    // opening again.
    Connection c(path);
    std::int64_t version = 0;
    c.query("PRAGMA user_version", {}, [&](const ResultRow& r) { version = r.integer(0); });
    EXPECT_EQ(version, 3);
}

TEST_F(AppDatabaseTest, FirstFloorAndNextSort)
{
    AppDatabase db(path);
    test::runTask(db.run([](Connection& c) {
        c.execute("DELETE FROM floors");
        // Gives floor 1 sort 2 and floors 5 and 3 sort 0. The lowest sort is shared, so the lower
        // id, 3, is the first floor, and the next sort is 2 + 1 = 3.
        for (auto [sort, id] : {std::pair{2, 1}, {0, 5}, {0, 3}})
            c.execute("INSERT INTO floors (id, name, sort) VALUES (?, 'F', ?)", {SqlValue(id), SqlValue(sort)});
    }));
    EXPECT_EQ(test::runTask(db.ensureFirstFloor()), 3);
    EXPECT_EQ(test::runTask(db.nextSort(FloorRow::table(), "sort")), 3);

    test::runTask(db.run([](Connection& c) { c.execute("DELETE FROM floors"); }));
    // With no rows there is no highest value to add to, so counting starts at 0.
    EXPECT_EQ(test::runTask(db.nextSort(FloorRow::table(), "sort")), 0);
    const auto made = test::runTask(db.ensureFirstFloor());
    // The first call has to make a floor; the second finds it and returns the same id instead of
    // making another.
    EXPECT_EQ(test::runTask(db.ensureFirstFloor()), made);
    test::runTask(db.run([](Connection& c) { c.execute("UPDATE floors SET sort = -3"); }));
    // One above the highest value even below zero: -3 + 1 = -2, not 0.
    EXPECT_EQ(test::runTask(db.nextSort(FloorRow::table(), "sort")), -2);
    EXPECT_THROW(test::runTask(db.nextSort(FloorRow::table(), "name; DROP TABLE floors")), std::invalid_argument);
}

TEST_F(AppDatabaseTest, OperationsAfterCloseFailInsteadOfReopening)
{
    AppDatabase db(path);
    EXPECT_EQ(test::runTask(db.nextSort(FloorRow::table(), "sort")), 1);
    test::runTask(db.close());
    // With the file gone, a reopening would create it again and be seen by the last check.
    QFile::remove(path);
    EXPECT_THROW(test::runTask(db.nextSort(FloorRow::table(), "sort")), std::logic_error);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A service's read that is between two jobs when the file closes resumes once more; its owner may be
// destroyed as soon as the close ends, so that last resumption comes first.
TEST_F(AppDatabaseTest, CloseEndsAfterAReadBetweenTwoJobsHasResumedForTheLastTime)
{
    AppDatabase db(path);
    std::vector<std::string> steps;
    // The pointers are passed as parameters, which are copied into the coroutine's frame. Captures
    // would live in the lambda object, a temporary that is gone once this statement ends, while
    // the coroutine still runs.
    auto reading = [](AppDatabase* db, std::vector<std::string>* steps) -> QCoro::Task<> {
        auto finding = db->ensureFirstFloor();
        co_await finding;
        steps->push_back("first job");
        try {
            auto sorting = db->nextSort(FloorRow::table(), "sort");
            co_await sorting;
        } catch (const std::logic_error&) {
            steps->push_back("second job refused");
        }
    }(&db, &steps);
    // The first read is already under way when this asks for the close, so its second job comes
    // too late and is refused.
    test::runTask([](AppDatabase* db, std::vector<std::string>* steps) -> QCoro::Task<> {
        auto closing = db->close();
        co_await closing;
        steps->push_back("closed");
    }(&db, &steps));
    // The order is the point: "closed" must come after the read's last step, or the read could
    // resume on an owner already destroyed.
    EXPECT_EQ(steps, (std::vector<std::string>{"first job", "second job refused", "closed"}));
}

TEST_F(AppDatabaseTest, ChangesAreReportedOnTheLoopOncePerStatementOrTransaction)
{
    AppDatabase db(path);
    std::vector<TableNames> reports;
    auto sub = db.changes().listen([&](const TableNames& t) { reports.push_back(t); });
    test::runTask(db.run([](Connection& c) { insertRow(c, FloorsCompanion().set<&FloorRow::name>(QStringLiteral("A"))); }));
    test::runTask(db.transaction([](Connection& c) {
        insertRow(c, FloorsCompanion().set<&FloorRow::name>(QStringLiteral("B")));
        insertRow(c, FloorsCompanion().set<&FloorRow::name>(QStringLiteral("C")));
    }));
    // The insert is undone with its transaction, so it must add no third report.
    EXPECT_THROW(test::runTask(db.transaction([](Connection& c) {
        insertRow(c, FloorsCompanion().set<&FloorRow::name>(QStringLiteral("D")));
        throw std::runtime_error("undo");
    })),
                 std::runtime_error);
    // A report can arrive after its task has ended, so the test runs the loop until both are in.
    EXPECT_TRUE(test::runUntil([&] { return reports.size() >= 2; }));
    // Gives an unwanted third report the chance to arrive before the exact count is checked.
    test::processEvents();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], TableNames{"floors"});
    EXPECT_EQ(reports[1], TableNames{"floors"});
    EXPECT_EQ(scalar(db, "SELECT COUNT(*) FROM floors WHERE name = 'D'"), 0);
}

} // namespace
} // namespace ostrel
