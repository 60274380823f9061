#pragma once

#include "host/db/page_reader.h"
#include "host/db/sql/connection.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ostrel {

// What a stored record must look like to be a row of a table.
struct ColumnShape {
    enum class Affinity { integer, real, text, numeric, blob };
    std::string name;
    Affinity affinity = Affinity::blob;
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

// The root page of each table that the schema records still readable in the file name.
[[nodiscard]] std::map<std::string, std::uint32_t> rootsInPages(const PageFile& file);

// The rows of the wanted tables that the file's leaf pages hold. A page belongs to the table whose b-tree reaches it; a page that no b-tree reaches
// belongs to the one wanted table whose shape fits most records on it, and to none when
// several fit as well, unless such pages are to be skipped. `roots` names every table's root,
// the unwanted ones too.
enum class Unreached { matchByShape, skip };
[[nodiscard]] std::map<std::string, std::vector<PageRecord>> rowsInPages(const PageFile& file, const std::map<std::string, std::uint32_t>& roots,
                                                                        const std::vector<TableShape>& wanted,
                                                                        Unreached unreached = Unreached::matchByShape);

// Adds records found in pages to a table of an open database; a row whose key or rowid is
// there already wins. How many were added.
std::int64_t addPageRows(Connection& to, const std::string& table, const std::vector<PageRecord>& records);

} // namespace ostrel
