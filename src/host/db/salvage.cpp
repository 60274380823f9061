// Copying what can still be read out of a damaged database, row by row.
#include "host/db/salvage.h"

#include "core/json.h"
#include "host/db/database.h"
#include "host/db/known_rows.h"
#include "host/db/page_salvage.h"
#include "host/db/row_check.h"
#include "host/db/salvage_visits.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/schema.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"
#include "platform/durable_files.h"

#include <QTemporaryFile>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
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
        // The first and the last row read, while the rows come in order: no row lies between
        // two that one read stepped from one to the other.
        std::int64_t first = start;
        std::optional<std::int64_t> last = start;
        try {
            while (select.step()) {
                const std::int64_t rowid = sqlite3_column_int64(select.handle(), 0);
                if (!any)
                    first = rowid;
                any = true;
                copy(select.handle());
                last = last && rowid >= *last ? std::optional(rowid) : std::nullopt;
                if (rowid == kLastRowid)
                    break;
                m_next = rowid + 1;
            }
        } catch (const SqlError& e) {
            if (!isDamageError(e))
                throw;
            m_damaged = true;
            if (any && last)
                m_whole.emplace_back(first, *last);
            return any ? Read::rows : Read::damaged;
        }
        if (any && last)
            m_whole.emplace_back(first, kLastRowid);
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

    // Whether a read met damage or a row that could not be kept.
    [[nodiscard]] bool metDamage() const { return m_damaged; }
    // The spans of row numbers read through without damage: the rows they lack were deleted.
    [[nodiscard]] const std::vector<std::pair<std::int64_t, std::int64_t>>& whole() const { return m_whole; }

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
            m_damaged = true;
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
            m_damaged = true;
        }
        m_insert->reset();
    }

    Connection& m_from;
    std::string m_select;
    std::unique_ptr<Statement> m_insert;
    std::int64_t m_next = kFirstRowid;
    std::int64_t m_kept = 0;
    bool m_damaged = false;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_whole;
};

// The last id each AUTOINCREMENT table of a schema gave out, as far as its counters read.
[[nodiscard]] std::map<std::string, std::int64_t> countersOf(Connection& db, const std::string& schema)
{
    std::map<std::string, std::int64_t> counters;
    bool present = false;
    db.query("SELECT 1 FROM " + schema + ".sqlite_master WHERE name = 'sqlite_sequence'", {}, [&](const ResultRow&) { present = true; });
    if (!present)
        return counters;
    try {
        // Damage may leave anything in its rows: only a whole number for a table counts.
        db.query("SELECT name, seq FROM " + schema + ".sqlite_sequence WHERE typeof(seq) = 'integer' AND seq > 0 AND typeof(name) = 'text'",
                 {}, [&](const ResultRow& row) {
                     std::int64_t& seq = counters[std::string(row.utf8(0))];
                     seq = std::max(seq, row.integer(1));
                 });
    } catch (const SqlError& e) {
        if (!isDamageError(e))
            throw;
    }
    return counters;
}

// AUTOINCREMENT tables never give out an id again, even one whose row was deleted.
void copySequences(const std::map<std::string, std::int64_t>& counters, Connection& to)
{
    for (const auto& [name, seq] : counters)
        if (to.execute("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?", {seq, name}).changes == 0)
            to.execute("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 FROM sqlite_master WHERE type = 'table' "
                       "AND name = ?1 AND sql LIKE '%AUTOINCREMENT%'",
                       {name, seq});
}

