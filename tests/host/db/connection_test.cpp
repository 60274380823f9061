#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"

#include <gtest/gtest.h>

#include <string>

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
    db.execute("CREATE TABLE t (x INTEGER);\n  ");
    db.execute("INSERT INTO t (x) VALUES (1);");

    for (const std::string sql : {"INSERT INTO t (x) VALUES (2); DROP TABLE t",
                                  "INSERT INTO t (x) VALUES (2);\nINSERT INTO t (x) VALUES (3);"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(db.execute(sql), SqlError);
    }
    EXPECT_THROW(db.query("SELECT x FROM t; DELETE FROM t", {}, [](const ResultRow&) {}), SqlError);
    EXPECT_EQ(rowsIn(db), 1);
}

} // namespace
} // namespace ostrel
