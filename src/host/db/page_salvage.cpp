// Matching the records found in a damaged file's pages to the tables they belong to.
#include "host/db/page_salvage.h"

#include "core/json.h"
#include "host/db/sql/sql_value.h"
#include "host/db/tables/schema.h"

#include <QByteArray>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace ostrel {
namespace {

// Sorts records decoded from database pages into tables and writes them into a database through
// SQL. A live connection supplies each table's column shape, and the schema records found in the
// pages supply the b-tree roots. With both in hand, rowsInPages assigns a leaf's records by the
// tree that reaches the leaf, or by which table's shape they fit when no tree does. addPageRows
// inserts the resulting records and updatePageRows overwrites existing rows; both bind through
// bindRecord, so their SQL must keep its slot numbering. Nothing is kept between calls, so the
// caller carries shapes, roots and rows from one step to the next.
constexpr std::uint32_t kSchemaRoot = 1;
const std::string kSchemaTable = "sqlite_schema";

// The affinity rules of SQLite's column types.
[[nodiscard]] ColumnShape::Affinity affinityOf(std::string type)
{
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    // The order of these tests decides types that match more than one: "FLOATING POINT" contains
    // both FLOA and INT, and comes out as integer because INT is looked for first.
    if (has("INT"))
        return ColumnShape::Affinity::integer;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return ColumnShape::Affinity::text;
    if (type.empty() || has("BLOB"))
        return ColumnShape::Affinity::blob;
    if (has("REAL") || has("FLOA") || has("DOUB"))
        return ColumnShape::Affinity::real;
    return ColumnShape::Affinity::numeric;
}

// Judges a value by what SQLite would have stored under this affinity, so a kind the column would
// have converted on writing counts against the match.
[[nodiscard]] bool fitsByAffinity(ColumnShape::Affinity affinity, const PageValue& value)
{
    using Kind = PageValue::Kind;
    using Affinity = ColumnShape::Affinity;
    switch (affinity) {
    // Text affinity turns numbers into text on writing but leaves blobs as they are, so a number
    // here speaks against the column.
    case Affinity::text: return value.kind == Kind::text || value.kind == Kind::blob;
    case Affinity::integer: return value.kind == Kind::integer;
    case Affinity::real:
    // SQLite stores a real with a whole value as an integer where that is smaller, so 3.0 in a
    // REAL column can come back from the page as integer 3.
    case Affinity::numeric: return value.kind == Kind::integer || value.kind == Kind::real;
    case Affinity::blob: return true;
    }
    return false;
}

// Checks one stored value against one column. The column's kind, when known, is stricter than its
// affinity: the integer 7 passes an integer affinity but fails a boolean column.
[[nodiscard]] bool fitsColumn(const ColumnShape& column, const PageValue& value)
{
    using Kind = PageValue::Kind;
    // This must come before the null test: the key's value lives in the rowid and its place in the
    // record is null, even when the column is declared NOT NULL.
    if (column.rowidAlias)
        return value.kind == Kind::null;
    if (value.kind == Kind::null)
        return !column.notNull;
    switch (column.kind) {
    case ColumnShape::Kind::byAffinity: return fitsByAffinity(column.affinity, value);
    case ColumnShape::Kind::integer: return value.kind == Kind::integer;
    case ColumnShape::Kind::id: return value.kind == Kind::integer && value.integer > 0;
    case ColumnShape::Kind::boolean: return value.kind == Kind::integer && (value.integer == 0 || value.integer == 1);
    case ColumnShape::Kind::text: return value.kind == Kind::text;
    case ColumnShape::Kind::json: return value.kind == Kind::text && nlohmann::json::accept(value.bytes);
    }
    return false;
}

// A record may be shorter than the table but not longer. With four columns and three values, the
// fourth must be one that may be missing, or the record is refused.
[[nodiscard]] bool fits(const TableShape& table, const PageRecord& record)
{
    if (record.rowid <= 0 || record.values.empty() || record.values.size() > table.columns.size())
        return false;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const bool present = i < record.values.size();
        if (present ? !fitsColumn(table.columns[i], record.values[i]) : !table.columns[i].mayBeMissing)
            return false;
    }
    return true;
}