// Ids named by another table's rows count as given out: an order line names its dish by id
// without a foreign key, so a dish lost with the counter's page must not lend its id again.
void raiseCounters(Connection& to)
{
    static const std::pair<const char*, const char*> kNamedWithoutKey[] = {{"item_id", "items"}, {"staff_id", "staff"}};
    std::vector<std::string> counted;
    to.query("SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%AUTOINCREMENT%'", {},
             [&](const ResultRow& row) { counted.emplace_back(row.utf8(0)); });
    std::vector<std::string> tables;
    to.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", {},
             [&](const ResultRow& row) { tables.emplace_back(row.utf8(0)); });
    for (const std::string& table : counted) {
        std::vector<std::string> highest{"SELECT MAX(rowid) FROM " + quoteName(table)};
        for (const std::string& other : tables) {
            to.query("SELECT \"from\" FROM pragma_foreign_key_list(?) WHERE \"table\" = ?", {other, table},
                     [&](const ResultRow& row) { highest.push_back("SELECT MAX(" + quoteName(std::string(row.utf8(0))) + ") FROM " + quoteName(other)); });
            for (const auto& [column, named] : kNamedWithoutKey) {
                bool present = false;
                to.query("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", {other, std::string(column)},
                         [&](const ResultRow&) { present = true; });
                if (present && named == table && other != table)
                    highest.push_back("SELECT MAX(" + quoteName(column) + ") FROM " + quoteName(other) + " WHERE typeof("
                                      + quoteName(column) + ") = 'integer'");
            }
        }
        std::string largest = "SELECT MAX(COALESCE((" + highest.front() + "), 0)";
        for (std::size_t i = 1; i < highest.size(); ++i)
            largest += ", COALESCE((" + highest[i] + "), 0)";
        std::int64_t seq = 0;
        to.query(largest + ")", {}, [&](const ResultRow& row) { seq = row.integer(0); });
        if (to.execute("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?", {seq, table}).changes == 0 && seq > 0)
            to.execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {table, seq});
    }
}

// Rows the program's own loads could not read are set aside, never left to break a page or
// a phone's menu; the damaged copy keeps them. Their keys gather in a temporary table, one
// table's at a time, so that the backups can give those very rows back.
void beginSetAside(Connection& db, const std::string& name)
{
    db.execute("DROP TABLE IF EXISTS temp.salvage_aside");
    db.execute("CREATE TEMP TABLE salvage_aside AS SELECT rowid AS salvage_rowid, * FROM main." + quoteName(name) + " WHERE 0");
}

// Sets aside the rows of the table that do not read; how many.
std::int64_t setAsideUnreadable(Connection& db, const std::string& name)
{
    const std::string table = "main." + quoteName(name);
    const std::vector<std::int64_t> unreadable = unreadableRows(db, name);
    for (const std::int64_t rowid : unreadable) {
        db.execute("INSERT INTO temp.salvage_aside SELECT rowid, * FROM " + table + " WHERE rowid = ?", {rowid});
        db.execute("DELETE FROM " + table + " WHERE rowid = ?", {rowid});
    }
    return static_cast<std::int64_t>(unreadable.size());
}

// A table's key columns as it holds them, and as the set-aside rows do.
struct AsideKeys {
    std::vector<std::string> table;
    std::string inTable;
    std::string inAside;
};

[[nodiscard]] AsideKeys asideKeys(Connection& db, const std::string& name)
{
    AsideKeys keys{keyColumns(db, name), {}, {}};
    for (const std::string& key : keys.table) {
        keys.inTable += (keys.inTable.empty() ? "" : ", ") + key;
        keys.inAside += (keys.inAside.empty() ? "" : ", ") + (key == "rowid" ? std::string("salvage_rowid") : key);
    }
    return keys;
}

// The keys of the rows set aside that the table does not hold again, each as its values.
[[nodiscard]] std::vector<SqlArgs> asideMissing(Connection& db, const std::string& name, const AsideKeys& keys)
{
    std::vector<SqlArgs> missing;
    db.query("SELECT DISTINCT " + keys.inAside + " FROM temp.salvage_aside WHERE (" + keys.inAside + ") NOT IN (SELECT "
                 + keys.inTable + " FROM main." + quoteName(name) + ")",
             {}, [&](const ResultRow& row) {
                 SqlArgs key;
                 for (int i = 0; i < static_cast<int>(keys.table.size()); ++i)
                     key.push_back(row.value(i));
                 missing.push_back(std::move(key));
             });
    return missing;
}

