// Copying what can still be read out of a damaged database, row by row.
#include "host/db/salvage.h"

#include "core/json.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"
#include "platform/durable_files.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace ostrel {
namespace {

constexpr std::int64_t kFirstRowid = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLastRowid = std::numeric_limits<std::int64_t>::max();

[[nodiscard]] bool isDamageError(const SqlError& e)
{
    return e.primaryCode() == SQLITE_CORRUPT || e.primaryCode() == SQLITE_NOTADB;
}

struct SchemaEntry {
    std::string type;
    std::string name;
    std::string sql;
};

// Tables first, in the file's order, then what is built on them: indexes, triggers, views.
[[nodiscard]] std::vector<SchemaEntry> schemaOf(Connection& db)
{
    std::vector<SchemaEntry> entries;
    db.query("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY type <> 'table', rowid",
             {}, [&](const ResultRow& row) {
                 entries.push_back({std::string(row.utf8(0)), std::string(row.utf8(1)), std::string(row.utf8(2))});
             });
    return entries;
}

[[nodiscard]] std::int64_t pragmaValue(Connection& db, const std::string& pragma)
{
    std::int64_t value = 0;
    db.query("PRAGMA " + pragma, {}, [&](const ResultRow& row) { value = row.integer(0); });
    return value;
}

[[nodiscard]] std::vector<std::string> columnsOf(Connection& db, const std::string& table)
{
    std::vector<std::string> columns;
    db.query("SELECT name FROM pragma_table_info(?)", {table}, [&](const ResultRow& row) { columns.emplace_back(row.utf8(0)); });
    return columns;
}

// One table's rows from the damaged file into the new one, in rowid order.
class TableCopy {
public:
    TableCopy(Connection& from, Connection& to, const std::string& table) : m_from(from)
    {
        std::string names;
        std::string slots;
        for (const std::string& column : columnsOf(from, table)) {
            names += ", " + quoteName(column);
            slots += ", ?";
        }
        m_select = "SELECT rowid" + names + " FROM " + quoteName(table) + " WHERE rowid >= ? ORDER BY rowid";
        m_insert = std::make_unique<Statement>(to.handle(), "INSERT INTO " + quoteName(table) + " (rowid" + names
                                                                + ") VALUES (?" + slots + ")");
    }

    // Reads on from `start`; damage ends the read. Whether any row was read before it.
    enum class Read { rows, end, damaged };
    Read readFrom(std::int64_t start)
    {
        Statement select(m_from.handle(), m_select);
        select.bindAll({start});
        bool any = false;
        try {
            while (select.step()) {
                any = true;
                const std::int64_t rowid = sqlite3_column_int64(select.handle(), 0);
                copy(select.handle());
                if (rowid == kLastRowid)
                    return Read::end;
                m_next = rowid + 1;
            }
        } catch (const SqlError& e) {
            if (!isDamageError(e))
                throw;
            return any ? Read::rows : Read::damaged;
        }
        return Read::end;
    }

    // Every readable row: past damage, the read goes on from the first row after it that can
    // be reached, found by looking ever further ahead and then back to the nearest one.
    std::int64_t copyAll()
    {
        std::int64_t start = kFirstRowid;
        for (;;) {
            Read read = readFrom(start);
            if (read == Read::end)
                return m_kept;
            if (read == Read::rows) {
                // Damage may read as a row out of order; each round starts further on.
                if (start == kLastRowid)
                    return m_kept;
                start = std::max(m_next, start + 1);
                if (!probeFails(start))
                    continue;
            }
            std::int64_t failed = start;
            std::int64_t step = 1;
            std::optional<std::int64_t> reached;
            while (!reached && failed < kLastRowid) {
                const std::int64_t probe = failed > kLastRowid - step ? kLastRowid : failed + step;
                if (probeFails(probe)) {
                    failed = probe;
                    step = step > kLastRowid / 2 ? kLastRowid : step * 2;
                } else {
                    reached = probe;
                }
            }
            if (!reached)
                return m_kept;
            while (*reached - failed > 1) {
                const std::int64_t middle = failed + (*reached - failed) / 2;
                if (probeFails(middle))
                    failed = middle;
                else
                    reached = middle;
            }
            start = *reached;
        }
    }

private:
    // Whether the read from `start` meets damage before its first row.
    bool probeFails(std::int64_t start)
    {
        Statement select(m_from.handle(), m_select);
        select.bindAll({start});
        try {
            (void)select.step();
            return false;
        } catch (const SqlError& e) {
            if (!isDamageError(e))
                throw;
            return true;
        }
    }

    // A row whose values break the table's own rules is as good as unreadable.
    void copy(sqlite3_stmt* row)
    {
        const int count = sqlite3_column_count(row);
        for (int i = 0; i < count; ++i)
            sqlite3_bind_value(m_insert->handle(), i + 1, sqlite3_column_value(row, i));
        try {
            (void)m_insert->step();
            ++m_kept;
        } catch (const SqlError& e) {
            if (!e.isConstraint())
                throw;
        }
        m_insert->reset();
    }

