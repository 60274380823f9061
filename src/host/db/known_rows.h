#pragma once

#include "host/db/page_reader.h"
#include "host/db/sql/connection.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ostrel {

// The columns that tell a table's rows apart: the rowid, or the declared key.
[[nodiscard]] std::vector<std::string> keyColumns(Connection& db, const std::string& table);

// The keys of the rows a damaged file vouches for, table by table, kept in temporary tables of
// the new file. A salvage counts as lost what the file or the backup held and the new file does
// not, never a count that a damaged page states; and a backup's row that the file shows deleted
// since stays deleted.
class KnownRows {
public:
    explicit KnownRows(Connection& to);

    // The rows the table of the new file holds now, all read from the damaged file.
    void addRead(const std::string& table);
    // The keys that the damaged file's indexes of a table hold, as far as they read. An index
    // that reads whole and holds every row read is a full record of the table's keys.
    void addIndexed(Connection& from, const std::string& table);
    // The keys that every cell of the table's indexes still read in the file's pages holds,
    // past the damage that ends a read through SQLite.
    void addIndexCells(Connection& from, const PageFile& pages, const std::string& table);
    // A table that read whole: its rows are all it held.
    void setWhole(const std::string& table);
    // Spans of row numbers, first to last, that the damaged file read through without damage:
    // a row number in one that no row holds was deleted.
    void addReadThrough(const std::string& table, const std::vector<std::pair<std::int64_t, std::int64_t>>& spans);
    // Spans of row numbers where the file's pages do not read as sound: what a read through
    // them shows is no record of a deletion.
    void addDoubtful(const std::string& table, const std::vector<std::pair<std::int64_t, std::int64_t>>& spans);
    // The ids a table's counter gave out after `after` up to `upTo`, but those a span shows
    // deleted; nothing for a table that read whole.
    void addCounted(const std::string& table, std::int64_t after, std::int64_t upTo);
    // The rows of other tables read from the file name their parents in `table` by key.
    void addNamed(const std::string& table);

    // Whether rows are known that the table of the new file does not hold.
    [[nodiscard]] bool anyMissing(const std::string& table);
    // SQL that holds for a row of `alias` (the backup's table) that the file shows deleted.
    [[nodiscard]] std::string deletedSql(const std::string& table, const std::string& alias);
    // The rows the file or the backup (`backup`, attached as "kept") held, but for those the
    // file shows deleted, that the table of the new file does not hold.
    [[nodiscard]] std::int64_t lost(const std::string& table, bool backup);

private:
    [[nodiscard]] std::string keyOf(const std::string& table, const std::string& alias);
    void addSpans(const std::string& into, const std::string& table, const std::vector<std::pair<std::int64_t, std::int64_t>>& spans);

    Connection& m_to;
};

} // namespace ostrel
