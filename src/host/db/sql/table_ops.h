#pragma once

#include "host/db/sql/column_map.h"
#include "host/db/sql/companion.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/table.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {

// The writes and reads of the typed layer. Every write runs the table's integrity check
// first and reports its table as changed; `where` and `clause` are the program's own SQL
// with `?` parameters, bound from `args`.

namespace detail {
using Describe = std::function<QString()>;
std::int64_t insertInto(Connection& db, const TableInfo& table, ColumnMap write, const Describe& describe);
void upsertInto(Connection& db, const TableInfo& table, ColumnMap write, const Describe& describe);
std::int64_t updateIn(Connection& db, const TableInfo& table, ColumnMap write, std::string_view where,
                      const SqlArgs& args, const Describe& describe);
std::int64_t deleteFrom(Connection& db, const TableInfo& table, std::string_view where, const SqlArgs& args);
} // namespace detail

// Inserts the present slots (DEFAULT VALUES when none is); gives the new row's number.
template <typename Row>
std::int64_t insertRow(Connection& db, const Companion<Row>& values)
{
    return detail::insertInto(db, tableOf<Row>(), values.columnMap(), [&] { return values.toString(); });
}

// Inserts, or on a conflict on the primary key sets the value set's columns again.
template <typename Row>
void insertOrUpdate(Connection& db, const Companion<Row>& values)
{
    detail::upsertInto(db, tableOf<Row>(), values.columnMap(), [&] { return values.toString(); });
}

// Sets the present slots on the rows that `where` selects (every row when it is empty);
// gives the number of rows changed. A value set with no present slot writes nothing.
template <typename Row>
std::int64_t updateRows(Connection& db, const Companion<Row>& values, std::string_view where = {},
                        const SqlArgs& args = {})
{
    return detail::updateIn(db, tableOf<Row>(), values.columnMap(), where, args, [&] { return values.toString(); });
}

template <typename Row>
std::int64_t updateRows(Connection& db, const CustomValues<Row>& values, std::string_view where = {},
                        const SqlArgs& args = {})
{
    return detail::updateIn(db, tableOf<Row>(), values.columnMap(), where, args, [&] { return values.toString(); });
}

// Deletes the rows that `where` selects; gives their number.
template <typename Row>
std::int64_t deleteRows(Connection& db, std::string_view where = {}, const SqlArgs& args = {})
{
    return detail::deleteFrom(db, tableOf<Row>(), where, args);
}

// One above the largest value of the column over all rows; 0 for an empty table. Throws
// std::invalid_argument unless the column is one of the table's own.
[[nodiscard]] std::int64_t nextSortValue(Connection& db, const TableInfo& table, const std::string& column);

namespace detail {
std::string selectSql(const TableInfo& table, std::string_view clause);
// The key of the row a result holds, for naming a row that does not read.
std::string rowKey(const TableInfo& table, const ResultRow& result);
} // namespace detail

// The row as its table's reader reads it; one that does not read gives none, and the
// connection reports it once.
template <typename Row>
[[nodiscard]] std::optional<Row> readRow(Connection& db, const ResultRow& result)
{
    const auto& table = tableOf<Row>();
    try {
        return table.map(result);
    } catch (const std::exception& e) {
        db.leaveOut(table.name(), detail::rowKey(table, result), e.what());
        return std::nullopt;
    }
}

// SELECT the table's columns FROM the table, then `clause` ("WHERE ... ORDER BY ..."). A row
// that does not read is left out of the list: one damaged row never costs the others.
template <typename Row>
std::vector<Row> selectRows(Connection& db, std::string_view clause = {}, const SqlArgs& args = {})
{
    std::vector<Row> rows;
    db.query(detail::selectSql(tableOf<Row>(), clause), args, [&](const ResultRow& result) {
        if (auto row = readRow<Row>(db, result))
            rows.push_back(std::move(*row));
    });
    return rows;
}

// The one row `where` selects, or none; a row that does not read throws RowReadError, as a
// change made on it could not be made as asked.
template <typename Row>
[[nodiscard]] std::optional<Row> rowWhere(Connection& db, std::string_view where, const SqlArgs& args)
{
    std::optional<Row> found;
    db.query(detail::selectSql(tableOf<Row>(), std::string(where).append(" LIMIT 1")), args,
             [&](const ResultRow& result) { found = tableOf<Row>().map(result); });
    return found;
}

// The row with this id, or none.
template <typename Row>
[[nodiscard]] std::optional<Row> rowWithId(Connection& db, std::int64_t id)
{
    return rowWhere<Row>(db, "WHERE id = ?", {id});
}

} // namespace ostrel
