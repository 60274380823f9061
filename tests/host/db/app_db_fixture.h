#pragma once

#include "host/db/database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_task.h"

namespace ostrel::test {

// A database file in a temporary folder, prepared by hand and opened through AppDatabase.
class AppDbTest : public ::testing::Test {
protected:
    using Rows = std::vector<std::string>;

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("data/menu_host.sqlite"));

    std::int64_t scalar(AppDatabase& db, std::string sql)
    {
        return runTask(db.run([sql](Connection& c) {
            std::int64_t v = -1;
            c.query(sql, {}, [&](const ResultRow& r) { v = r.integer(0); });
            return v;
        }));
    }
    // Writes to the file outside the database object.
    void prepare(const std::vector<std::string>& statements)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        Connection c(path);
        for (const auto& sql : statements)
            c.execute(sql);
    }
    // The rows of a query on the file, read over a connection of its own: one line per row,
    // its values joined by '|', NULL as "null".
    [[nodiscard]] Rows rows(const std::string& sql) const
    {
        sqlite3* raw = nullptr;
        Rows out;
        char* error = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const auto addRow = [](void* sink, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    row += '|';
                row += values[i] ? values[i] : "null";
            }
            static_cast<Rows*>(sink)->push_back(row);
            return 0;
        };
        const int rc = sqlite3_exec(raw, sql.c_str(), addRow, &out, &error);
        const std::string message = error ? error : sqlite3_errmsg(raw);
        sqlite3_free(error);
        sqlite3_close(raw);
        if (rc != SQLITE_OK)
            throw std::runtime_error(message + " in: " + sql);
        return out;
    }
};

} // namespace ostrel::test
