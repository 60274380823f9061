// Which rows a damaged database held, for counting those a salvage could not give back.
#include "host/db/known_rows.h"

#include "host/db/page_salvage.h"
#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

#include <algorithm>

namespace ostrel {
namespace {

// More ids than a counter could have given out since a backup is a damaged counter.
constexpr std::int64_t kMostCounted = 1'000'000;

// Gives the known keys of one table as a subquery to put after IN or NOT IN. The name goes in as a
// literal, so the text takes up no parameter of the statement around it.
[[nodiscard]] std::string inKnown(const std::string& table)
{
    return "(SELECT key FROM temp.salvage_known WHERE name = " + sqlLiteral(table) + ")";
}

// SQL that holds where the row number `rowid` of the table named `name` lies in a span read
// through without damage, and in none the pages leave in doubt.
[[nodiscard]] std::string readThrough(const std::string& name, const std::string& rowid)
{
    // Both ends of a span count, and a doubt outweighs a read-through span. With 1 to 100 read
    // through and 40 to 60 in doubt, it holds for 30 but not for 50. `name` is SQL, either a
    // literal or a parameter such as ?1.
    return "(EXISTS (SELECT 1 FROM temp.salvage_through s WHERE s.name = " + name + " AND " + rowid
           + " BETWEEN s.first AND s.last) AND NOT EXISTS (SELECT 1 FROM temp.salvage_doubt d WHERE d.name = " + name + " AND "
           + rowid + " BETWEEN d.first AND d.last))";
}

} // namespace

// Gives the bare word "rowid" for a table keyed by it, which callers compare with to choose the
// form of a key. Declared columns come back through quoteName, ready to be put into SQL.
std::vector<std::string> keyColumns(Connection& db, const std::string& table)
{
    if (keyedByRowid(db, table))
        return {"rowid"};
    std::vector<std::string> keys;
    // `pk` is a column's place in the key, counted from 1, and 0 for columns outside it. The order
    // matters, as a key of several columns is compared as one array.
    db.query("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {table},
             [&](const ResultRow& row) { keys.push_back(quoteName(std::string(row.utf8(0)))); });
    return keys;
}

KnownRows::KnownRows(Connection& to) : m_to(to)
{
    // The primary key lets several sources add the same key while it counts once. NOT NULL matters
    // to the NOT IN tests, which would hold for no row if the list had a null in it. `key` has no
    // declared type, so numbers stay numbers and arrays stay text.
    m_to.execute("CREATE TEMP TABLE IF NOT EXISTS salvage_known (name TEXT NOT NULL, key NOT NULL, PRIMARY KEY (name, key))");
    m_to.execute("CREATE TEMP TABLE IF NOT EXISTS salvage_through (name TEXT NOT NULL, first INTEGER NOT NULL, last INTEGER NOT NULL)");
    m_to.execute("CREATE TEMP TABLE IF NOT EXISTS salvage_doubt (name TEXT NOT NULL, first INTEGER NOT NULL, last INTEGER NOT NULL)");
    m_to.execute("CREATE TEMP TABLE IF NOT EXISTS salvage_whole (name TEXT PRIMARY KEY)");
}

// Builds the SQL for a row's key as a single value, so that keys of one or several columns can be
// stored and compared alike. For the alias b it gives b.rowid, or json_array(b.x, b.y) for a key
// of x and y; a single declared column is wrapped in an array too.
std::string KnownRows::keyOf(const std::string& table, const std::string& alias)
{
    // The key's shape is taken from the new file even when the SQL is run on the damaged one.
    const std::vector<std::string> keys = keyColumns(m_to, table);
    const std::string prefix = alias.empty() ? "" : alias + ".";
    if (keys == std::vector<std::string>{"rowid"})
        return prefix + "rowid";
    std::string key;
    for (const std::string& column : keys)
        key += (key.empty() ? "" : ", ") + prefix + column;
    return "json_array(" + key + ")";
}

// Call it before rows of the backup are put into the table, or they would count as held by the
// damaged file.
void KnownRows::addRead(const std::string& table)
{
    m_to.execute("INSERT OR IGNORE INTO temp.salvage_known (name, key) SELECT ?, " + keyOf(table, "") + " FROM main." + quoteName(table), {table});
}

// Reads each index on its own, adds what it names to the known keys, then judges whether that
// index alone is a full record of the table.
void KnownRows::addIndexed(Connection& from, const std::string& table)
{
    const std::vector<std::string> keys = keyColumns(m_to, table);
    const bool byRowid = keys == std::vector<std::string>{"rowid"};
    std::vector<std::string> indexes;
    // A partial index names some rows only.
    from.query("SELECT name FROM pragma_index_list(?) WHERE NOT partial", {table}, [&](const ResultRow& row) { indexes.emplace_back(row.utf8(0)); });
    // Holds the keys of one index at a time, emptied before each, so that the check below does not
    // mix in keys from other sources.
    m_to.execute("CREATE TEMP TABLE IF NOT EXISTS salvage_indexed (key PRIMARY KEY)");
    for (const std::string& index : indexes) {
        // Without the declared key, an index names rows by a number that the backup's rows need not share.
        std::vector<std::string> columns;
        from.query("SELECT name FROM pragma_index_info(?)", {index},
                   [&](const ResultRow& row) { columns.push_back(quoteName(std::string(row.utf8(0)))); });
        // The index must hold the whole key: with a key of x and y, an index on x alone is
        // skipped. This also lets SQLite answer from the index without reading the table's own
        // pages. A rowid is part of each index entry, so rowid tables need no such check.
        if (!byRowid && !std::all_of(keys.begin(), keys.end(), [&](const std::string& k) {
                return std::find(columns.begin(), columns.end(), k) != columns.end();
            }))
            continue;
        m_to.execute("DELETE FROM temp.salvage_indexed");
        Statement add(m_to.handle(), "INSERT OR IGNORE INTO temp.salvage_indexed (key) VALUES (?)");
        bool whole = true;
        try {
            // INDEXED BY ties the read to this index; left to choose, SQLite could go through the
            // table or another index instead.
            from.query("SELECT " + keyOf(table, "") + " FROM " + quoteName(table) + " INDEXED BY " + quoteName(index), {},
                       [&](const ResultRow& row) {
                           // Bound values are not copied: they must outlive the step.
                           const SqlArgs key{row.value(0)};
                           add.bindAll(key);
                           (void)add.step();
                           // A statement that has been stepped takes new values only after a
                           // reset.
                           add.reset();
                       });
        } catch (const SqlError& e) {
            // A damaged index names the rows it names up to its damage; a full disk is no damage.
            if (e.primaryCode() == SQLITE_FULL || e.primaryCode() == SQLITE_IOERR)
                throw;
            whole = false;
        }
        m_to.execute("INSERT OR IGNORE INTO temp.salvage_known (name, key) SELECT ?, key FROM temp.salvage_indexed", {table});
        // A row that was read but is not in the index shows that the index lacks entries, even if
        // it read without an error. If the index names 1, 2 and 3 and the table holds 2 and 5, it
        // is no full record; if the table holds only 2, it is, and 1 and 3 are known to be
        // missing.
        bool holdsAll = true;
        m_to.query("SELECT 1 FROM main." + quoteName(table) + " WHERE " + keyOf(table, "")
                       + " NOT IN (SELECT key FROM temp.salvage_indexed) LIMIT 1",
                   {}, [&](const ResultRow&) { holdsAll = false; });
        if (whole && holdsAll)
            setWhole(table);
    }
}

// Finds each index's root page through the schema and takes the keys from its raw entries. It only
// adds keys and never marks the table whole, so partial indexes can be used here as well.
void KnownRows::addIndexCells(Connection& from, const PageFile& pages, const std::string& table)
{
    const std::vector<std::string> keys = keyColumns(m_to, table);
    const bool byRowid = keys == std::vector<std::string>{"rowid"};
    std::vector<std::pair<std::string, std::uint32_t>> indexes;
    from.query("SELECT name, rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND rootpage > 0", {table},
               [&](const ResultRow& row) { indexes.emplace_back(std::string(row.utf8(0)), static_cast<std::uint32_t>(row.integer(1))); });
    std::string slots;
    for (std::size_t i = 0; i < keys.size(); ++i)
        slots += i == 0 ? "?" : ", ?";
    // The key is put together by json_array here too, so that it equals what keyOf gives for the
    // same row.
    Statement add(m_to.handle(), "INSERT OR IGNORE INTO temp.salvage_known (name, key) VALUES (?, "
                                     + (byRowid ? std::string("?") : "json_array(" + slots + ")") + ")");
    for (const auto& [index, root] : indexes) {
        // Where each key column stands in the index's entries; the rowid ends every entry.
        std::vector<std::string> columns;
        // An expression in an index has no column name; the empty string keeps its place, so the
        // positions after it stay right.
        from.query("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {index},
                   [&](const ResultRow& row) { columns.push_back(row.isNull(0) ? std::string() : quoteName(std::string(row.utf8(0)))); });
        // Positions follow the order of the key, not of the index: for a key of x and y and an
        // index on y, z, x they are 2 and 0.
        std::vector<std::size_t> at;
        for (const std::string& key : keys)
            if (const auto found = std::find(columns.begin(), columns.end(), key); found != columns.end())
                at.push_back(static_cast<std::size_t>(found - columns.begin()));
        if (!byRowid && at.size() != keys.size())
            continue;
        for (const std::vector<PageValue>& entry : pages.indexEntries(root)) {
            // An entry has one value for each index column and the rowid, so an index on two
            // columns gives three. Any other count does not fit this index.
            if (entry.size() != columns.size() + 1)
                continue;
            SqlArgs values{table};
            // indexEntries gives only entries whose last value is an integer, so this is a row
            // number.
            if (byRowid)
                values.emplace_back(entry.back().integer);
            for (const std::size_t i : byRowid ? std::vector<std::size_t>{} : at) {
                const PageValue& value = entry[i];
                if (value.kind == PageValue::Kind::integer)
                    values.emplace_back(value.integer);
                else if (value.kind == PageValue::Kind::text)
                    values.emplace_back(value.bytes);
            }
            // A null, real or blob key value was not added above, which leaves the list short. For
            // a key of two columns three values are needed, the table's name included, and an
            // entry with fewer is skipped.
            if (values.size() != (byRowid ? 2 : keys.size() + 1))
                continue;
            add.bindAll(values);
            (void)add.step();
            add.reset();
        }
    }
}

// Once marked, addCounted adds nothing for the table, and deletedSql holds for each backup row
// whose key is not known.
void KnownRows::setWhole(const std::string& table)
{
    m_to.execute("INSERT OR IGNORE INTO temp.salvage_whole (name) VALUES (?)", {table});
}

void KnownRows::addReadThrough(const std::string& table, const std::vector<std::pair<std::int64_t, std::int64_t>>& spans)
{
    addSpans("salvage_through", table, spans);
}

void KnownRows::addDoubtful(const std::string& table, const std::vector<std::pair<std::int64_t, std::int64_t>>& spans)
{
    addSpans("salvage_doubt", table, spans);
}

// `into` becomes part of the SQL, so it must be one of the span tables made in the constructor.
// Spans may overlap or repeat, as they are only asked whether one covers a row number.
void KnownRows::addSpans(const std::string& into, const std::string& table, const std::vector<std::pair<std::int64_t, std::int64_t>>& spans)
{
    Statement add(m_to.handle(), "INSERT INTO temp." + into + " (name, first, last) VALUES (?, ?, ?)");
    for (const auto& [first, last] : spans) {
        const SqlArgs span{table, first, last};
        add.bindAll(span);
        (void)add.step();
        add.reset();
    }
}

// The spans are consulted at the time of the call, so the read-through and doubtful spans and the
// whole mark must be set before it. After 10 up to 13, with 12 read through, it adds 11 and 13.
void KnownRows::addCounted(const std::string& table, std::int64_t after, std::int64_t upTo)
{
    bool whole = false;
    m_to.query("SELECT 1 FROM temp.salvage_whole WHERE name = ?", {table}, [&](const ResultRow&) { whole = true; });
    // The recursion below gives its first number without a test: with both bounds at 5 it would
    // add 6, hence the return for an empty range.
    if (whole || upTo <= after || upTo - after > kMostCounted || !keyedByRowid(m_to, table))
        return;
    m_to.execute("WITH RECURSIVE n(i) AS (SELECT ?2 + 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?3) "
                 "INSERT OR IGNORE INTO temp.salvage_known (name, key) SELECT ?1, i FROM n WHERE NOT "
                 + readThrough("?1", "i"),
                 {table, after, upTo});
}

void KnownRows::addNamed(const std::string& table)
{
    const std::vector<std::string> keys = keyColumns(m_to, table);
    const bool byRowid = keys == std::vector<std::string>{"rowid"};
    std::vector<std::string> children;
    m_to.query("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", {},
               [&](const ResultRow& row) { children.emplace_back(row.utf8(0)); });
    for (const std::string& child : children) {
        // Only a reference by one column to the parent's own key names a row of it.
        std::vector<std::string> columns;
        // An empty "to" means that the reference names no parent column, which SQLite takes as the
        // parent's primary key. The counts leave out references and parent keys of several
        // columns.
        m_to.query("SELECT f.\"from\" FROM pragma_foreign_key_list(?1) f WHERE f.\"table\" = ?2 "
                   "AND (SELECT COUNT(*) FROM pragma_foreign_key_list(?1) g WHERE g.id = f.id) = 1 "
                   "AND (f.\"to\" IS NULL OR (f.\"to\" = (SELECT name FROM pragma_table_info(?2) WHERE pk = 1) "
                   "AND (SELECT COUNT(*) FROM pragma_table_info(?2) WHERE pk > 0) = 1))",
                   {child, table}, [&](const ResultRow& row) { columns.push_back(quoteName(std::string(row.utf8(0)))); });
        for (const std::string& column : columns) {
            const std::string value = "c." + column;
            // Only child rows already known from the damaged file may name a parent, so the
            // children's keys must be added first. A child row that refers to 7 adds the key 7, or
            // [7] for a declared key.
            m_to.execute("INSERT OR IGNORE INTO temp.salvage_known (name, key) SELECT ?, " + (byRowid ? value : "json_array(" + value + ")")
                             + " FROM main." + quoteName(child) + " c WHERE " + value + " IS NOT NULL AND " + keyOf(child, "c")
                             + " IN " + inKnown(child),
                         {table});
        }
    }
}

bool KnownRows::anyMissing(const std::string& table)
{
    bool missing = false;
    m_to.query("SELECT 1 FROM temp.salvage_known k WHERE k.name = ? AND k.key NOT IN (SELECT " + keyOf(table, "") + " FROM main."
                   + quoteName(table) + ") LIMIT 1",
               {table}, [&](const ResultRow&) { missing = true; });
    return missing;
}

// A backup row counts as deleted when its key is not known and the file was read well enough to
// have shown it. With 1 to 10 read through and 4 not known, row 4 is deleted, while row 20 is so
// only if the table read whole. `alias` must not be empty, as it is put before ".rowid".
std::string KnownRows::deletedSql(const std::string& table, const std::string& alias)
{
    const std::string name = sqlLiteral(table);
    std::string shown = "EXISTS (SELECT 1 FROM temp.salvage_whole WHERE name = " + name + ")";
    // Row numbers tell rows apart only where they are the key; elsewhere a backup may number them anew.
    if (keyedByRowid(m_to, table))
        shown += " OR " + readThrough(name, alias + ".rowid");
    return "(" + keyOf(table, alias) + " NOT IN " + inKnown(table) + " AND (" + shown + "))";
}

// With 1, 2, 3 known, a backup of 2, 3, 4, 5 of which 5 is shown deleted, and a new table of 1, 2,
// 4, the rows held are 1 to 4 and one is lost, row 3. UNION counts a key found in both sources
// once.
std::int64_t KnownRows::lost(const std::string& table, bool backup)
{
    std::string held = "SELECT key FROM temp.salvage_known WHERE name = ?1";
    if (backup)
        held += " UNION SELECT " + keyOf(table, "b") + " FROM kept." + quoteName(table) + " b WHERE NOT " + deletedSql(table, "b");
    std::int64_t lost = 0;
    // MATERIALIZED has the new table's keys worked out once and then searched for each key held.
    m_to.query("WITH now(key) AS MATERIALIZED (SELECT " + keyOf(table, "") + " FROM main." + quoteName(table) + "), held(key) AS ("
                   + held + ") SELECT COUNT(*) FROM held WHERE key NOT IN now",
               {table}, [&](const ResultRow& row) { lost = row.integer(0); });
    return lost;
}

} // namespace ostrel
