// Daily and on-demand backups of the database, and their published status.
#include "host/services/backup/backup_service.h"

#include "core/async/task.h"
#include "host/db/backup_files.h"
#include "host/db/database.h"
#include "host/db/restore.h"
#include "host/services/backup/backup_failure.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/error_log.h"
#include "host/services/staff/staff_access.h"

#include <QFile>

#include <algorithm>
#include <exception>

namespace ostrel {

// Keeps a recent backup of the database and tells watchers how that is going. start() and a timer
// run check(), which works out the age of the last backup and calls backupNow() when one is due;
// change events from the database set m_changed, which brings in a second age limit. Backups run
// under the lock of m_queue, and status updates pass through publish(). Restoring and saving a
// full copy check the manager role first, then do the file work, then write the activity entry.
BackupService::BackupService(AppDatabase& db, ActivityLog& activity, DataFolder dataFolder, Clock clock,
                             Stopwatch stopwatch)
    : m_db(db),
      m_activity(activity),
      m_dataFolder(std::move(dataFolder)),
      m_clock(std::move(clock)),
      m_sinceSuccess(std::move(stopwatch))
{
}

void BackupService::start()
{
    // Listeners and timer are created only where none is active, so a repeated start() doubles
    // nothing; it does run one more check.
    if (!m_changes.active())
        m_changes = m_db.changes().listen([this](const TableNames& tables) { noticeChanges(tables); });
    if (!m_fullness.active())
        m_fullness = m_db.fullness().listen([this](bool full) { noticeFullness(full); });
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(kCheckInterval);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { spawn(check()); });
        m_timer->start();
    }
    // The timer first fires after a whole interval, so a backup already overdue at startup is
    // caught here.
    spawn(check());
}

void BackupService::dispose()
{
    m_timer.reset();
    m_changes.cancel();
    m_fullness.cancel();
}

void BackupService::noticeChanges(const TableNames& tables)
{
    // One table other than the ignored one is enough to count the whole batch as a change.
    const bool dataChanged = std::any_of(tables.begin(), tables.end(),
                                         [](const std::string& table) { return table != kChangesIgnoredTable; });
    if (!dataChanged)
        return;
    // Only the first change since the last backup is published; with m_changed already set,
    // further writes cause no status traffic.
    if (!m_changed && m_status.checked) {
        BackupStatus next = m_status;
        next.unsaved = true;
        publish(next);
    }
    m_changed = true;
}

void BackupService::noticeFullness(bool full)
{
    BackupStatus next = m_status;
    next.diskFull = full ? std::optional(m_dataFolder()) : std::nullopt;
    publish(next);
}

QCoro::Task<> BackupService::check()
{
    std::exception_ptr error;
    try {
        std::optional<std::chrono::milliseconds> age;
        // The stopwatch restarts after each successful backup and does not depend on m_clock.
        // Until it runs, the age comes from the time of the first listed file.
        if (m_sinceSuccess.running()) {
            age = m_sinceSuccess.elapsed();
        } else if (const QFileInfoList backups = list(); !backups.isEmpty()) {
            const QDateTime made = backupMadeAt(backups.first());
            age = std::chrono::milliseconds(made.msecsTo(m_clock()));
            BackupStatus next = m_status;
            next.lastSuccess = made;
            next.checked = true;
            publish(next);
        }
        // No backup at all is due, and so is a negative age: a file made at 12:00 with the clock
        // now at 11:00 gives minus one hour, which would otherwise put off the next backup until
        // the clock caught up.
        const bool due = !age || *age < std::chrono::milliseconds::zero() || *age > kMaxAge
                         || (m_changed && *age > kMaxAgeWithChanges);
        if (due) {
            auto made = backupNow(false);
            co_await made;
        } else {
            BackupStatus next = m_status;
            next.checked = true;
            publish(next);
        }
    } catch (...) {
        error = std::current_exception();
    }
    // A failure inside backup() has been logged and published before it arrives here, so this
    // handles errors from elsewhere in the check, such as listing the files. While a failure is
    // showing, later ones are not reported again here.
    if (!error || m_status.failure)
        co_return;
    ErrorLog::report(QStringLiteral("Backup check failed: ") + errorMessage(error));
    const BackupFailure failure = backupFailureOf(error);
    BackupStatus next = m_status;
    next.failure = failure.text;
    next.failureDetail = failure.detail;
    next.checked = true;
    publish(next);
}

QCoro::Task<QString> BackupService::backupNow(bool log)
{
    return m_queue.locked([this, log] { return backup(log); });
}

