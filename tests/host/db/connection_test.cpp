/*
 * Exercises the SQLite connection wrapper on in-memory databases: one statement per text,
 * statements reused while they are still stepping, and a transaction that SQLite ends by itself.
 * Most checks go through two helpers, one that counts the rows of table t and one that collects
 * its values and calls back for each row. That callback lets a test run more SQL on the same
 * connection in the middle of a query.
 */
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ostrel {
namespace {

std::int64_t rowsIn(Connection& db)
{
    std::int64_t n = 0;
    db.query("SELECT COUNT(*) FROM t", {}, [&](const ResultRow& r) { n = r.integer(0); });
    return n;
}

TEST(Connection, OneStatementPerTextAndNothingRunsWhenThereIsMore)
{
    Connection db(QStringLiteral(":memory:"));
    // White space after the closing semicolon does not count as a second statement.
    db.execute("CREATE TABLE t (x INTEGER);\n  ");
    db.execute("INSERT INTO t (x) VALUES (1);");

    for (const std::string sql : {"INSERT INTO t (x) VALUES (2); DROP TABLE t",
                                  "INSERT INTO t (x) VALUES (2);\nINSERT INTO t (x) VALUES (3);"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(db.execute(sql), SqlError);
    }
    EXPECT_THROW(db.query("SELECT x FROM t; DELETE FROM t", {}, [](const ResultRow&) {}), SqlError);
    // Still the one row from the set-up: not even the valid first statement of a refused text was
    // run.
    EXPECT_EQ(rowsIn(db), 1);
}

std::vector<std::int64_t> valuesFrom(Connection& db, std::int64_t least, const std::function<void(std::int64_t)>& onValue)
{
    std::vector<std::int64_t> out;
    // The text is the same for any lower bound, so a nested call asks for the very statement that
    // the outer call is still stepping.
    db.query("SELECT x FROM t WHERE x >= ? ORDER BY x", {SqlValue(least)}, [&](const ResultRow& r) {
        out.push_back(r.integer(0));
        onValue(out.back());
    });
    return out;
}

class ConnectionTest : public ::testing::Test {
protected:
    Connection db{QStringLiteral(":memory:")};
    void SetUp() override
    {
        db.execute("CREATE TABLE t (x INTEGER UNIQUE)");
        db.execute("INSERT INTO t (x) VALUES (1), (2), (3)");
    }
};

TEST_F(ConnectionTest, AQueryRunAgainFromItsOwnRowCallbackLeavesTheOuterRunWhole)
{
    std::vector<std::size_t> innerCounts;
    const auto outer = valuesFrom(db, 1, [&](std::int64_t x) { innerCounts.push_back(valuesFrom(db, x, [](std::int64_t) {}).size()); });
    EXPECT_EQ(outer, (std::vector<std::int64_t>{1, 2, 3}));
    // From 1 the inner run sees 1, 2 and 3, from 2 it sees two values and from 3 just one.
    EXPECT_EQ(innerCounts, (std::vector<std::size_t>{3, 2, 1}));
    EXPECT_EQ(valuesFrom(db, 2, [](std::int64_t) {}), (std::vector<std::int64_t>{2, 3}));
}

TEST_F(ConnectionTest, AStatementInUseSurvivesTheCacheAtItsLimit)
{
    // More distinct texts than the cache keeps, run while the outer query is stepping.
    const auto outer = valuesFrom(db, 1, [&](std::int64_t x) {
        // One burst, at the first row, is enough: the outer query still has two rows to step
        // through afterwards.
        if (x != 1)
            return;
        for (int i = 0; i < 600; ++i)
            db.execute("SELECT " + std::to_string(i));
    });
    EXPECT_EQ(outer, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(rowsIn(db), 3);
}

TEST_F(ConnectionTest, ATransactionSqliteEndedItselfIsLeftBehindWhole)
{
    std::vector<TableNames> reports;
    db.setChangeListener([&](const TableNames& tables) { reports.push_back(tables); });
    // OR ROLLBACK makes SQLite end the whole transaction when the key is taken.
    EXPECT_THROW(db.transaction([&] {
        db.execute("INSERT INTO t (x) VALUES (4)");
        // A plain execute reports nothing, so the test names the changed table itself.
        db.noteChanged("t");
        db.transaction([&] { db.execute("INSERT OR ROLLBACK INTO t (x) VALUES (1)"); });
    }),
                 SqlError);
    // The value 4 from the outer transaction is gone as well, because SQLite dropped everything
    // and not just the inner part.
    EXPECT_EQ(rowsIn(db), 3);
    EXPECT_TRUE(reports.empty());

    db.execute("INSERT INTO t (x) VALUES (5)");
    db.noteChanged("t");
    EXPECT_EQ(reports, std::vector<TableNames>{{"t"}}) << "outside a transaction again: reported at once";
    db.transaction([&] { db.execute("INSERT INTO t (x) VALUES (6)"); });
    // The three first rows plus 5 and 6: a new transaction can begin and commit after the one that
    // SQLite ended.
    EXPECT_EQ(rowsIn(db), 5);
}

} // namespace
} // namespace ostrel
