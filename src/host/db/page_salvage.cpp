// Matching the records found in a damaged file's pages to the tables they belong to.
#include "host/db/page_salvage.h"

#include "host/db/sql/sql_value.h"

#include <QByteArray>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace ostrel {
namespace {

constexpr std::uint32_t kSchemaRoot = 1;
const std::string kSchemaTable = "sqlite_schema";

// The affinity rules of SQLite's column types.
[[nodiscard]] ColumnShape::Affinity affinityOf(std::string type)
{
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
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

[[nodiscard]] bool fitsColumn(const ColumnShape& column, const PageValue& value)
{
    using Kind = PageValue::Kind;
    using Affinity = ColumnShape::Affinity;
    if (column.rowidAlias)
        return value.kind == Kind::null;
    if (value.kind == Kind::null)
        return !column.notNull;
    // A numeric column turns a text that reads as a number into that number, so it holds none;
    // a text column turns numbers into text.
    if (column.affinity == Affinity::text)
        return value.kind == Kind::text || value.kind == Kind::blob;
    if (column.affinity != Affinity::blob && value.kind == Kind::text) {
        bool number = false;
        (void)QByteArray::fromStdString(value.bytes).trimmed().toDouble(&number);
        return !number;
    }
    return true;
}

[[nodiscard]] bool fits(const TableShape& table, const PageRecord& record)
{
    if (record.values.empty() || record.values.size() > table.columns.size())
        return false;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const bool present = i < record.values.size();
        if (present ? !fitsColumn(table.columns[i], record.values[i]) : !table.columns[i].mayBeMissing)
            return false;
    }
    return true;
}

[[nodiscard]] bool isSchemaRecord(const PageRecord& record)
{
    using Kind = PageValue::Kind;
    const auto& v = record.values;
    return v.size() == 5 && v[0].kind == Kind::text && v[1].kind == Kind::text && v[2].kind == Kind::text
           && v[3].kind == Kind::integer && (v[4].kind == Kind::text || v[4].kind == Kind::null);
}

} // namespace

TableShape shapeOf(Connection& db, const std::string& table)
{
    TableShape shape{table, {}};
    int keyColumns = 0;
    db.query("SELECT type, \"notnull\", dflt_value IS NOT NULL, pk, name FROM pragma_table_info(?) ORDER BY cid", {table},
             [&](const ResultRow& row) {
                 ColumnShape column;
                 column.name = std::string(row.utf8(4));
                 column.affinity = affinityOf(std::string(row.utf8(0)));
                 column.notNull = row.integer(1) != 0;
                 column.mayBeMissing = !column.notNull || row.integer(2) != 0;
                 // Only a lone INTEGER key stands for the rowid, and is stored as null.
                 const QByteArray type(row.utf8(0).data(), static_cast<qsizetype>(row.utf8(0).size()));
                 column.rowidAlias = row.integer(3) == 1 && type.toUpper() == "INTEGER";
                 keyColumns += row.integer(3) != 0 ? 1 : 0;
                 shape.columns.push_back(column);
             });
    if (keyColumns > 1)
        for (ColumnShape& column : shape.columns)
            column.rowidAlias = false;
    return shape;
}

std::map<std::string, std::uint32_t> rootsInPages(const PageFile& file)
{
    std::map<std::string, std::uint32_t> roots;
    for (const LeafPage& leaf : file.liveLeaves()) {
        for (const PageRecord& record : leaf.records) {
            if (isSchemaRecord(record) && record.values[0].bytes == "table" && record.values[3].integer > 0)
                roots.emplace(record.values[1].bytes, static_cast<std::uint32_t>(record.values[3].integer));
        }
    }
    return roots;
}

