#pragma once

#include "host/db/sql/connection.h"
#include "host/db/sql/table.h"

#include <vector>

namespace ostrel {

// The tables of the schema, in the order a new file creates them.
[[nodiscard]] const std::vector<const TableInfo*>& schemaTables();

// Creates every table of the schema that does not exist yet, in schema order.
void createTables(Connection& db);

} // namespace ostrel
