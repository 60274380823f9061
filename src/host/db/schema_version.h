#pragma once

#include "host/db/sql/connection.h"

#include <QString>

namespace ostrel {

// Brings an open file to the current schema version: creation for a new file, the upgrade
// steps for an older one, then the per-open statements; the version is written last, so a
// failure part way leaves it as it was and the next open starts over.
void bringToCurrentVersion(Connection& db, const QString& firstFloorName);

} // namespace ostrel
