#pragma once

#include "host/db/sql/connection.h"

#include <QString>

namespace ostrel {

// Runs every upgrade step whose version is above `fromVersion`, oldest first; the default
// floor is named `firstFloorName` when the floor plan moves onto floors.
void upgradeSchema(Connection& db, int fromVersion, const QString& firstFloorName);

} // namespace ostrel
