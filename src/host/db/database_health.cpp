// The health test of database files: damage, rebuilt indexes and files fit to be put back.
#include "host/db/database_health.h"

#include "core/async/background.h"
#include "core/json.h"
#include "core/models/settings.h"
#include "host/db/database.h"
#include "host/db/row_check.h"
#include "host/db/schema_version.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"
#include "host/db/upgrades/upgrade_schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace ostrel {
namespace {

[[nodiscard]] bool isDamage(const SqlError& e)
{
    return e.primaryCode() == SQLITE_CORRUPT || e.primaryCode() == SQLITE_NOTADB;
}

// Runs a test on the file; damage found on the way gives false.
template <typename Test>
[[nodiscard]] bool testing(const Test& test)
{
    try {
        return test();
    } catch (const SqlError& e) {
        if (isDamage(e))
            return false;
        throw;
    }
}

[[nodiscard]] bool integrityHolds(Connection& db)
{
    std::vector<QString> rows;
    db.query("PRAGMA integrity_check", {}, [&](const ResultRow& row) { rows.push_back(row.text(0)); });
    return rows.size() == 1 && rows.front() == QStringLiteral("ok");
}

[[nodiscard]] std::vector<std::string> tableNames(Connection& db)
{
    std::vector<std::string> names;
    db.query("SELECT name FROM sqlite_master WHERE type = 'table'", {},
             [&](const ResultRow& row) { names.emplace_back(row.utf8(0)); });
    return names;
}

// Counting reads every table page; a damaged one throws.
void countRows(Connection& db)
{
    for (const std::string& name : tableNames(db))
        db.query("SELECT COUNT(*) FROM " + quoteName(name), {}, [](const ResultRow&) {});
}

[[nodiscard]] bool hasTablesOfItsVersion(Connection& db)
{
    const int version = storedVersion(db);
    if (version < 1 || version > AppDatabase::kSchemaVersion)
        return false;
    const std::vector<std::string> names = tableNames(db);
    const std::set<std::string, std::less<>> present(names.begin(), names.end());
    const std::vector<std::string> needed = tablesAtVersion(version);
    return std::all_of(needed.begin(), needed.end(), [&](const std::string& name) { return present.contains(name); });
}

// Every phone's menu is built on the restaurant settings, so a file whose settings cannot be
// read would fail them all.
[[nodiscard]] bool settingsReadable(Connection& db)
{
    try {
        db.query("SELECT value FROM settings WHERE key = ?", {std::string(RestaurantSettings::kKey)},
                 [](const ResultRow& row) { (void)RestaurantSettings::fromJson(parseJson(std::string(row.utf8(0)))); });
        return true;
    } catch (const JsonFormatError&) {
        return false;
    }
}

// Damage that leaves a row readable may still have garbled its values: every row must read as
// the program reads its table, and name rows that are there.
[[nodiscard]] bool everyRowFits(Connection& db)
{
    bool unlinked = false;
    db.query("SELECT 1 FROM pragma_foreign_key_check LIMIT 1", {}, [&](const ResultRow&) { unlinked = true; });
    if (unlinked)
        return false;
    if (storedVersion(db) != AppDatabase::kSchemaVersion)
        return true;
    const std::vector<std::string> names = tableNames(db);
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) { return unreadableRows(db, name).empty(); });
}

} // namespace

bool databaseIsHealthy(const QString& path)
{
    return testing([&] {
        Connection db(path, Connection::OpenMode::existingOnly);
        return integrityHolds(db) && loadedRowsRead(db);
    });
}

bool rebuildIndexes(const QString& path)
{
    return testing([&] {
        Connection db(path, Connection::OpenMode::existingOnly);
        try {
            db.execute("REINDEX");
        } catch (const SqlError& e) {
            if (e.isConstraint())
                return false;
            throw;
        }
        if (!integrityHolds(db) || !loadedRowsRead(db) || !everyRowFits(db))
            return false;
        countRows(db);
        return true;
    });
}

bool databaseIsRestorable(const QString& path)
{
    return testing([&] {
        Connection db(path, Connection::OpenMode::existingOnly);
        return hasTablesOfItsVersion(db) && integrityHolds(db) && settingsReadable(db);
    });
}

QCoro::Task<bool> isHealthy(QString path)
{
    auto test = inBackground([path] { return databaseIsHealthy(path); });
    co_return co_await test;
}

QCoro::Task<bool> isRestorable(QString path)
{
    auto test = inBackground([path] { return databaseIsRestorable(path); });
    co_return co_await test;
}

QCoro::Task<bool> isRestorableBackup(QString path)
{
    try {
        auto test = isRestorable(path);
        co_return co_await test;
    } catch (const SqlError&) {
        co_return false;
    }
}

} // namespace ostrel
