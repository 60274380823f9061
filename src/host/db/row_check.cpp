// Reading the rows the program loads as the program itself reads them.
#include "host/db/row_check.h"

#include "host/db/database.h"
#include "host/db/schema_version.h"
#include "host/db/sql/sql_value.h"
#include "host/db/tables/schema.h"

#include <algorithm>

namespace ostrel {
namespace {

[[nodiscard]] bool hasTable(Connection& db, const std::string& table)
{
    bool found = false;
    db.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table}, [&](const ResultRow&) { found = true; });
    return found;
}

} // namespace

// The name must match exactly, case included; salvage sets unreadable rows aside only in tables
// that pass here.
bool loadedAtStart(const std::string& table)
{
    const auto& tables = schemaTables();
    return std::any_of(tables.begin(), tables.end(), [&](const TableInfo* t) { return t->name() == table; });
}

std::vector<std::int64_t> unreadableRows(Connection& db, const std::string& table)
{
    std::vector<std::int64_t> unreadable;
    const auto read = schemaRowReader(table);
    // The row number comes first, so column 0 identifies the row whatever columns the table has.
    db.query("SELECT rowid AS salvage_rowid, * FROM " + quoteName(table), {}, [&](const ResultRow& row) {
        // Only the reader's exceptions are caught, row by row; an SQL error from the query itself
        // still reaches the caller.
        try {
            read(row);
        } catch (const std::exception&) {
            // Only noted here, so the caller can delete these rows once the query has ended.
            unreadable.push_back(row.integer(0));
        }
    });
    return unreadable;
}

bool loadedRowsRead(Connection& db)
{
    if (storedVersion(db) != AppDatabase::kSchemaVersion)
        return true;
    for (const TableInfo* info : schemaTables()) {
        // A missing table counts as readable; selecting from it would throw.
        if (hasTable(db, info->name()) && !unreadableRows(db, info->name()).empty())
            return false;
    }
    return true;
}

} // namespace ostrel
