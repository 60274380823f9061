// The host core: the start-up sequence, the services in their order and their disposal.
#include "host/core/host_core.h"

#include "core/async/background.h"
#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host/core/stored_value_readers.h"
#include "host/db/backup_files.h"
#include "host/db/restore.h"
#include "host/db/write_ahead_log.h"
#include "host/services/staff/error_log.h"
#include "platform/audio/media_audio_output.h"

#include <QDir>
#include <QFile>

namespace ostrel {
namespace {

const QString kImagesFolder = QStringLiteral("images");

// A start-up step whose failure goes to the error log and does not stop the start.
template <typename Step>
QCoro::Task<> guardedStep(QString name, Step step)
{
    try {
        // The step is held by value in this coroutine's frame until its task ends. A lambda
        // coroutine reads its captures from the lambda object, so a step passed by reference to a
        // temporary could lose them while suspended.
        auto running = step();
        co_await running;
    } catch (...) {
        ErrorLog::report(name + QString::fromLatin1(HostCore::kStartFailed) + errorMessage(std::current_exception()));
    }
}

// The scan runs on after the start; its failure goes to the error log.
QCoro::Task<> scanMusic(MusicLibrary& music)
{
    auto scanning = music.scan();
    co_await scanning;
}

// Words a recovery for the error log. The cases are tried in order: dropped log frames, rebuilt
// indexes, salvaged rows, and last a whole backup put back.
QString recoveryReport(const Recovery& recovery)
{
    if (recovery.droppedFrames > 0) {
        // Frames can be lost along with another kind of damage. The copy with the count set to 0
        // passes this branch on the second call, so 4 dropped frames and rebuilt indexes give both
        // sentences, joined by "; ".
        Recovery rest = recovery;
        rest.droppedFrames = 0;
        const QString log = QStringLiteral("Damaged data: %1 frames of the write-ahead log, the most recent changes, "
                                           "could not be read back; a copy is kept in the backups folder")
                                .arg(recovery.droppedFrames);
        return recovery.intact ? log : log + QStringLiteral("; ") + recoveryReport(rest);
    }
    if (recovery.repaired)
        return QStringLiteral("Damaged data: the indexes were built again, nothing was lost");
    if (recovery.salvaged) {
        QStringList tables;
        for (const TableSalvage& table : *recovery.salvaged) {
            // A table with no rows kept, lost or filled in has nothing to report.
            if (table.kept == 0 && table.lost == 0 && table.fromBackup == 0)
                continue;
            QString counts = QStringLiteral("%1 %2 kept, %3 from the backup, %4 lost")
                                 .arg(QString::fromStdString(table.table))
                                 .arg(table.kept)
                                 .arg(table.fromBackup)
                                 .arg(table.lost);
            if (table.unlinked > 0)
                counts += QStringLiteral(", %1 refer to lost rows").arg(table.unlinked);
            tables.append(counts);
        }
        QString text = QStringLiteral("Damaged data: kept the rows that could be read");
        if (recovery.backup)
            text += QStringLiteral(", filled in from ") + *recovery.backup;
        return text + QStringLiteral(" (") + tables.join(QStringLiteral("; ")) + u')';
    }
    QString text = QStringLiteral("Damaged data: put back ") + recovery.backup.value_or(QStringLiteral("(none)"));
    if (recovery.error)
        text += QStringLiteral(", failed: ") + *recovery.error;
    return text;
}

} // namespace

HostCore::Speakers HostCore::systemSpeakers()
{
    return [] { return std::make_unique<MediaAudioOutput>(); };
}

// Members are built in the order the header declares them, whatever order stands here. A service
// may use in its constructor only those declared above it: guestMusic takes songs and music, so
// both come first there. The trivia callback captures this and reads social, which is also
// declared earlier.
HostCore::HostCore(std::unique_ptr<AppDatabase> db, ImageStore photos, QString data, std::unique_ptr<AudioOutput> speakers)
    : m_database(std::move(db)),
      database(*m_database),
      images(std::move(photos)),
      activity(database),
      settings(database, events, activity),
      floorPlan(database, settings, activity),
      promotions(settings, events, activity),
      menu(database, settings, floorPlan, activity, promotions),
      floor(database, events, settings, menu, activity),
      guests(database, settings, floor, events, activity),
      backups(database, activity, [data] { return data; }),
      staff(database, activity, systemClock()),
      social(database, events, settings, floor, menu, activity),
      music(settings),
      songs(settings, floor, events, activity, music),
      guestMusic(songs, music),
      m_speakers(std::move(speakers)),
      localPlayer(songs, music, settings, events, *m_speakers),
      trivia(settings, [this] { return presence(); }, events, activity),
      reports(database, settings),
      retention(database, settings, systemClock(), Stopwatch::started()),
      printing(settings, menu, floor, events, activity)
{
}

// A destructor cannot await, so stopping the services is left to dispose(), which has to finish
// first. Members go in reverse order of declaration, the local player before its speakers.
HostCore::~HostCore() = default;

// The guarded steps work on the database files before AppDatabase is made for them; their errors
// are logged and the start goes on. From the image store onwards an error reaches the caller
// instead.
QCoro::Task<std::unique_ptr<HostCore>> HostCore::open(QString data, Speakers speakers)
{
    // Comes before the backup step because the sweep deletes the .part files in the backups
    // folder, and backupDatabase writes its copy under such a name before renaming it.
    auto sweeping = guardedStep(QStringLiteral("Cleaning up"), [data]() -> QCoro::Task<> {
        sweepLeftovers(data);
        co_return;
    });
    co_await sweeping;

    RestoreResult restored = RestoreResult::none;
    auto restoring = guardedStep(QStringLiteral("Restore"), [data, &restored]() -> QCoro::Task<> {
        auto applying = applyPendingRestore(data);
        restored = co_await applying;
        if (restored == RestoreResult::failed)
            ErrorLog::report(QString::fromLatin1(kRestoreFailedText));
    });
    co_await restoring;

    std::optional<Recovery> recovered;
    // Has to precede the damage check, which reads the stored values through these readers.
    readStoredValuesAsTheirOwners();
    auto checking = guardedStep(QStringLiteral("Damage check"), [data, &recovered]() -> QCoro::Task<> {
        // Opening the file replays its log: what it would drop is kept before that.
        const std::optional<UnreadLog> dropped = keepUnreadLog(data);
        auto recovering = recoverIfDamaged(data);
        recovered = co_await recovering;
        // Pages whose rows were read back are no longer counted as lost.
        std::int64_t unread = dropped ? dropped->frames : 0;
        // After a failed recovery, or with no live file, there is nothing to put the rows into, so
        // the full frame count stands.
        if (dropped && !(recovered && recovered->error) && QFile::exists(liveDatabase(data))) {
            // The log's pages fit only the file it was written for, kept beside it; their rows go
            // into whatever file now stands in its place.
            auto taking = inBackground([original = dropped->database, wal = dropped->copy, live = liveDatabase(data)] {
                return takeRowsFromLog(original, wal, live);
            });
            const std::int64_t taken = co_await taking;
            ErrorLog::report(QStringLiteral("Damaged data: %1 rows taken back from the whole transactions of the "
                                            "write-ahead log that SQLite dropped")
                                 .arg(taken));
            unread -= dropped->whole;
        }
        if (dropped && (unread > 0 || recovered))
            recovered = withDroppedLog(data, recovered, unread);
        if (recovered)
            ErrorLog::report(recoveryReport(*recovered));
    });
    co_await checking;

    // Skipped after a failed recovery: the backup would copy a file that could not be mended, and
    // the pruning that follows it could delete an older backup in its favour.
    if (!(recovered && recovered->error)) {
        auto backingUp = guardedStep(QStringLiteral("Backup"), [data]() -> QCoro::Task<> {
            auto copying = backupDatabase({.data = data});
            co_await copying;
        });
        co_await backingUp;
    }

    auto opening = ImageStore::open(QDir(data).filePath(kImagesFolder));
    ImageStore images = co_await opening;
    auto core = std::make_unique<HostCore>(std::make_unique<AppDatabase>(liveDatabase(data)), std::move(images), data,
                                           speakers());
    // The notice falls back on an earlier start's note when recovered is empty. start() gets
    // recovered itself, so that the activity log records a recovery once, at the start that made
    // it.
    core->notice = RecoveryNotice(data, recovered, restored == RestoreResult::failed);

    // C++ allows no co_await inside a catch block, so the error is kept here and the core is
    // disposed after the block.
    std::exception_ptr failure;
    try {
        auto starting = core->start(recovered, core->notice.restoreFailed());
        co_await starting;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return core;
    try {
        auto disposing = core->dispose();
        co_await disposing;
    } catch (...) {
        // An error while closing is only logged, so that the caller gets the one that stopped the
        // start.
        ErrorLog::report(QStringLiteral("Closing after a failed start failed: ") + errorMessage(std::current_exception()));
    }
    std::rethrow_exception(failure);
}

QCoro::Task<> HostCore::start(std::optional<Recovery> recovered, bool restoreHasFailed)
{
    // A recovery that ended in an error makes no entry here; open() has already written it to the
    // error log.
    if (recovered && !recovered->error) {
        // One entry for each kind of recovery this start made.
        std::vector<std::pair<QString, QString>> entries;
        // Stands apart from the chain below, of which at most one case applies: 5 dropped frames
        // with rebuilt indexes make two entries, 5 dropped frames on an intact file make one.
        if (recovered->droppedFrames > 0)
            entries.emplace_back(QStringLiteral("data_log_dropped"), QString::number(recovered->droppedFrames));
        if (recovered->repaired)
            entries.emplace_back(QStringLiteral("data_repaired"), QString());
        else if (recovered->salvaged)
            entries.emplace_back(QStringLiteral("data_salvaged"), recovered->backup.value_or(QString()));
        else if (!recovered->intact && recovered->backup)
            entries.emplace_back(QStringLiteral("data_recovered"), *recovered->backup);
        else if (!recovered->intact)
            entries.emplace_back(QStringLiteral("data_lost_started_empty"), QString());
        for (const auto& [action, details] : entries) {
            auto logging = activity.staff(action, {.details = details});
            co_await logging;
        }
    }
    if (restoreHasFailed) {
        auto logging = activity.staff(QStringLiteral("restore_failed"));
        co_await logging;
    }
    auto clock = promotions.start();
    co_await clock;
    menu.startDayWatch();
    backups.start();
    // Guarded, so a failed purge does not stop the start. An unguarded error in this method, as
    // from the promotions or the player, goes up to open(), which disposes the core.
    auto purging = guardedStep(QStringLiteral("Deleting old guest data"), [this] { return retention.purge(); });
    co_await purging;
    retention.start();
    // Not awaited, so the player and the rest of the start do not wait for the scan to end.
    spawn(scanMusic(music));
    auto player = localPlayer.start();
    co_await player;
}

HostServerServices HostCore::serverServices()
{
    // The values are matched by position, so their order has to follow HostServerServices.
    return {events, guests, menu, images, guestMusic, settings, floor, social, songs, trivia, phones};
}

// social.presence() answers without waiting; the task only gives it the form in which the trivia
// callback returns it.
QCoro::Task<std::vector<TablePresence>> HostCore::presence() const
{
    co_return social.presence();
}

// Each awaited stop ends before the next step begins. The player stops before the songs and music
// it was built on, and trivia before social, which its callback reads.
QCoro::Task<> HostCore::dispose()
{
    promotions.dispose();
    menu.stopDayWatch();
    backups.dispose();
    retention.dispose();
    trivia.dispose();
    auto playerStop = localPlayer.dispose();
    co_await playerStop;
    songs.dispose();
    music.dispose();
    auto printStop = printing.dispose();
    co_await printStop;
    auto socialStop = social.dispose();
    co_await socialStop;
    // The bus and the database close last because the services above were built on them and may
    // still use them while stopping.
    events.close();
    auto closing = database.close();
    co_await closing;
}

} // namespace ostrel
