#pragma once

#include "host/db/sql/connection.h"
#include "host/db/sql/table.h"

#include <string>
#include <vector>

namespace ostrel {

// The tables of the schema, in the order a new file creates them.
[[nodiscard]] const std::vector<const TableInfo*>& schemaTables();

// Reads a result row labelled with the column names as the program's own loads read rows of
// `table`, throwing as they would on a value that does not read; a table of no row type of the
// schema reads anything.
void readSchemaRow(const std::string& table, const ResultRow& row);

// Creates every table of the schema that does not exist yet, in schema order.
void createTables(Connection& db);

} // namespace ostrel
