#include "host/db/database_health.h"

#include "core/async/background.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"

#include <sqlite3.h>

#include <vector>

namespace ostrel {
namespace {

constexpr int kPrimaryCodeMask = 0xFF;

} // namespace

bool databaseIsHealthy(const QString& path)
{
    try {
        Connection db(path, Connection::OpenMode::existingOnly);
        std::vector<QString> rows;
        db.query("PRAGMA quick_check", {}, [&](const ResultRow& row) { rows.push_back(row.text(0)); });
        return rows.size() == 1 && rows.front() == QStringLiteral("ok");
    } catch (const SqlError& e) {
        const int primary = e.code() & kPrimaryCodeMask;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
            return false;
        throw;
    }
}

QCoro::Task<bool> isHealthy(QString path)
{
    auto test = inBackground([path] { return databaseIsHealthy(path); });
    co_return co_await test;
}

QCoro::Task<bool> isBackupHealthy(QString path)
{
    try {
        auto test = isHealthy(path);
        co_return co_await test;
    } catch (const SqlError&) {
        co_return false;
    }
}

} // namespace ostrel
