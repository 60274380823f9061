#pragma once

#include "host/db/sql/connection.h"

#include <cstdint>
#include <string>

namespace ostrel {

// The visits of `schema`.`table` (a backup attached as "kept", or rows read from a log) that
// the file lacks. One held open there while the file has an open visit of the same table
// comes in closed when that one opened; its orders, if unpaid, are joined to the open one by
// `keepOrdersOnTables`. How many came in.
std::int64_t addVisitsFrom(Connection& to, const std::string& schema, const std::string& table);

// Whether the file has the program's tables of visits, orders and what names them.
[[nodiscard]] bool hasVisits(Connection& db);

// Once a salvage's tables are filled: every visit that orders name is there, rebuilt from its
// orders and payments when it was lost (open while they are not paid in full), and a visit that
// cannot be open beside the table's open one has its orders joined to that one.
void keepOrdersOnTables(Connection& to);

} // namespace ostrel