// Recognises a schema row by its five values: type, name, table name, root page and SQL. The SQL
// may be null, as it is for the indexes SQLite creates by itself.
[[nodiscard]] bool isSchemaRecord(const PageRecord& record)
{
    using Kind = PageValue::Kind;
    const auto& v = record.values;
    return v.size() == 5 && v[0].kind == Kind::text && v[1].kind == Kind::text && v[2].kind == Kind::text
           && v[3].kind == Kind::integer && (v[4].kind == Kind::text || v[4].kind == Kind::null);
}

// SQLite's table of AUTOINCREMENT counters: its rows are no row of the program's tables.
[[nodiscard]] const TableShape& counterTable()
{
    static const TableShape shape{"sqlite_sequence",
                                  {{"name", ColumnShape::Affinity::text, ColumnShape::Kind::text},
                                   {"seq", ColumnShape::Affinity::integer, ColumnShape::Kind::integer}}};
    return shape;
}

// How the program itself writes a column of one of its tables.
[[nodiscard]] ColumnShape::Kind kindOf(const std::string& table, const std::string& column)
{
    // A table or column that the program's own schema does not list falls through to byAffinity,
    // so it is judged by its declared type alone.
    for (const TableInfo* info : schemaTables()) {
        if (info->name() != table)
            continue;
        for (std::size_t i = 0; i < info->columnCount(); ++i) {
            const ColumnSpec& spec = info->spec(i);
            if (spec.name() != column)
                continue;
            switch (spec.kind()) {
            case ColumnKind::integer:
                // A column that references another table holds a row's number, so it gets the id
                // kind, which also refuses zero and negative values. That tells apart tables whose
                // columns are otherwise alike.
                return spec.constraint().find("REFERENCES") != std::string::npos ? ColumnShape::Kind::id : ColumnShape::Kind::integer;
            case ColumnKind::dateTime: return ColumnShape::Kind::integer;
            case ColumnKind::boolean: return ColumnShape::Kind::boolean;
            case ColumnKind::text:
            case ColumnKind::enumByName: return ColumnShape::Kind::text;
            case ColumnKind::converted: return ColumnShape::Kind::json;
            }
        }
    }
    return ColumnShape::Kind::byAffinity;
}

