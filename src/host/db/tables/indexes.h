#pragma once

#include "host/db/sql/connection.h"

#include <string_view>
#include <vector>

namespace ostrel {

// The schema's index statements, in the order they are made.
[[nodiscard]] const std::vector<std::string_view>& indexStatements();

// Makes the indexes that are missing on the tables that exist; an index whose table does not
// exist is skipped. Reports no change.
void createIndexes(Connection& db);

} // namespace ostrel
