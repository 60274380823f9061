#pragma once

#include "host/db/sql/connection.h"

#include <cstdint>

namespace ostrel {

// The backup's visits that a salvage lacks, attached as "kept". One the backup holds open
// while the salvage has an open visit of the same table comes in closed when that one opened;
// its orders, if unpaid, are joined to the open one by `keepOrdersOnTables`. How many came in.
std::int64_t addBackupVisits(Connection& to);

// Whether the file has the program's tables of visits, orders and what names them.
[[nodiscard]] bool hasVisits(Connection& db);

// Once a salvage's tables are filled: every visit that orders name is there, rebuilt from its
// orders and payments when it was lost (open while they are not paid in full), and a visit that
// cannot be open beside the table's open one has its orders joined to that one.
void keepOrdersOnTables(Connection& to);

} // namespace ostrel
