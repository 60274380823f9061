// Reading the rows the program loads at start as the program itself reads them.
#include "host/db/row_check.h"

#include "host/db/database.h"
#include "host/db/schema_version.h"
#include "host/db/sql/sql_value.h"
#include "host/db/tables/schema.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ostrel {
namespace {

constexpr std::array<std::string_view, 10> kLoaded{"settings", "categories", "items", "modifier_groups", "modifier_options",
                                                   "item_modifier_groups", "floors", "dining_tables", "floor_zones", "staff"};

[[nodiscard]] bool hasTable(Connection& db, const std::string& table)
{
    bool found = false;
    db.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table}, [&](const ResultRow&) { found = true; });
    return found;
}

} // namespace

bool loadedAtStart(const std::string& table)
{
    return std::find(kLoaded.begin(), kLoaded.end(), table) != kLoaded.end();
}

std::vector<std::int64_t> unreadableRows(Connection& db, const std::string& table)
{
    std::vector<std::int64_t> unreadable;
    db.query("SELECT rowid AS salvage_rowid, * FROM " + quoteName(table), {}, [&](const ResultRow& row) {
        try {
            readSchemaRow(table, row);
        } catch (const std::exception&) {
            unreadable.push_back(row.integer(0));
        }
    });
    return unreadable;
}

bool loadedRowsRead(Connection& db)
{
    if (storedVersion(db) != AppDatabase::kSchemaVersion)
        return true;
    for (const std::string_view name : kLoaded) {
        const std::string table(name);
        if (hasTable(db, table) && !unreadableRows(db, table).empty())
            return false;
    }
    return true;
}

} // namespace ostrel