// Rows set aside that the newest backup gave back in no readable form, from the older backups,
// newest first: each row as the first that holds it readable has it. How many.
std::int64_t addFromOlderBackups(Connection& to, const std::string& name, const std::vector<QString>& older)
{
    const AsideKeys keys = asideKeys(to, name);
    const bool byRowid = keys.table == std::vector<std::string>{"rowid"};
    const std::vector<std::string> ours = columnsOf(to, name);
    const auto read = schemaRowReader(name);
    std::int64_t added = 0;
    for (const QString& path : older) {
        const std::vector<SqlArgs> missing = asideMissing(to, name, keys);
        if (missing.empty())
            break;
        try {
            Connection from(path, Connection::OpenMode::existingOnly);
            std::string columns;
            std::string slots;
            for (const std::string& column : columnsOf(from, name)) {
                if (std::find(ours.begin(), ours.end(), column) == ours.end())
                    continue;
                columns += ", " + quoteName(column);
                slots += ", ?";
            }
            if (columns.empty())
                continue;
            std::string match;
            for (const std::string& key : keys.table)
                match += (match.empty() ? "" : " AND ") + key + " = ?";
            Statement insert(to.handle(), "INSERT OR IGNORE INTO main." + quoteName(name) + " (rowid" + columns + ") VALUES (?" + slots + ")");
            for (const SqlArgs& key : missing) {
                from.query("SELECT rowid AS salvage_rowid" + columns + " FROM " + quoteName(name) + " WHERE " + match, key,
                           [&](const ResultRow& row) {
                               try {
                                   read(row);
                               } catch (const std::exception&) {
                                   return;
                               }
                               SqlArgs values;
                               for (int i = 0; i < sqlite3_bind_parameter_count(insert.handle()); ++i)
                                   values.push_back(row.value(i));
                               // A row whose number the salvage gave another row takes a new one, its key deciding.
                               if (!byRowid)
                                   values.front() = nullptr;
                               insert.bindAll(values);
                               (void)insert.step();
                               insert.reset();
                               added += sqlite3_changes(to.handle());
                           });
            }
        } catch (const SqlError&) {
            // A backup that cannot be read gives what it gave up to there.
        }
    }
    return added;
}

// The keys of the rows set aside, as the notice names them: those a backup gave back, and
// those none did.
void nameSetAside(Connection& db, TableSalvage& table)
{
    const AsideKeys keys = asideKeys(db, table.table);
    const int count = static_cast<int>(keys.table.size());
    db.query("SELECT DISTINCT " + keys.inAside + ", (" + keys.inAside + ") IN (SELECT " + keys.inTable + " FROM main."
                 + quoteName(table.table) + ") FROM temp.salvage_aside ORDER BY 1",
             {}, [&](const ResultRow& row) {
                 std::string key;
                 for (int i = 0; i < count; ++i)
                     key += (i == 0 ? "" : ", ") + std::string(row.utf8(i));
                 (row.integer(count) != 0 ? table.takenBack : table.setAside).push_back(std::move(key));
             });
}

// A row of the damaged file naming a parent that a table read whole never held was garbled
// by the damage, not left by a lost parent: it is set aside, and so lost.
void dropGarbled(Connection& db, std::vector<TableSalvage>& tables)
{
    const auto met = [&](const std::string& name) {
        const auto found = std::find_if(tables.begin(), tables.end(), [&](const TableSalvage& t) { return t.table == name; });
        return found == tables.end() || found->damaged;
    };
    std::vector<std::pair<std::string, std::int64_t>> garbled;
    db.query("SELECT \"table\", rowid, parent FROM pragma_foreign_key_check WHERE rowid IS NOT NULL", {}, [&](const ResultRow& row) {
        if (!met(std::string(row.utf8(2))))
            garbled.emplace_back(std::string(row.utf8(0)), row.integer(1));
    });
    for (const auto& [name, rowid] : garbled) {
        if (db.execute("DELETE FROM " + quoteName(name) + " WHERE rowid = ?", {rowid}).changes == 0)
            continue;
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const TableSalvage& t) { return t.table == name; });
        if (table != tables.end() && table->kept > 0)
            --table->kept;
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

