#include "host/db/schema_version.h"

#include "host/db/database.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/schema.h"
#include "host/db/upgrades.h"
#include "host/db/sql/table_ops.h"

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

std::int64_t addFirstFloor(Connection& db, const QString& name)
{
    return insertRow(db, FloorsCompanion().set<&FloorRow::name>(name));
}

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
