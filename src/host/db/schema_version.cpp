// The schema version of the database file: creation, upgrade and the statements of every open.
#include "host/db/schema_version.h"

#include "host/db/database.h"
#include "host/db/first_floor.h"
#include "host/db/tables/indexes.h"
#include "host/db/tables/schema.h"
#include "host/db/upgrades/upgrade_schema.h"

namespace ostrel {
namespace {

void writeCurrentVersion(Connection& db)
{
    db.execute("PRAGMA user_version = " + std::to_string(AppDatabase::kSchemaVersion));
}

// A file with some tables already (a creation cut short elsewhere) keeps its floor.
void create(Connection& db, const QString& firstFloorName)
{
    db.transaction([&] {
        createTables(db);
        createIndexes(db);
        ensureFirstFloor(db, firstFloorName);
        writeCurrentVersion(db);
    });
}

} // namespace

NewerSchemaError::NewerSchemaError(int version)
    : std::runtime_error(
          QString::fromLatin1(kNewerDataText).replace(QStringLiteral("{version}"), QString::number(version)).toStdString()),
      m_version(version)
{
}

int storedVersion(Connection& db)
{
    int version = 0;
    db.query("PRAGMA user_version", {}, [&](const ResultRow& row) { version = static_cast<int>(row.integer(0)); });
    return version;
}

void bringToCurrentVersion(Connection& db, const QString& firstFloorName)
{
    const int version = storedVersion(db);
    if (version > AppDatabase::kSchemaVersion)
        throw NewerSchemaError(version);
    if (version == 0)
        create(db, firstFloorName);
    else if (version != AppDatabase::kSchemaVersion)
        upgradeSchema(db, version, firstFloorName);
    db.execute("PRAGMA foreign_keys = ON");
    db.execute("PRAGMA secure_delete = ON");
    if (version != 0 && version != AppDatabase::kSchemaVersion)
        writeCurrentVersion(db);
}

} // namespace ostrel
