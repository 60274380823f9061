#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// What a salvage kept of one table, and how many rows it knows it could not read.
struct TableSalvage {
    std::string table;
    // Rows read from the damaged file.
    std::int64_t kept = 0;
    // Rows known to have been there that neither the damaged file nor the backup gave back.
    std::int64_t lost = 0;
    // Rows kept that refer to a row that was lost.
    std::int64_t unlinked = 0;
    // Rows taken from the backup, and how many it holds in all.
    std::int64_t fromBackup = 0;
    std::int64_t inBackup = 0;
    // Whether the table met damage, so that the backup's rows were added to it.
    bool damaged = false;
    // The keys of the rows that did not read as the program reads them: those a backup gave
    // back readable, and those set aside for staff to check (a settings row by its key).
    std::vector<std::string> takenBack;
    std::vector<std::string> setAside;

    friend bool operator==(const TableSalvage&, const TableSalvage&) = default;
};

// The tables whose rows matter most for a day's takings, named on their own in the notice.
inline constexpr const char* kSalvageKeyTables[] = {"orders", "order_lines", "payments", "visits"};

// Copies every row that can still be read from a damaged database into a new file at
// `target` with the same schema, stepping over the rows that cannot be read, then builds its
// indexes. Rows that SQLite cannot reach are read from the file's pages; to each table that
// met damage the rows of `backup` whose key the salvage lacks are added. A row that does not
// read as the program reads it is taken from the first of `backup` and then `older` (newest
// first) that holds it readable, else set aside. A file whose schema
// cannot be read is rebuilt on the program's own schema. None when nothing of the file can be
// read or the copy is not sound; the tables in schema order otherwise. Errors other than
// damage (a full disk) are thrown.
[[nodiscard]] std::optional<std::vector<TableSalvage>> salvageDatabase(const QString& damaged, const QString& target,
                                                                       const std::optional<QString>& backup,
                                                                       const std::vector<QString>& older = {});

} // namespace ostrel
