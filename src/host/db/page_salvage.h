#pragma once

#include "host/db/page_reader.h"
#include "host/db/sql/connection.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ostrel {

// What a stored record must look like to be a row of a table: for the program's own tables,
// each value as the program writes it (whole numbers, ids above 0, texts, JSON that parses);
// for others, as the column's affinity lets SQLite store what the program would write.
struct ColumnShape {
    enum class Affinity { integer, real, text, numeric, blob };
    enum class Kind { byAffinity, integer, id, boolean, text, json };
    std::string name;
    Affinity affinity = Affinity::blob;
    Kind kind = Kind::byAffinity;
    bool notNull = false;
    // Rows written before the column was added end before it.
    bool mayBeMissing = false;
    bool rowidAlias = false;
};
struct TableShape {
    std::string name;
    std::vector<ColumnShape> columns;
};

// The shape of a table of an open database.
[[nodiscard]] TableShape shapeOf(Connection& db, const std::string& table);

// Whether a table's rows are told apart by their rowid rather than by a declared key.
[[nodiscard]] bool keyedByRowid(Connection& db, const std::string& table);

// The root page of each table that the schema records still readable in the file name: those
// in the schema's b-tree, or those on every page, cut off from it or not.
enum class SchemaPages { tree, everyPage };
[[nodiscard]] std::map<std::string, std::uint32_t> rootsInPages(const PageFile& file, SchemaPages where = SchemaPages::everyPage);

// The rows of the wanted tables that the file's leaf pages hold, each fitting its table's
// shape. A page belongs to the table whose b-tree reaches it. A page that no b-tree reaches
// belongs to the one wanted table whose shape fits all its records; when none or several do,
// each record goes to the one table it fits, and to none when several fit it (SQLite's own
// counter table among them). Such pages are skipped when asked. `roots` names every table's
// root, the unwanted ones too; `only`, when given, the pages that are decoded at all.
enum class Unreached { matchByShape, skip };
[[nodiscard]] std::map<std::string, std::vector<PageRecord>> rowsInPages(const PageFile& file, const std::map<std::string, std::uint32_t>& roots,
                                                                        const std::vector<TableShape>& wanted,
                                                                        Unreached unreached = Unreached::matchByShape,
                                                                        const std::set<std::uint32_t>* only = nullptr);

// Adds records found in pages to a table of an open database; a row whose key is there
// already wins. A record whose rowid another row holds takes a new one when the table has a
// declared key. How many were added.
std::int64_t addPageRows(Connection& to, const std::string& table, const std::vector<PageRecord>& records);

// Gives the rows of a table that records of the same key stand for the records' values, as far
// as each row still names only rows that are there and breaks none of the table's rules; a row
// the records do not hold stays as it is. How many changed.
std::int64_t updatePageRows(Connection& to, const std::string& table, const std::vector<PageRecord>& records);

} // namespace ostrel
