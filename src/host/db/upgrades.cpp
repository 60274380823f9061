/*
 * Throws for a schema version below 14; from 14 on it returns without touching the database.
 */
#include "host/db/upgrades.h"

#include "host/db/sql/sql_error.h"

#include <string>

namespace ostrel {

void upgradeSchema(Connection&, int fromVersion, const QString&)
{
    if (fromVersion < 14)
        throw std::runtime_error("Upgrading a database of schema version " + std::to_string(fromVersion) +
                                 " is not supported yet");
}

} // namespace ostrel
