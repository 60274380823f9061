#pragma once

#include "core/async/serial_worker.h"
#include "core/async/stream.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace ostrel {

class TableInfo;

// SQLite found no room for a write: the disk that holds the database's folder is full.
class DiskFullError : public SqlError {
public:
    DiskFullError(const SqlError& error, QString folder)
        : SqlError(error.code(), error.what()), m_folder(std::move(folder))
    {
    }

    [[nodiscard]] const QString& folder() const { return m_folder; }

private:
    QString m_folder;
};

// What one reported write changed: the tables it named and the rows it touched in them.
struct TableChanges {
    TableNames tables;
    WrittenRows written;
};

// The host's one database file. Statements run one at a time on a dedicated worker thread
// that owns the connection; callers await results on the event loop. The file is opened,
// created or upgraded at the first operation, and operations issued meanwhile wait for it.
class AppDatabase {
public:
    static constexpr int kSchemaVersion = 15;
    static constexpr const char* kFileName = "menu_host.sqlite";

    // The file in the application data folder.
    [[nodiscard]] static QString defaultPath();

    // The first floor's name in the staff language now in force.
    [[nodiscard]] static QString defaultFirstFloorName();

    // Does no input or output. `firstFloorName` names the floor made when the file has none.
    explicit AppDatabase(QString path = defaultPath(), QString firstFloorName = defaultFirstFloorName());
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // Runs fn(Connection&) on the worker. Touch only the connection and copied values there.
    template <typename Fn>
    QCoro::Task<std::invoke_result_t<Fn, Connection&>> run(Fn fn)
    {
        return m_worker->run([this, fn = std::move(fn)]() mutable {
            try {
                return fn(open());
            } catch (const SqlError& e) {
                failed(e);
                throw;
            }
        });
    }

    // Runs fn(Connection&) in one transaction: all of it is written or, when it throws, none.
    template <typename Fn>
    QCoro::Task<std::invoke_result_t<Fn, Connection&>> transaction(Fn fn)
    {
        return run([fn = std::move(fn)](Connection& db) mutable { return db.transaction([&] { return fn(db); }); });
    }

    // The tables each write changed: once per statement, once per transaction at its commit.
    [[nodiscard]] Stream<TableNames> changes() const { return m_changes.stream(); }
    // The same reports with the rows each write touched, for views that read only those again.
    [[nodiscard]] Stream<TableChanges> rowChanges() const { return m_rowChanges.stream(); }
    // True when a write fails for lack of room on the disk, false again once a write commits.
    [[nodiscard]] Stream<bool> fullness() const { return m_fullness.stream(); }
    // How many reported writes so far changed one of these tables. Counted on the worker as
    // the write commits, so whoever has awaited a write sees it counted.
    [[nodiscard]] std::uint64_t changeCount(std::span<const TableInfo* const> tables) const;

    // The first floor (lowest sort, then lowest id), made when there is none.
    QCoro::Task<std::int64_t> ensureFirstFloor();
    // One above the largest value of the column over all rows; 0 for an empty table.
    QCoro::Task<std::int64_t> nextSort(TableInfo table, std::string column);

    // Lets pending operations finish and closes the file; ends once every result has reached the
    // coroutine awaiting it. Later operations fail with std::logic_error.
    QCoro::Task<> close();

    [[nodiscard]] const QString& path() const { return m_path; }

private:
    // Worker side: the open connection, opening and bringing the file to the current version first.
    Connection& open();
    // Worker side: a failure for lack of room is thrown on as DiskFullError; others return.
    void failed(const SqlError& error);
    void noteFull(bool full);

    QString m_path;
    QString m_firstFloorName;
    std::unique_ptr<Connection> m_connection; // used on the worker only
    bool m_closed = false;                    // used on the worker only
    // Change reports cross from the worker to the loop through this object's thread.
    std::unique_ptr<QObject> m_loopContext = std::make_unique<QObject>();
    StreamController<TableNames> m_changes;
    StreamController<TableChanges> m_rowChanges;
    StreamController<bool> m_fullness;
    std::atomic<bool> m_full = false;
    // One counter per table of the schema; the map itself never changes after construction.
    std::unordered_map<std::string, std::atomic<std::uint64_t>> m_changeCounts;
    std::unique_ptr<SerialWorker> m_worker = std::make_unique<SerialWorker>();
};

} // namespace ostrel
