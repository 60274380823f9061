#pragma once

#include "host/db/sql/connection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

// Whether the program loads the table's rows at start or for the phones: the settings, the
// menu, the floors and the staff. One of their rows that does not read stops them all.
[[nodiscard]] bool loadedAtStart(const std::string& table);

// The rowids of the table's rows that the program's own reader of the table cannot read.
[[nodiscard]] std::vector<std::int64_t> unreadableRows(Connection& db, const std::string& table);

// Whether every row of the tables loaded at start reads as the program reads it. A file of an
// older schema version is read after its upgrade, so it passes here.
[[nodiscard]] bool loadedRowsRead(Connection& db);

} // namespace ostrel
