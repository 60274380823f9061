// Putting back a backup that staff chose, at the next start.
#include "host/db/restore.h"

#include "core/refused_action.h"
#include "host/db/backup_files.h"
#include "host/db/database_health.h"
#include "host/db/database_swap.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrel {
namespace {

[[nodiscard]] QString markerPath(const QString& data)
{
    return QDir(data).filePath(QStringLiteral("restore-pending.txt"));
}

// The database about to be replaced, kept in the backups folder: as a numbered backup when it
// is healthy, else as a damaged copy with its journal files.
QCoro::Task<> keepReplaced(QString live, QString folder)
{
    auto test = isHealthy(live);
    if (co_await test) {
        // Settled first, so that a journal an interrupted run left cannot make the copy torn.
        settleDatabase(live);
        copyWhole(live, nextBackupName(folder, QStringLiteral("-before-restore")));
    } else {
        const QString damaged = copyWhole(live, damagedCopyName(folder));
        moveCompanionsBeside(live, damaged);
    }
}

} // namespace

QCoro::Task<> requestRestore(QString file, QString data)
{
    auto test = isRestorableBackup(file);
    if (!co_await test)
        throw RefusedAction(kDamagedBackupText);
    writeFlushed(markerPath(data), file.toUtf8());
}

std::optional<QString> pendingRestore(const QString& data)
{
    QFile marker(markerPath(data));
    if (!marker.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(marker.readAll()).trimmed();
}

void cancelRestore(const QString& data)
{
    removeIfExists(markerPath(data));
}

QCoro::Task<RestoreResult> applyPendingRestore(QString data)
{
    const QString marker = markerPath(data);
    if (!QFileInfo::exists(marker))
        co_return RestoreResult::none;
    const QString staged = pendingRestore(data).value_or(QString());
    bool usable = !staged.isEmpty() && QFileInfo(staged).isFile();
    if (usable) {
        // Tested again: the file may have changed since it was staged.
        auto test = isRestorable(staged);
        usable = co_await test;
    }
    if (!usable) {
        removeIfExists(marker);
        co_return RestoreResult::failed;
    }
    const QString folder = backupFolder(data);
    makeFolder(folder);
    const QString live = liveDatabase(data);
    if (QFileInfo::exists(live)) {
        auto keep = keepReplaced(live, folder);
        co_await keep;
    }
    putInPlace(prepareWorkFile(staged, live), live);
    removeIfExists(marker);
    co_return RestoreResult::applied;
}

} // namespace ostrel
