/*
 * Builds and runs the statements behind the typed reads and writes. An insert or update first
 * passes checkWrite, then has its entries turned into SQL text and an argument list side by side,
 * and then goes to the connection. As the parameters are plain question marks, the order of the
 * arguments must match the order of the marks in the text. A table is noted as changed only after
 * its statement has run, so a refused or failed write is not reported.
 */
#include "host/db/sql/table_ops.h"

#include <algorithm>
#include <stdexcept>

namespace ostrel::detail {

namespace {

// Appends what an entry writes: a parameter for a bound value, the text of an expression;
// the values go to `args` in parameter order.
std::string written(ColumnMap::Entry& entry, SqlArgs& args)
{
    // The value is moved out, so an entry can be written only once; its column pointer stays
    // usable.
    if (auto* bound = std::get_if<SqlValue>(&entry.value)) {
        args.push_back(std::move(*bound));
        return "?";
    }
    auto& expression = std::get<SqlExpression>(entry.value);
    for (auto& arg : expression.args)
        args.push_back(std::move(arg));
    return expression.sql;
}

struct InsertStatement {
    std::string sql;
    SqlArgs args;
};

InsertStatement insertStatement(const TableInfo& table, ColumnMap& write)
{
    InsertStatement out;
    out.sql = "INSERT INTO " + quoteName(table.name());
    // SQL has no form for an empty column list, so a write with nothing in it needs its own
    // wording.
    if (write.entries.empty() && !write.rowid) {
        out.sql += " DEFAULT VALUES";
        return out;
    }
    std::string names;
    std::string values;
    const auto add = [&](std::string_view name, std::string value) {
        names += (names.empty() ? "" : ", ") + quoteName(name);
        values += (values.empty() ? "" : ", ") + value;
    };
    out.args.reserve(write.entries.size() + 1);
    for (auto& entry : write.entries)
        add(entry.column->name(), written(entry, out.args));
    // The row number goes last in the names, the values and the arguments alike.
    if (write.rowid) {
        add("rowid", "?");
        out.args.emplace_back(*write.rowid);
    }
    out.sql += " (" + names + ") VALUES (" + values + ")";
    return out;
}

} // namespace

std::string selectSql(const TableInfo& table, std::string_view clause)
{
    std::string sql = "SELECT " + table.selectList() + " FROM " + table.fromSql();
    if (!clause.empty())
        sql.append(" ").append(clause);
    return sql;
}

// Gives text such as "id 7", with several key columns parted by commas.
std::string rowKey(const TableInfo& table, const ResultRow& result)
{
    std::string key;
    for (const std::string& column : table.primaryKey())
        key += (key.empty() ? "" : ", ") + column + " " + utf8(result.text(result.positionOf(column)));
    return key.empty() ? "no key" : key;
}

std::int64_t insertInto(Connection& db, const TableInfo& table, ColumnMap write, const Describe& describe)
{
    table.checkWrite(write, true, describe);
    const InsertStatement insert = insertStatement(table, write);
    const WriteResult result = db.execute(insert.sql, insert.args);
    db.noteChanged(table.name());
    return result.lastInsertRowid;
}

// For the columns id and name of "floors" the text ends in ON CONFLICT ("id") DO UPDATE SET "id" =
// "excluded"."id", "name" = "excluded"."name". A row number in the write serves the insert only
// and is not set again on a conflict.
void upsertInto(Connection& db, const TableInfo& table, ColumnMap write, const Describe& describe)
{
    table.checkWrite(write, true, describe);
    std::vector<const ColumnSpec*> columns;
    for (const auto& entry : write.entries)
        columns.push_back(entry.column);
    InsertStatement insert = insertStatement(table, write);

    std::string key;
    for (const auto& column : table.primaryKey())
        key += (key.empty() ? "" : ", ") + quoteName(column);
    // SQLite calls the row that could not be inserted "excluded". Reading the values back from it
    // saves binding them a second time.
    const TableInfo excluded = table.aliased("excluded");
    std::string sets;
    for (const auto* column : columns)
        sets += (sets.empty() ? "" : ", ") + quoteName(column->name()) + " = " + excluded.qualified(*column);
    insert.sql += " ON CONFLICT (" + key + ") DO " + (sets.empty() ? std::string("NOTHING") : "UPDATE SET " + sets);
    db.execute(insert.sql, insert.args);
    db.noteChanged(table.name());
}

std::int64_t updateIn(Connection& db, const TableInfo& table, ColumnMap write, std::string_view where,
                      const SqlArgs& args, const Describe& describe)
{
    table.checkWrite(write, false, describe);
    // SET needs at least one assignment. A row number alone does not count, as updates ignore it.
    if (write.entries.empty())
        return 0;
    SqlArgs bound;
    std::string sets;
    for (auto& entry : write.entries)
        sets += (sets.empty() ? "" : ", ") + quoteName(entry.column->name()) + " = " + written(entry, bound);
    std::string sql = "UPDATE " + quoteName(table.name()) + " SET " + sets;
    if (!where.empty())
        sql.append(" WHERE ").append(where);
    // The SET marks come before those of WHERE: sort = 3 for the row with id 7 binds 3, then 7.
    bound.insert(bound.end(), args.begin(), args.end());
    const WriteResult result = db.execute(sql, bound);
    if (result.changes > 0)
        db.noteChanged(table.name());
    return result.changes;
}

// `where` comes without the word WHERE, unlike the clause of selectSql; when it is empty, every
// row goes.
std::int64_t deleteFrom(Connection& db, const TableInfo& table, std::string_view where, const SqlArgs& args)
{
    std::string sql = "DELETE FROM " + quoteName(table.name());
    if (!where.empty())
        sql.append(" WHERE ").append(where);
    const WriteResult result = db.execute(sql, args);
    if (result.changes > 0)
        db.noteChanged(table.name());
    return result.changes;
}

} // namespace ostrel::detail

namespace ostrel {

std::int64_t nextSortValue(Connection& db, const TableInfo& table, const std::string& column)
{
    const auto& names = table.columnNames();
    // The name is put into the SQL text below without doubling quotes, so it must first match one
    // of the table's columns.
    if (std::find(names.begin(), names.end(), column) == names.end())
        throw std::invalid_argument(table.name() + " has no column " + column);
    std::int64_t next = 0;
    const std::string sql = "SELECT MAX(\"" + column + "\") FROM \"" + table.name() + "\"";
    // MAX gives one row even for an empty table, holding NULL, which leaves `next` at 0. Values 0,
    // 1 and 4 give 5.
    db.query(sql, {}, [&](const ResultRow& row) {
        if (!row.isNull(0))
            next = row.integer(0) + 1;
    });
    return next;
}

} // namespace ostrel
