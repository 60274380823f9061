/*
 * Gives a database test its own in-memory database, built in the constructor, and short helpers
 * that insert the rows a test needs. Foreign keys are enforced, so parents go in first: addTable
 * returns the id that openVisit takes, and addOrder needs both ids. Visits and orders get the
 * fixed time noon, not the clock's.
 */
#pragma once

#include "host/db/sql/connection.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/schema.h"
#include "host/db/tables/visit_tables.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace ostrel::test {

// A new in-memory database with every table and index, foreign keys on.
class DbTest : public ::testing::Test {
protected:
    DbTest() : db(QStringLiteral(":memory:"))
    {
        db.execute("PRAGMA foreign_keys = ON");
        createTables(db);
        createIndexes(db);
    }

    std::int64_t addTable(const QString& label = QStringLiteral("T1"))
    {
        return insertRow(db, DiningTablesCompanion().set<&DiningTableRow::label>(label));
    }
    std::int64_t openVisit(std::int64_t tableId)
    {
        return insertRow(db, VisitsCompanion().set<&Visit::tableId>(tableId).set<&Visit::openedAt>(noon));
    }
    void addOrder(const QString& id, std::int64_t visitId, std::int64_t tableId)
    {
        insertRow(db, OrdersCompanion()
                          .set<&OrderRow::id>(id)
                          .set<&OrderRow::visitId>(visitId)
                          .set<&OrderRow::tableId>(tableId)
                          .set<&OrderRow::createdAt>(noon));
    }
    [[nodiscard]] std::int64_t count(const char* table)
    {
        std::int64_t n = 0;
        // A bound parameter cannot stand for a table name, so it is joined in.
        db.query(std::string("SELECT COUNT(*) FROM ") + table, {}, [&](const ResultRow& r) { n = r.integer(0); });
        return n;
    }

    const QDateTime noon = QDateTime::fromSecsSinceEpoch(1767268800); // 2026-01-01 12:00 UTC
    Connection db;
};

} // namespace ostrel::test