// The damaged file as far as SQLite still reads it: its schema, its tables' roots, its version.
struct ReadableFile {
    std::unique_ptr<Connection> db;
    std::vector<SchemaEntry> schema;
    std::map<std::string, std::uint32_t> roots;
    std::int64_t version = 0;
    std::int64_t application = 0;
};

[[nodiscard]] std::optional<ReadableFile> openReadable(const QString& damaged)
{
    try {
        ReadableFile file;
        file.db = std::make_unique<Connection>(damaged, Connection::OpenMode::existingOnly);
        file.schema = schemaOf(*file.db);
        file.db->query("SELECT name, rootpage FROM sqlite_master WHERE type = 'table'", {}, [&](const ResultRow& row) {
            file.roots.emplace(std::string(row.utf8(0)), static_cast<std::uint32_t>(row.integer(1)));
        });
        file.version = pragmaValue(*file.db, "user_version");
        file.application = pragmaValue(*file.db, "application_id");
        return file;
    } catch (const SqlError& e) {
        if (!isDamageError(e))
            throw;
        return std::nullopt;
    }
}

// A file cut short states more pages than it holds, and SQLite then reads none of it. A copy
// whose header no longer vouches for its length reads as far as it goes; none when the file is
// not cut short or cannot be copied.
[[nodiscard]] std::unique_ptr<QTemporaryFile> uncutCopy(const QString& damaged)
{
    QFile file(damaged);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith("SQLite format 3"))
        return nullptr;
    const auto* at = reinterpret_cast<const uchar*>(header.constData());
    const quint16 stated = qFromBigEndian<quint16>(at + 16);
    const qint64 pageSize = stated == 1 ? 65536 : stated;
    if (qint64{qFromBigEndian<quint32>(at + 28)} * pageSize <= file.size())
        return nullptr;
    auto copy = std::make_unique<QTemporaryFile>();
    if (!copy->open() || !file.seek(0))
        return nullptr;
    while (!file.atEnd())
        if (copy->write(file.read(qint64{1} << 20)) < 0)
            return nullptr;
    // The stated size counts only while this number matches the change counter.
    QByteArray unvouched = header.mid(92, 4);
    unvouched[0] = char(at[24] + 1);
    if (!copy->seek(92) || copy->write(unvouched) != 4 || !copy->flush())
        return nullptr;
    copy->close();
    return copy;
}

// The program's own tables and indexes, for a file whose schema cannot be read.
[[nodiscard]] std::vector<SchemaEntry> ownSchema()
{
    Connection db(QStringLiteral(":memory:"));
    createTables(db);
    createIndexes(db);
    return schemaOf(db);
}

// Which of the backup's rows a table takes: all whose key it lacks but those the file shows
// deleted since, or only those of the rows set aside, when the rest of the table read whole.
enum class BackupRows { missing, setAside };

// Adds the backup's rows whose key the salvage lacks; a key kept from the damaged file wins.
[[nodiscard]] std::int64_t addBackupRows(Connection& to, const std::string& table, BackupRows which, KnownRows& known)
{
    std::string names;
    to.query("SELECT group_concat(quote(m.name), ', ') FROM pragma_table_info(?, 'main') m "
             "JOIN pragma_table_info(?, 'kept') k ON k.name = m.name",
             {table, table}, [&](const ResultRow& row) { names = std::string(row.utf8(0)); });
    if (names.empty())
        return 0;
    // quote() gives '…' for names; the column list wants them as identifiers.
    std::replace(names.begin(), names.end(), '\'', '"');
    std::string only = " WHERE NOT " + known.deletedSql(table, "b");
    if (which == BackupRows::setAside) {
        const AsideKeys keys = asideKeys(to, table);
        only = " WHERE (" + keys.inTable + ") IN (SELECT " + keys.inAside + " FROM temp.salvage_aside)";
    }
    // A row keeps its row number, which rows of the log that come after may name; one whose
    // number the salvage gave another row takes a new one, its key deciding.
    const auto insert = [&](const std::string& columns) {
        return to.execute("INSERT OR IGNORE INTO main." + quoteName(table) + " (" + columns + ") SELECT " + columns
                              + " FROM kept." + quoteName(table) + " b" + only)
            .changes;
    };
    const std::int64_t added = insert("rowid, " + names);
    return keyedByRowid(to, table) ? added : added + insert(names);
}

