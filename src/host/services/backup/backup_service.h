#pragma once

#include "core/async/lock_chain.h"
#include "core/async/stream.h"
#include "core/clock.h"
#include "core/stopwatch.h"
#include "host/db/full_copies.h"
#include "host/db/sql/connection.h"
#include "host/services/backup/backup_status.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ostrel {

class ActivityLog;
class AppDatabase;

// Keeps backups current while the host runs: notices changes, checks at start and every hour
// whether a backup is due, makes backups one after another and publishes their status. It is
// also the screens' door to listing, restoring and full copies.
class BackupService {
public:
    static constexpr std::chrono::seconds kCheckInterval{3600};
    // A backup is due when the newest is older than kMaxAge, or older than kMaxAgeWithChanges
    // while data has changed since.
    static constexpr std::chrono::hours kMaxAge{24};
    static constexpr std::chrono::minutes kMaxAgeWithChanges{55};
    static constexpr const char* kChangesIgnoredTable = "settings";
    // Putting data back and copying all of it are for owners and managers.
    static constexpr const char* kRestoreNeedsManager = "Only an owner or a manager can put data back or copy it";

    using DataFolder = std::function<QString()>;

    BackupService(AppDatabase& db, ActivityLog& activity, DataFolder dataFolder = dataDirectory,
                  Clock clock = systemClock(), Stopwatch stopwatch = Stopwatch());
    BackupService(const BackupService&) = delete;
    BackupService& operator=(const BackupService&) = delete;

    // Listens for changes and starts the hourly check, then checks once without waiting.
    void start();
    // Stops the timer and the listening; a backup under way finishes on its own.
    void dispose();

    // The due check that start and the timer run; its failures end in the status.
    QCoro::Task<> check();
    // Queues a live backup behind those already queued; gives the new file.
    QCoro::Task<QString> backupNow(bool log = true);

    [[nodiscard]] const BackupStatus& status() const { return m_status; }
    // The current status, then every later one.
    [[nodiscard]] Stream<BackupStatus> watchStatus() const;

    [[nodiscard]] QFileInfoList list() const;
    [[nodiscard]] QString folderPath() const;
    [[nodiscard]] std::optional<QString> pendingRestore() const;
    // These three run as the acting staff member, refused for a waiter.
    QCoro::Task<> restore(QString file, std::optional<std::int64_t> actor);
    void cancelRestore();
    QCoro::Task<QString> saveFullCopy(QString target, std::optional<std::int64_t> actor, Progress progress = {});
    QCoro::Task<int> restoreFullCopy(QString folder, std::optional<std::int64_t> actor, Progress progress = {});

private:
    QCoro::Task<QString> backup(bool log);
    QCoro::Task<> requireManager(std::optional<std::int64_t> actor);
    void noticeChanges(const TableNames& tables);
    void noticeFullness(bool full);
    void publish(const BackupStatus& status);

    AppDatabase& m_db;
    ActivityLog& m_activity;
    DataFolder m_dataFolder;
    Clock m_clock;
    Stopwatch m_sinceSuccess;
    BackupStatus m_status;
    StreamController<BackupStatus> m_statusChanges;
    bool m_changed = false;
    LockChain m_queue;
    std::unique_ptr<QTimer> m_timer;
    Subscription m_changes;
    Subscription m_fullness;
};

} // namespace ostrel
