#pragma once

#include "host/db/sql/connection.h"

#include <QString>

#include <string>
#include <vector>

namespace ostrel {

// Runs every upgrade step whose version is above `fromVersion`, oldest first; the default
// floor is named `firstFloorName` when the floor plan moves onto floors.
void upgradeSchema(Connection& db, int fromVersion, const QString& firstFloorName);

// The SQL names of the tables a file of that schema version (1 to the current one) holds.
[[nodiscard]] std::vector<std::string> tablesAtVersion(int version);

} // namespace ostrel
