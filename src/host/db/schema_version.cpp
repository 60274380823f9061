#include "host/db/schema_version.h"

#include "host/db/database.h"
#include "host/db/first_floor.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/schema.h"
#include "host/db/upgrades/upgrade_schema.h"

namespace ostrel {
namespace {

int storedVersion(Connection& db)
{
    int version = 0;
    db.query("PRAGMA user_version", {}, [&](const ResultRow& row) { version = static_cast<int>(row.integer(0)); });
    return version;
}

void create(Connection& db, const QString& firstFloorName)
{
    createTables(db);
    createIndexes(db);
    addFirstFloor(db, firstFloorName);
}

} // namespace

void bringToCurrentVersion(Connection& db, const QString& firstFloorName)
{
    const int version = storedVersion(db);
    if (version == 0)
        create(db, firstFloorName);
    else if (version != AppDatabase::kSchemaVersion)
        upgradeSchema(db, version, firstFloorName);
    db.execute("PRAGMA foreign_keys = ON");
    db.execute("PRAGMA secure_delete = ON");
    if (version != AppDatabase::kSchemaVersion)
        db.execute("PRAGMA user_version = " + std::to_string(AppDatabase::kSchemaVersion));
}

} // namespace ostrel
