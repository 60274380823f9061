#pragma once

#include "host/db/backup_files.h"
#include "host/db/database.h"
#include "host/db/sql/connection.h"
#include "host/db/tables/schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>

namespace ostrel::test {

// A data folder in a temporary folder, with small SQLite files made by hand.
class BackupTest : public ::testing::Test {
protected:
    static constexpr int kHotJournalRows = 50;
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    QString folder = backupFolder(data);
    QString live = liveDatabase(data);

    BackupTest() { QDir().mkpath(folder); }

    [[nodiscard]] static QString stampOf(const QDateTime& time)
    {
        return time.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
    }
    [[nodiscard]] QString backupPath(int number, const QDateTime& made, const QString& suffix = {}) const
    {
        return QDir(folder).filePath(QStringLiteral("menu_host-s%1-").arg(number, 6, 10, QLatin1Char('0'))
                                     + stampOf(made) + suffix + ".sqlite");
    }
    [[nodiscard]] QString inBackups(const QString& name) const { return QDir(folder).filePath(name); }

    static void touch(const QString& path, const QByteArray& bytes = {})
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
    }
    static void setModified(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    [[nodiscard]] static bool exists(const QString& path) { return QFileInfo::exists(path); }

    // A database of this host's schema whose extra table "t" holds the numbers 1 to rows, one
    // row to a quarter page.
    static void makeDatabase(const QString& path, int rows)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        Connection db(path);
        createTables(db);
        db.execute("PRAGMA user_version = " + std::to_string(AppDatabase::kSchemaVersion));
        db.execute("CREATE TABLE IF NOT EXISTS t (x INTEGER, pad BLOB DEFAULT (zeroblob(1000)))");
        db.transaction([&] {
            db.execute("DELETE FROM t");
            for (int i = 1; i <= rows; ++i)
                db.execute("INSERT INTO t (x) VALUES (?)", {std::int64_t{i}});
        });
    }
    // The rows as committed; a torn copy shows negated or extra ones, and then gives -1.
    [[nodiscard]] static std::int64_t rowsIn(const QString& path)
    {
        Connection db(path, Connection::OpenMode::existingOnly);
        std::int64_t n = -1;
        db.query("SELECT CASE WHEN MIN(x) > 0 THEN COUNT(*) ELSE -1 END FROM t", {},
                 [&](const ResultRow& r) { n = r.isNull(0) ? 0 : r.integer(0); });
        return n;
    }
    // Overwrites a page in the middle of the file, as a failing disk would.
    static void damage(const QString& path)
    {
        constexpr qint64 kPage = 4096;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), 4 * kPage);
        file.seek(file.size() / 2 / kPage * kPage);
        file.write(QByteArray(kPage, '\x5A'));
    }
    // Runs `insert` on the file while the index made by `indexSql` is hidden from SQLite, as a
    // torn write of the index's pages would: every page stays sound, the index misses rows.
    static void insertBehindIndex(const QString& path, const std::string& indexSql, const std::string& insert)
    {
        Connection(path).execute(indexSql);
        std::string restore;
        raw(path, [&](sqlite3* db) {
            sqlite3_stmt* row = nullptr;
            sqlite3_prepare_v2(db, "SELECT quote(type), quote(name), quote(tbl_name), rootpage, quote(sql) FROM "
                                   "sqlite_master WHERE type = 'index' ORDER BY rowid DESC LIMIT 1", -1, &row, nullptr);
            ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
            restore = "INSERT INTO sqlite_master VALUES (";
            for (int i = 0; i < 5; ++i)
                restore += std::string(i ? ", " : "") + reinterpret_cast<const char*>(sqlite3_column_text(row, i));
            restore += ")";
            sqlite3_finalize(row);
            exec(db, "PRAGMA writable_schema = ON");
            exec(db, "DELETE FROM sqlite_master WHERE rowid = (SELECT MAX(rowid) FROM sqlite_master)");
        });
        raw(path, [&](sqlite3* db) { exec(db, insert); });
        raw(path, [&](sqlite3* db) {
            exec(db, "PRAGMA writable_schema = ON");
            exec(db, restore);
        });
    }
    // The state a crash in the middle of a large transaction leaves: the main file partly
    // rewritten and a hot journal beside it holding the committed pages.
    static void makeWithHotJournal(const QString& path)
    {
        const QString scratch = path + ".scratch";
        makeDatabase(scratch, kHotJournalRows);
        Connection db(scratch);
        db.execute("PRAGMA cache_size = 2");
        db.execute("BEGIN");
        db.execute("UPDATE t SET x = -x");
        for (int i = 0; i < 100; ++i) // spills the changed pages into the main file
            db.execute("INSERT INTO t (x) VALUES (0)");
        QFile::remove(path);
        QFile::remove(path + "-journal");
        ASSERT_TRUE(QFile::copy(scratch, path));
        ASSERT_TRUE(QFile::copy(scratch + "-journal", path + "-journal"));
        db.execute("ROLLBACK");
    }
    // What a kill after commits in WAL mode leaves: a main file of `rows` rows and beside it a
    // log holding `logged` more committed rows.
    static void makeWithCommittedLog(const QString& path, int rows, int logged)
    {
        const QString scratch = path + ".scratch";
        makeDatabase(scratch, rows);
        {
            Connection db(scratch);
            db.execute("PRAGMA journal_mode = WAL");
            db.execute("PRAGMA wal_autocheckpoint = 0");
            db.transaction([&] {
                for (int i = rows + 1; i <= rows + logged; ++i)
                    db.execute("INSERT INTO t (x) VALUES (?)", {std::int64_t{i}});
            });
            for (const QString& name : {path, path + "-wal", path + "-shm"})
                QFile::remove(name);
            ASSERT_TRUE(QFile::copy(scratch, path));
            ASSERT_TRUE(QFile::copy(scratch + "-wal", path + "-wal"));
        }
        QFile::remove(scratch);
        ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
    }
    // The file format's write version: 1 for a rollback journal, 2 for a write-ahead log.
    [[nodiscard]] static int logModeOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.seek(18) ? file.read(1).at(0) : 0;
    }
    // A connection without this host's guards, which the schema tricks above need.
    template <typename Fn>
    static void raw(const QString& path, Fn use)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        use(db);
        sqlite3_close(db);
    }
    static void exec(sqlite3* db, const std::string& sql)
    {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
    }
    [[nodiscard]] QStringList backupNames() const
    {
        QStringList names;
        for (const QFileInfo& file : listBackups(data))
            names.append(file.fileName());
        return names;
    }
    [[nodiscard]] QStringList filesInBackups() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

} // namespace ostrel::test