QCoro::Task<QString> BackupService::backup(bool log)
{
    // Cleared before the copy starts, so a write noticed while it runs sets the flag again and
    // counts towards the next backup.
    const bool changedBefore = std::exchange(m_changed, false);
    QString file;
    try {
        auto live = backupLive(m_db, m_dataFolder());
        file = co_await live;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Puts back what was cleared above: with changes before and none during the copy, false or
        // true gives true, and the next check still sees them.
        m_changed = m_changed || changedBefore;
        ErrorLog::report(QStringLiteral("Backup failed: ") + errorMessage(error));
        const BackupFailure failure = backupFailureOf(error);
        // The last success stays in the status, and the data is marked unsaved even when no change
        // had been noticed.
        publish({m_status.lastSuccess, failure.text, failure.detail, true, true, m_status.diskFull});
        throw;
    }
    m_sinceSuccess.restart();
    const QDateTime made = m_clock();
    // Lists show a backup by its file's time; it is the moment the status names.
    if (QFile written(file); written.open(QIODevice::ReadOnly))
        written.setFileTime(made, QFileDevice::FileModificationTime);
    // By now m_changed is true only if a write was noticed after the flag was cleared.
    publish({made, std::nullopt, std::nullopt, m_changed, true, m_status.diskFull});
    // check() passes false, so automatic backups leave no activity entry.
    if (log) {
        auto entry = m_activity.staff(QStringLiteral("backup_made"), {.details = QFileInfo(file).fileName()});
        co_await entry;
    }
    co_return file;
}

void BackupService::publish(const BackupStatus& status)
{
    // Stored before it is announced, so a watcher that subscribes during the announcement starts
    // from the new status.
    m_status = status;
    m_statusChanges.add(status);
}

Stream<BackupStatus> BackupService::watchStatus() const
{
    return Stream<BackupStatus>([this](StreamSink<BackupStatus> sink) -> std::function<void()> {
        sink.data(m_status);
        // std::function needs a copyable callable; through the shared pointer, all copies cancel
        // the same subscription.
        auto later = std::make_shared<Subscription>(
            m_statusChanges.stream().listen([sink](const BackupStatus& status) { sink.data(status); }));
        return [later] { later->cancel(); };
    });
}

QFileInfoList BackupService::list() const
{
    return listBackups(m_dataFolder());
}

QString BackupService::folderPath() const
{
    return backupFolder(m_dataFolder());
}

std::optional<QString> BackupService::pendingRestore() const
{
    // The qualifier is needed because the member of the same name hides the free function.
    return ostrel::pendingRestore(m_dataFolder());
}

QCoro::Task<> BackupService::requireManager(std::optional<std::int64_t> actor)
{
    // Nothing is returned, so a refusal can reach the callers only as an exception, which ends
    // them at their co_await before any file work.
    auto checking = m_db.run([actor](Connection& db) { requireRole(db, actor, StaffRole::manager, kRestoreNeedsManager); });
    co_await checking;
}

QCoro::Task<> BackupService::restore(QString file, std::optional<std::int64_t> actor)
{
    auto allowed = requireManager(actor);
    co_await allowed;
    auto staging = requestRestore(file, m_dataFolder());
    co_await staging;
    // Reached only once staging has succeeded, so a failed request leaves no entry.
    auto entry = m_activity.staff(QStringLiteral("restore_requested"), {.details = QFileInfo(file).fileName()});
    co_await entry;
}

void BackupService::cancelRestore()
{
    ostrel::cancelRestore(m_dataFolder());
}

QCoro::Task<QString> BackupService::saveFullCopy(QString target, std::optional<std::int64_t> actor, Progress progress)
{
    auto allowed = requireManager(actor);
    co_await allowed;
    auto saving = ostrel::saveFullCopy(m_db, target, m_dataFolder(), freeDiskBytes, std::move(progress));
    const QString folder = co_await saving;
    // The entry names the folder that was actually written, as returned by the save, rather than
    // the requested target.
    auto entry = m_activity.staff(QStringLiteral("backup_made"), {.details = QFileInfo(folder).fileName()});
    co_await entry;
    co_return folder;
}

QCoro::Task<int> BackupService::restoreFullCopy(QString folder, std::optional<std::int64_t> actor, Progress progress)
{
    auto allowed = requireManager(actor);
    co_await allowed;
    auto staging = requestFullRestore(folder, m_dataFolder(), freeDiskBytes, std::move(progress));
    const int photos = co_await staging;
    auto entry = m_activity.staff(QStringLiteral("restore_requested"), {.details = QFileInfo(folder).fileName()});
    co_await entry;
    co_return photos;
}

} // namespace ostrel