std::map<std::string, std::vector<PageRecord>> rowsInPages(const PageFile& file,
                                                           const std::map<std::string, std::uint32_t>& roots,
                                                           const std::vector<TableShape>& wanted, Unreached unreached)
{
    std::map<std::uint32_t, std::string> owners;
    std::map<std::string, std::uint32_t> trees = roots;
    trees.emplace(kSchemaTable, kSchemaRoot);
    for (const auto& [name, root] : trees)
        for (const std::uint32_t leaf : file.leavesOf(root))
            owners.emplace(leaf, name);
    std::map<std::string, std::vector<PageRecord>> rows;
    const auto take = [&](const TableShape& table, const LeafPage& leaf) {
        std::vector<PageRecord>& into = rows[table.name];
        std::copy_if(leaf.records.begin(), leaf.records.end(), std::back_inserter(into),
                     [&](const PageRecord& record) { return fits(table, record); });
    };
    for (const LeafPage& page : file.liveLeaves()) {
        if (const auto owner = owners.find(page.number); owner != owners.end()) {
            const auto table =
                std::find_if(wanted.begin(), wanted.end(), [&](const TableShape& t) { return t.name == owner->second; });
            if (table != wanted.end())
                take(*table, page);
            continue;
        }
        if (unreached == Unreached::skip)
            continue;
        // The schema's own pages, cut off from page 1, hold no rows.
        const auto schemaRecords = std::count_if(page.records.begin(), page.records.end(), [](const PageRecord& r) {
            return isSchemaRecord(r) && (r.values[0].bytes == "table" || r.values[0].bytes == "index");
        });
        if (schemaRecords * 2 > static_cast<std::ptrdiff_t>(page.records.size()))
            continue;
        // A damaged cell may still decode, to values of no table: most records decide.
        const TableShape* match = nullptr;
        std::ptrdiff_t best = 0;
        bool tied = false;
        for (const TableShape& table : wanted) {
            const auto fitting =
                std::count_if(page.records.begin(), page.records.end(), [&](const PageRecord& r) { return fits(table, r); });
            if (fitting > best) {
                match = &table;
                best = fitting;
                tied = false;
            } else if (fitting == best && fitting > 0) {
                tied = true;
            }
        }
        if (match && !tied && best * 2 > static_cast<std::ptrdiff_t>(page.records.size()))
            take(*match, page);
    }
    return rows;
}

std::int64_t addPageRows(Connection& to, const std::string& table, const std::vector<PageRecord>& records)
{
    const TableShape shape = shapeOf(to, table);
    std::int64_t added = 0;
    // Rows written before a column was added hold fewer values: one statement per count.
    std::map<std::size_t, std::unique_ptr<Statement>> inserts;
    for (const PageRecord& record : records) {
        std::unique_ptr<Statement>& insert = inserts[record.values.size()];
        if (!insert) {
            std::string names = "rowid";
            std::string slots = "?";
            for (std::size_t i = 0; i < record.values.size(); ++i) {
                names += ", " + quoteName(shape.columns[i].name);
                slots += ", ?";
            }
            insert = std::make_unique<Statement>(to.handle(), "INSERT OR IGNORE INTO " + quoteName(table) + " (" + names
                                                                  + ") VALUES (" + slots + ")");
        }
        sqlite3_stmt* statement = insert->handle();
        sqlite3_bind_int64(statement, 1, record.rowid);
        for (std::size_t i = 0; i < record.values.size(); ++i) {
            const PageValue& value = record.values[i];
            const int slot = static_cast<int>(i) + 2;
            if (shape.columns[i].rowidAlias) {
                sqlite3_bind_int64(statement, slot, record.rowid);
                continue;
            }
            switch (value.kind) {
            case PageValue::Kind::null: sqlite3_bind_null(statement, slot); break;
            case PageValue::Kind::integer: sqlite3_bind_int64(statement, slot, value.integer); break;
            case PageValue::Kind::real: sqlite3_bind_double(statement, slot, value.real); break;
            case PageValue::Kind::text:
                sqlite3_bind_text(statement, slot, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
                break;
            case PageValue::Kind::blob:
                sqlite3_bind_blob(statement, slot, value.bytes.data(), static_cast<int>(value.bytes.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        (void)insert->step();
        added += sqlite3_changes(to.handle());
        insert->reset();
    }
    return added;
}

} // namespace ostrel
