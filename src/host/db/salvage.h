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
    std::int64_t kept = 0;
    std::int64_t lost = 0;
    // Rows kept that refer to a row that was lost.
    std::int64_t unlinked = 0;

    friend bool operator==(const TableSalvage&, const TableSalvage&) = default;
};

// The tables whose rows matter most for a day's takings; a salvage that holds fewer of them
// than a backup gives way to the backup.
inline constexpr const char* kSalvageKeyTables[] = {"orders", "order_lines", "payments", "visits"};

// Copies every row that can still be read from a damaged database into a new file at
// `target` with the same schema, stepping over the rows that cannot be read, then builds its
// indexes. None when the schema itself cannot be read or the copy is not sound; the tables in
// the damaged file's order otherwise. Errors other than damage (a full disk) are thrown.
[[nodiscard]] std::optional<std::vector<TableSalvage>> salvageDatabase(const QString& damaged, const QString& target);

// The rows of each table in a sound database file.
[[nodiscard]] std::vector<TableSalvage> tableRows(const QString& path);

} // namespace ostrel
