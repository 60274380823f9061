/*
 * Adds the named columns to an existing table, taking each definition from the table's current
 * description. A column already present is skipped, so a repeated call changes nothing.
 */
#include "host/db/upgrades/add_column.h"

#include "host/db/sql/sql_value.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ostrel {
namespace {

[[nodiscard]] bool hasColumn(Connection& db, const TableInfo& table, std::string_view column)
{
    bool found = false;
    db.query("PRAGMA table_info(" + quoteName(table.name()) + ")", {},
             [&](const ResultRow& row) { found = found || row.utf8(row.positionOf("name")) == column; });
    return found;
}

// Turns the name's place in columnNames into the index for spec. An unknown name is a programming
// error and throws.
[[nodiscard]] const ColumnSpec& specOf(const TableInfo& table, std::string_view column)
{
    const auto& names = table.columnNames();
    const auto at = std::find(names.begin(), names.end(), column);
    if (at == names.end())
        throw std::logic_error(table.name() + " has no column " + std::string(column));
    return table.spec(static_cast<std::size_t>(at - names.begin()));
}

} // namespace

void addColumns(Connection& db, const TableInfo& table, std::initializer_list<std::string_view> columns)
{
    for (const auto column : columns) {
        // Looked up before the presence check, so a misspelled name throws before any ALTER TABLE
        // runs for it.
        const ColumnSpec& spec = specOf(table, column);
        if (!hasColumn(db, table, column))
            db.execute("ALTER TABLE " + quoteName(table.name()) + " ADD COLUMN " + spec.definition() + ";");
    }
}

} // namespace ostrel