    Connection& m_from;
    std::string m_select;
    std::unique_ptr<Statement> m_insert;
    std::int64_t m_next = kFirstRowid;
    std::int64_t m_kept = 0;
};

// The most rows any way of counting the damaged table finds: counting reads only the pages'
// headers, so it also counts rows whose cells cannot be read.
[[nodiscard]] std::int64_t rowsKnown(Connection& db, const std::string& table)
{
    std::int64_t known = 0;
    for (const std::string& count : {"SELECT COUNT(*) FROM " + quoteName(table) + " NOT INDEXED",
                                     "SELECT COUNT(*) FROM " + quoteName(table)}) {
        try {
            db.query(count, {}, [&](const ResultRow& row) { known = std::max(known, row.integer(0)); });
        } catch (const SqlError& e) {
            if (!isDamageError(e))
                throw;
        }
    }
    return known;
}

// AUTOINCREMENT tables never give out an id again, even one whose row was deleted.
void copySequences(Connection& from, Connection& to)
{
    bool present = false;
    from.query("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'", {}, [&](const ResultRow&) { present = true; });
    if (!present)
        return;
    try {
        from.query("SELECT name, seq FROM sqlite_sequence", {}, [&](const ResultRow& row) {
            to.execute("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?", {row.integer(1), std::string(row.utf8(0))});
        });
    } catch (const SqlError& e) {
        if (!isDamageError(e))
            throw;
    }
}

[[nodiscard]] bool isSound(Connection& db)
{
    std::vector<QString> rows;
    db.query("PRAGMA integrity_check", {}, [&](const ResultRow& row) { rows.push_back(row.text(0)); });
    return rows.size() == 1 && rows.front() == QStringLiteral("ok");
}

// Rows kept whose parent row was lost stay: they are still the restaurant's records.
void countUnlinked(Connection& db, std::vector<TableSalvage>& tables)
{
    db.query("SELECT \"table\", COUNT(DISTINCT rowid) FROM pragma_foreign_key_check GROUP BY \"table\"", {},
             [&](const ResultRow& row) {
                 const auto found = std::find_if(tables.begin(), tables.end(),
                                                 [&](const TableSalvage& t) { return t.table == row.utf8(0); });
                 if (found != tables.end())
                     found->unlinked = row.integer(1);
             });
}

[[nodiscard]] std::vector<TableSalvage> copyRows(Connection& from, Connection& to, const std::vector<SchemaEntry>& schema)
{
    std::vector<TableSalvage> tables;
    for (const SchemaEntry& entry : schema) {
        if (entry.type != "table")
            continue;
        TableCopy copy(from, to, entry.name);
        const std::int64_t kept = copy.copyAll();
        tables.push_back({entry.name, kept, std::max<std::int64_t>(0, rowsKnown(from, entry.name) - kept)});
    }
    return tables;
}

// The new file's schema and rows, its indexes built afresh from the rows kept; none when a
// kept row breaks a unique index.
[[nodiscard]] std::optional<std::vector<TableSalvage>> build(Connection& from, Connection& to,
                                                             const std::vector<SchemaEntry>& schema)
{
    for (const SchemaEntry& entry : schema)
        if (entry.type == "table")
            to.execute(entry.sql);
    std::vector<TableSalvage> tables = copyRows(from, to, schema);
    copySequences(from, to);
    try {
        for (const SchemaEntry& entry : schema)
            if (entry.type != "table")
                to.execute(entry.sql);
    } catch (const SqlError& e) {
        if (!e.isConstraint())
            throw;
        return std::nullopt;
    }
    return tables;
}

} // namespace

std::optional<std::vector<TableSalvage>> salvageDatabase(const QString& damaged, const QString& target)
{
    std::unique_ptr<Connection> opened;
    std::vector<SchemaEntry> schema;
    std::int64_t version = 0;
    std::int64_t application = 0;
    try {
        opened = std::make_unique<Connection>(damaged, Connection::OpenMode::existingOnly);
        Connection& from = *opened;
        schema = schemaOf(from);
        version = pragmaValue(from, "user_version");
        application = pragmaValue(from, "application_id");
    } catch (const SqlError& e) {
        if (!isDamageError(e))
            throw;
        return std::nullopt;
    }
    Connection& from = *opened;
    removeIfExists(target);
    std::optional<std::vector<TableSalvage>> tables;
    {
        Connection to(target);
        // A file cut short is thrown away by the next start's sweep, so nothing need be journaled.
        to.execute("PRAGMA journal_mode = OFF");
        to.execute("PRAGMA synchronous = OFF");
        to.execute("BEGIN");
        tables = build(from, to, schema);
        to.execute("COMMIT");
        if (!tables || !isSound(to))
            return std::nullopt;
        to.execute("PRAGMA user_version = " + std::to_string(version));
        to.execute("PRAGMA application_id = " + std::to_string(application));
        countUnlinked(to, *tables);
    }
    flushFile(target);
    return tables;
}

std::vector<TableSalvage> tableRows(const QString& path)
{
    Connection db(path, Connection::OpenMode::existingOnly);
    std::vector<TableSalvage> tables;
    for (const SchemaEntry& entry : schemaOf(db)) {
        if (entry.type != "table")
            continue;
        std::int64_t rows = 0;
        db.query("SELECT COUNT(*) FROM " + quoteName(entry.name), {}, [&](const ResultRow& row) { rows = row.integer(0); });
        tables.push_back({entry.name, rows, 0});
    }
    return tables;
}

} // namespace ostrel