// Binds a record to a statement: its rowid to the first slot, value i to slot i + 2.
void bindRecord(sqlite3_stmt* statement, const TableShape& shape, const PageRecord& record)
{
    // Slot 1 is bound even where the SQL has no use for it, which keeps the numbering the same for
    // inserts and updates. The shape must have at least as many columns as the record has values,
    // since it is indexed by value position.
    sqlite3_bind_int64(statement, 1, record.rowid);
    for (std::size_t i = 0; i < record.values.size(); ++i) {
        const PageValue& value = record.values[i];
        const int slot = static_cast<int>(i) + 2;
        if (shape.columns[i].rowidAlias) {
            // The stored value is null here, so the rowid is put in its place; otherwise the key
            // column would be given a null.
            sqlite3_bind_int64(statement, slot, record.rowid);
            continue;
        }
        switch (value.kind) {
        case PageValue::Kind::null: sqlite3_bind_null(statement, slot); break;
        case PageValue::Kind::integer: sqlite3_bind_int64(statement, slot, value.integer); break;
        case PageValue::Kind::real: sqlite3_bind_double(statement, slot, value.real); break;
        case PageValue::Kind::text:
            // The data pointer of an empty string is not null, so empty text is bound as empty
            // text and not as NULL. SQLITE_TRANSIENT makes SQLite take its own copy, so the record
            // need not outlive the statement.
            sqlite3_bind_text(statement, slot, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
            break;
        case PageValue::Kind::blob:
            sqlite3_bind_blob(statement, slot, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

} // namespace

TableShape shapeOf(Connection& db, const std::string& table)
{
    TableShape shape{table, {}};
    int keyColumns = 0;
    // Ordering by cid puts the columns in declaration order, which lets the rest of the code pair
    // value i of a record with column i.
    db.query("SELECT type, \"notnull\", dflt_value IS NOT NULL, pk, name FROM pragma_table_info(?) ORDER BY cid", {table},
             [&](const ResultRow& row) {
                 ColumnShape column;
                 column.name = std::string(row.utf8(4));
                 column.affinity = affinityOf(std::string(row.utf8(0)));
                 column.notNull = row.integer(1) != 0;
                 // A row written before the column was added lacks its value, which is possible
                 // only when the column accepts null or has a default to stand in.
                 column.mayBeMissing = !column.notNull || row.integer(2) != 0;
                 // Only a lone INTEGER key stands for the rowid, and is stored as null.
                 const QByteArray type(row.utf8(0).data(), static_cast<qsizetype>(row.utf8(0).size()));
                 column.rowidAlias = row.integer(3) == 1 && type.toUpper() == "INTEGER";
                 column.kind = kindOf(table, column.name);
                 keyColumns += row.integer(3) != 0 ? 1 : 0;
                 shape.columns.push_back(column);
             });
    // The pk field is a position within the key, so the first column of a composite key also has
    // 1. For PRIMARY KEY (a, b) with a an INTEGER, a was marked above as the alias; the count of 2
    // takes that back, because its value is stored in the record.
    if (keyColumns > 1)
        for (ColumnShape& column : shape.columns)
            column.rowidAlias = false;
    return shape;
}

// True when the rowid alone identifies a row: the table declares no key, or its key is the rowid
// alias. A table with a single TEXT key gives false, since its rowids are incidental.
bool keyedByRowid(Connection& db, const std::string& table)
{
    const TableShape shape = shapeOf(db, table);
    int keys = 0;
    db.query("SELECT COUNT(*) FROM pragma_table_info(?) WHERE pk > 0", {table},
             [&](const ResultRow& row) { keys = static_cast<int>(row.integer(0)); });
    return keys == 0 || std::any_of(shape.columns.begin(), shape.columns.end(), [](const ColumnShape& c) { return c.rowidAlias; });
}

// Collects table names and root pages from schema records, either from the leaves under page 1 or
// from every live leaf. The second way also finds schema pages that page 1 no longer leads to, at
// the price of looking through leaves of other tables.
std::map<std::string, std::uint32_t> rootsInPages(const PageFile& file, SchemaPages where)
{
    std::map<std::string, std::uint32_t> roots;
    std::vector<std::uint32_t> pages;
    if (where == SchemaPages::tree)
        std::ranges::copy(file.leavesOf(kSchemaRoot), std::back_inserter(pages));
    else
        pages = file.liveLeaves();
    for (const std::uint32_t number : pages) {
        const std::optional<LeafPage> leaf = file.leaf(number, where == SchemaPages::tree);
        if (!leaf)
            continue;
        for (const PageRecord& record : leaf->records) {
            // Virtual tables have root page 0 and no b-tree of their own, so they are left out.
            if (isSchemaRecord(record) && record.values[0].bytes == "table" && record.values[3].integer > 0)
                roots.emplace(record.values[1].bytes, static_cast<std::uint32_t>(record.values[3].integer));
        }
    }
    return roots;
}

// Ownership is worked out first for the leaves of every known tree, wanted or not, so that a leaf
// of an unwanted table is never mistaken for an unreached one and matched by shape.
std::map<std::string, std::vector<PageRecord>> rowsInPages(const PageFile& file,
                                                           const std::map<std::string, std::uint32_t>& roots,
                                                           const std::vector<TableShape>& wanted, Unreached unreached,
                                                           const std::set<std::uint32_t>* only)
{
    std::map<std::uint32_t, std::string> owners;
    std::map<std::string, std::uint32_t> trees = roots;
    // Giving the schema's leaves an owner keeps them out of the shape matching below.
    trees.emplace(kSchemaTable, kSchemaRoot);
    for (const auto& [name, root] : trees)
        for (const std::uint32_t leaf : file.leavesOf(root))
            owners.emplace(leaf, name);
    // An owned page enters this set only when its owner is among the wanted tables; the lookup of
    // the owner's shape further down relies on that.
    std::set<std::uint32_t> pages;
    for (const auto& [number, owner] : owners)
        if (std::any_of(wanted.begin(), wanted.end(), [&](const TableShape& t) { return t.name == owner; }))
            pages.insert(number);
    if (unreached == Unreached::matchByShape)
        for (const std::uint32_t number : file.liveLeaves())
            if (!owners.contains(number))
                pages.insert(number);
    std::map<std::string, std::vector<PageRecord>> rows;
    // Even on a page that a tree reaches, each record must still fit the table, so a cell decoded
    // from damaged bytes is dropped. The record is moved from, and must not be used afterwards.
    const auto take = [&](const TableShape& table, PageRecord& record) {
        if (fits(table, record))
            rows[table.name].push_back(std::move(record));
    };
    for (const std::uint32_t number : pages) {
        // The filter is applied only now, after ownership has been settled over the whole file, so
        // narrowing the pages does not change which table a page belongs to.
        if (only && !only->contains(number))
            continue;
        const auto owner = owners.find(number);
        std::optional<LeafPage> page = file.leaf(number, owner != owners.end());
        if (!page)
            continue;
        if (owner != owners.end()) {
            // The result is dereferenced without a test because the set of pages holds no owned
            // page whose owner is not wanted.
            const TableShape& table = *std::find_if(wanted.begin(), wanted.end(), [&](const TableShape& t) { return t.name == owner->second; });
            for (PageRecord& record : page->records)
                take(table, record);
            continue;
        }
        // The schema's own pages, cut off from page 1, hold no rows.
        const auto schemaRecords = std::count_if(page->records.begin(), page->records.end(), [](const PageRecord& r) {
            return isSchemaRecord(r) && (r.values[0].bytes == "table" || r.values[0].bytes == "index");
        });
        // More than half must look like schema rows: 3 of 5 skips the page, while 2 of 4 goes on
        // to be matched. An empty page passes this test and yields nothing below.
        if (schemaRecords * 2 > static_cast<std::ptrdiff_t>(page->records.size()))
            continue;
        const auto fitsAll = [&](const TableShape& table) {
            return std::all_of(page->records.begin(), page->records.end(), [&](const PageRecord& r) { return fits(table, r); });
        };
        std::vector<const TableShape*> whole;
        for (const TableShape& table : wanted)
            if (fitsAll(table))
                whole.push_back(&table);
        // A leaf belongs to one table, so its records can vouch for each other. If nine records
        // fit both A and B and a tenth fits only A, then A alone fits the whole page and takes all
        // ten; judged singly, the nine would be lost as ambiguous.
        if (whole.size() == 1 && !page->records.empty() && !fitsAll(counterTable())) {
            for (PageRecord& record : page->records)
                rows[whole.front()->name].push_back(std::move(record));
            continue;
        }
        for (PageRecord& record : page->records) {
            const TableShape* match = nullptr;
            // The counter table takes part as a rival without being a possible match. A record
            // fitting it and one wanted table counts 2 and is dropped, and one fitting only the
            // counter table counts 1 but has no match.
            int fitting = fits(counterTable(), record) ? 1 : 0;
            for (const TableShape& table : wanted) {
                if (fits(table, record)) {
                    match = &table;
                    ++fitting;
                }
            }
            if (fitting == 1 && match)
                rows[match->name].push_back(std::move(record));
        }
    }
    return rows;
}

// Inserts the records under their old rowids and returns how many rows went in. Rows already
// present win over the records, as a conflict makes the insert do nothing.
std::int64_t addPageRows(Connection& to, const std::string& table, const std::vector<PageRecord>& records)
{
    const TableShape shape = shapeOf(to, table);
    const bool rowidIsKey = keyedByRowid(to, table);
    std::int64_t added = 0;
    // Rows written before a column was added hold fewer values: one statement per count.
    std::map<std::size_t, std::unique_ptr<Statement>> inserts;
    for (const PageRecord& record : records) {
        std::unique_ptr<Statement>& insert = inserts[record.values.size()];
        if (!insert) {
            std::string names = "rowid";
            std::string slots = "?";
            for (std::size_t i = 0; i < record.values.size(); ++i) {
                // Only the columns the record has values for are named, so SQLite fills the later
                // ones with their defaults.
                names += ", " + quoteName(shape.columns[i].name);
                slots += ", ?";
            }
            insert = std::make_unique<Statement>(to.handle(), "INSERT OR IGNORE INTO " + quoteName(table) + " (" + names
                                                                  + ") VALUES (" + slots + ")");
        }
        sqlite3_stmt* statement = insert->handle();
        bindRecord(statement, shape, record);
        (void)insert->step();
        // No change means the insert was ignored. Where the rowid is the key, that settles it;
        // otherwise the clash may be over the number alone.
        if (sqlite3_changes(to.handle()) == 0 && !rowidIsKey) {
            // A row of the same number but another key: the record's key decides.
            sqlite3_reset(statement);
            // A reset keeps the other bindings, so only slot 1 needs changing, and a null rowid
            // lets SQLite pick a free number. If the record's own key is taken as well, this
            // second try is ignored too and adds nothing.
            sqlite3_bind_null(statement, 1);
            (void)insert->step();
        }
        added += sqlite3_changes(to.handle());
        insert->reset();
    }
    return added;
}

// Overwrites rows that already exist with the records' values and returns how many changed. It
// adds no row: a record whose key is not in the table matches nothing.
std::int64_t updatePageRows(Connection& to, const std::string& table, const std::vector<PageRecord>& records)
{
    const TableShape shape = shapeOf(to, table);
    const auto slotOf = [&](const std::string& column) -> std::optional<std::size_t> {
        const auto found = std::find_if(shape.columns.begin(), shape.columns.end(), [&](const ColumnShape& c) { return c.name == column; });
        if (found == shape.columns.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - shape.columns.begin());
    };
    std::vector<std::size_t> keys;
    // An empty list means that rows are found by rowid. The dereference holds because the names
    // come from the same table description as the shape.
    if (!keyedByRowid(to, table))
        to.query("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {table},
                 [&](const ResultRow& row) { keys.push_back(*slotOf(std::string(row.utf8(0)))); });
    // Each value naming a row of another table: the slot, and where that row would be.
    std::vector<std::pair<std::size_t, std::string>> parents;
    // A foreign key that names no parent column has a null "to", and its parent is then looked up
    // by rowid. Each entry is the front half of a lookup, such as p WHERE id, completed later with
    // the value's slot.
    to.query("SELECT \"from\", \"table\", COALESCE(\"to\", 'rowid') FROM pragma_foreign_key_list(?)", {table},
             [&](const ResultRow& row) {
                 if (const auto slot = slotOf(std::string(row.utf8(0))))
                     parents.emplace_back(*slot, quoteName(std::string(row.utf8(1))) + " WHERE " + quoteName(std::string(row.utf8(2))));
             });
    std::int64_t changed = 0;
    std::map<std::size_t, std::unique_ptr<Statement>> updates;
    for (const PageRecord& record : records) {
        // A record too short to hold its whole key cannot say which row it describes.
        if (std::any_of(keys.begin(), keys.end(), [&](std::size_t key) { return key >= record.values.size(); }))
            continue;
        std::unique_ptr<Statement>& update = updates[record.values.size()];
        if (!update) {
            std::string names;
            std::string slots;
            for (std::size_t i = 0; i < record.values.size(); ++i) {
                // The rowid alias already selects the row in the WHERE clause, so it is not
                // assigned.
                if (shape.columns[i].rowidAlias)
                    continue;
                names += (names.empty() ? "" : ", ") + quoteName(shape.columns[i].name);
                // Slots are numbered because each value appears several times in the statement but
                // is bound once. For columns id (the alias), name and owner, the lists become
                // name, owner and ?3, ?4, matching the slots bindRecord fills.
                slots += (slots.empty() ? "?" : ", ?") + std::to_string(i + 2);
            }
            if (names.empty())
                break;
            std::string where = keys.empty() ? std::string("rowid = ?1") : std::string();
            for (const std::size_t key : keys)
                where += (where.empty() ? "" : " AND ") + quoteName(shape.columns[key].name) + " = ?" + std::to_string(key + 2);
            // The row is left alone when a value would point to a parent that does not exist; null
            // points nowhere and passes. A reference beyond the record's last value is not being
            // written, so it needs no check.
            for (const auto& [slot, parent] : parents) {
                if (slot >= record.values.size())
                    continue;
                const std::string value = "?" + std::to_string(slot + 2);
                where += " AND (" + value + " IS NULL OR EXISTS (SELECT 1 FROM " + parent + " = " + value + "))";
            }
            // IS NOT treats two nulls as equal, so a row that already holds these values is not
            // touched and the count covers real differences only. OR IGNORE skips an update that
            // would break a uniqueness rule and lets the others go on.
            update = std::make_unique<Statement>(to.handle(), "UPDATE OR IGNORE " + quoteName(table) + " SET (" + names + ") = ("
                                                                  + slots + ") WHERE " + where + " AND (" + names + ") IS NOT ("
                                                                  + slots + ")");
        }
        bindRecord(update->handle(), shape, record);
        (void)update->step();
        changed += sqlite3_changes(to.handle());
        update->reset();
    }
    return changed;
}

} // namespace ostrel
