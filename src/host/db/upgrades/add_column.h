#pragma once

#include "host/db/sql/connection.h"
#include "host/db/sql/table.h"

#include <initializer_list>
#include <string_view>

namespace ostrel {

// Adds each named column of the table, in order, with its full definition; a column the file
// has already is skipped, so a step runs again cleanly after a partial run or when a table was
// created in its current form by an earlier step.
void addColumns(Connection& db, const TableInfo& table, std::initializer_list<std::string_view> columns);

} // namespace ostrel
