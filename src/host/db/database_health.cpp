// The health test of database files: damage, mendable indexes and files fit to be put back.
#include "host/db/database_health.h"

#include "core/async/background.h"
#include "host/db/database.h"
#include "host/db/schema_version.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"
#include "host/db/upgrades/upgrade_schema.h"

#include <QRegularExpression>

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

// Runs a test on the file; damage found on the way gives `damaged`.
template <typename Test>
[[nodiscard]] auto testing(const Test& test, decltype(test()) damaged)
{
    try {
        return test();
    } catch (const SqlError& e) {
        if (isDamage(e))
            return damaged;
        throw;
    }
}

// The rows in which the integrity check reports an index whose entries disagree with its
// table. The check of the pages comes first and reports in other words, so a file whose rows
// are all of these has sound pages.
[[nodiscard]] bool isIndexEntryProblem(const QString& row)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(row [0-9]+ missing from index|wrong # of entries in index|non-unique entry in UNIQUE index) \\S+$"));
    return pattern.match(row).hasMatch();
}

[[nodiscard]] Health integrity(Connection& db)
{
    std::vector<QString> rows;
    db.query("PRAGMA integrity_check", {}, [&](const ResultRow& row) { rows.push_back(row.text(0)); });
    if (rows.size() == 1 && rows.front() == QStringLiteral("ok"))
        return Health::healthy;
    return std::all_of(rows.begin(), rows.end(), isIndexEntryProblem) ? Health::indexesDamaged : Health::damaged;
}

[[nodiscard]] bool hasTablesOfItsVersion(Connection& db)
{
    const int version = storedVersion(db);
    if (version < 1 || version > AppDatabase::kSchemaVersion)
        return false;
    std::set<std::string, std::less<>> present;
    db.query("SELECT name FROM sqlite_master WHERE type = 'table'", {},
             [&](const ResultRow& row) { present.emplace(row.utf8(0)); });
    const std::vector<std::string> needed = tablesAtVersion(version);
    return std::all_of(needed.begin(), needed.end(), [&](const std::string& name) { return present.contains(name); });
}

} // namespace

Health databaseHealth(const QString& path)
{
    return testing(
        [&] {
            Connection db(path, Connection::OpenMode::existingOnly);
            return integrity(db);
        },
        Health::damaged);
}

bool databaseIsHealthy(const QString& path)
{
    return databaseHealth(path) == Health::healthy;
}

bool rebuildIndexes(const QString& path)
{
    return testing(
        [&] {
            Connection db(path, Connection::OpenMode::existingOnly);
            try {
                db.execute("REINDEX");
            } catch (const SqlError& e) {
                if (e.isConstraint())
                    return false;
                throw;
            }
            return integrity(db) == Health::healthy;
        },
        false);
}

bool databaseIsRestorable(const QString& path)
{
    return testing(
        [&] {
            Connection db(path, Connection::OpenMode::existingOnly);
            return hasTablesOfItsVersion(db) && integrity(db) == Health::healthy;
        },
        false);
}

QCoro::Task<Health> healthOf(QString path)
{
    auto test = inBackground([path] { return databaseHealth(path); });
    co_return co_await test;
}

QCoro::Task<bool> isHealthy(QString path)
{
    auto test = healthOf(path);
    const Health health = co_await test;
    co_return health == Health::healthy;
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