// Without page 1's header the free list is unknown, and pages no b-tree reaches may be free
// ones holding rows deleted long ago.
[[nodiscard]] Unreached unreachedPages(const PageFile& pages)
{
    return pages.headerSound() ? Unreached::matchByShape : Unreached::skip;
}

[[nodiscard]] bool inKept(Connection& to, const std::string& table)
{
    bool found = false;
    to.query("SELECT 1 FROM kept.sqlite_master WHERE type = 'table' AND name = ?", {table}, [&](const ResultRow&) { found = true; });
    return found;
}

} // namespace

std::optional<std::vector<TableSalvage>> salvageDatabase(const QString& damaged, const QString& target,
                                                         const std::optional<QString>& backup, const std::vector<QString>& older)
{
    const std::optional<PageFile> pages = PageFile::open(damaged);
    const std::unique_ptr<QTemporaryFile> uncut = uncutCopy(damaged);
    std::optional<ReadableFile> readable = openReadable(uncut ? uncut->fileName() : damaged);
    if (!readable && !pages)
        return std::nullopt;
    const std::map<std::string, std::uint32_t> roots = readable ? readable->roots : rootsInPages(*pages);
    // Without a single table found, nothing of the file can be told from noise.
    if (!readable && roots.empty())
        return std::nullopt;
    const std::vector<SchemaEntry> schema = readable ? readable->schema : ownSchema();
    removeIfExists(target);
    std::vector<TableSalvage> tables;
    {
        Connection to(target);
        // A file cut short is thrown away by the next start's sweep, so nothing need be journaled.
        to.execute("PRAGMA journal_mode = OFF");
        to.execute("PRAGMA synchronous = OFF");
        if (backup)
            to.execute("ATTACH DATABASE ? AS kept", {utf8(*backup)});
        to.execute("BEGIN");
        for (const SchemaEntry& entry : schema)
            if (entry.type == "table")
                to.execute(entry.sql);
        KnownRows known(to);
        const std::map<std::string, std::int64_t> counters = readable ? countersOf(*readable->db, "main") : std::map<std::string, std::int64_t>{};
        const std::map<std::string, std::int64_t> counted = backup ? countersOf(to, "kept") : std::map<std::string, std::int64_t>{};
        // Damage anywhere in a table makes it one whose rows are pieced together.
        std::vector<TableShape> damagedTables;
        for (const SchemaEntry& entry : schema) {
            if (entry.type != "table")
                continue;
            TableSalvage table{entry.name};
            bool metDamage = !readable;
            if (readable) {
                TableCopy copy(*readable->db, to, entry.name);
                table.kept = copy.copyAll();
                known.addReadThrough(entry.name, copy.whole());
                known.addIndexed(*readable->db, entry.name);
                const std::vector<std::pair<std::int64_t, std::int64_t>> doubtful =
                    pages && roots.contains(entry.name) ? pages->doubtfulRowids(roots.at(entry.name))
                                                        : std::vector<std::pair<std::int64_t, std::int64_t>>{};
                known.addDoubtful(entry.name, doubtful);
                metDamage = copy.metDamage() || known.anyMissing(entry.name) || !doubtful.empty();
                if (!metDamage)
                    known.setWhole(entry.name);
            }
            table.damaged = metDamage;
            if (metDamage) {
                damagedTables.push_back(shapeOf(to, entry.name));
                if (readable && pages)
                    known.addIndexCells(*readable->db, *pages, entry.name);
                // Ids the counter gave out since the backup were rows, unless the file shows them deleted.
                if (const auto last = counters.find(entry.name); last != counters.end())
                    known.addCounted(entry.name, counted.contains(entry.name) ? counted.at(entry.name) : 0, last->second);
            }
            tables.push_back(table);
        }
        copySequences(counters, to);
        try {
            for (const SchemaEntry& entry : schema)
                if (entry.type != "table")
                    to.execute(entry.sql);
        } catch (const SqlError& e) {
            if (!e.isConstraint())
                throw;
            to.execute("ROLLBACK");
            return std::nullopt;
        }
        const std::map<std::string, std::vector<PageRecord>> pageRows = pages && !damagedTables.empty()
                                                                            ? rowsInPages(*pages, roots, damagedTables, unreachedPages(*pages))
                                                                            : std::map<std::string, std::vector<PageRecord>>{};
        for (TableSalvage& table : tables) {
            if (const auto found = pageRows.find(table.table); found != pageRows.end())
                table.kept += addPageRows(to, table.table, found->second);
            known.addRead(table.table);
        }
        // A row read names its parent: one that was there, whatever became of it.
        for (const TableSalvage& table : tables)
            if (table.damaged)
                known.addNamed(table.table);
        for (TableSalvage& table : tables) {
            const bool loaded = loadedAtStart(table.table);
            beginSetAside(to, table.table);
            const std::int64_t setAside = loaded ? setAsideUnreadable(to, table.table) : 0;
            table.kept -= setAside;
            if (backup && inKept(to, table.table)) {
                to.query("SELECT COUNT(*) FROM kept." + quoteName(table.table), {},
                         [&](const ResultRow& row) { table.inBackup = row.integer(0); });
                if (table.damaged)
                    table.fromBackup = table.table == "visits" ? addVisitsFrom(to, "kept", "visits")
                                                               : addBackupRows(to, table.table, BackupRows::missing, known);
                else if (setAside > 0)
                    table.fromBackup = addBackupRows(to, table.table, BackupRows::setAside, known);
                // The backup's own rows are read as strictly as the file's.
                if (loaded && table.fromBackup > 0)
                    table.fromBackup -= setAsideUnreadable(to, table.table);
            }
            if (loaded) {
                table.fromBackup += addFromOlderBackups(to, table.table, older);
                nameSetAside(to, table);
            }
            table.damaged = table.damaged || setAside > 0;
        }
        dropGarbled(to, tables);
        if (hasVisits(to)) {
            const auto visits = [&] {
                std::int64_t count = 0;
                to.query("SELECT COUNT(*) FROM main.visits", {}, [&](const ResultRow& row) { count = row.integer(0); });
                return count;
            };
            const std::int64_t before = visits();
            keepOrdersOnTables(to);
            // A visit made again from its orders is there, not lost.
            const auto found = std::find_if(tables.begin(), tables.end(), [](const TableSalvage& t) { return t.table == "visits"; });
            if (found != tables.end())
                found->kept += visits() - before;
        }
        for (TableSalvage& table : tables)
            table.lost = known.lost(table.table, backup && inKept(to, table.table));
        raiseCounters(to);
        to.execute("COMMIT");
        if (backup)
            to.execute("DETACH DATABASE kept");
        if (!isSound(to))
            return std::nullopt;
        to.execute("PRAGMA user_version = "
                   + std::to_string(readable ? readable->version : std::int64_t{AppDatabase::kSchemaVersion}));
        to.execute("PRAGMA application_id = " + std::to_string(readable ? readable->application : 0));
        countUnlinked(to, tables);
    }
    flushFile(target);
    return tables;
}

} // namespace ostrel
