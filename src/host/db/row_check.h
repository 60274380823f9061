#pragma once

#include "host/db/sql/connection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrel {

// Whether the table is one of the program's own, whose every row it reads: a row that does not
// read is set aside at start rather than left to be skipped by every list that holds it.
[[nodiscard]] bool loadedAtStart(const std::string& table);

// The rowids of the table's rows that the program's own reader of the table cannot read.
[[nodiscard]] std::vector<std::int64_t> unreadableRows(Connection& db, const std::string& table);

// Whether every row of the program's tables reads as the program reads it. A file of an
// older schema version is read after its upgrade, so it passes here.
[[nodiscard]] bool loadedRowsRead(Connection& db);

} // namespace ostrel
