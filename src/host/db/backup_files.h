#pragma once

#include "platform/data_folder.h"
#include "platform/free_space.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ostrel {

class AppDatabase;

// Numbered copies of the database in the data folder's "backups" folder: how they are named,
// made, kept and swept. Errors pass to the caller; nothing is kept between calls.

inline constexpr int kBackupsKept = 200;
// Below this much free space old backups are pruned to kBackupsKeptWhenLow before a backup.
inline constexpr qint64 kBackupRoomBytes = 524'288'000;
inline constexpr int kBackupsKeptWhenLow = 10;
inline constexpr const char* kDiskFullText =
    "The disk is almost full, so no backup was made. Free some space on this computer.";

using FreeSpace = std::function<std::optional<qint64>(const QString& path)>;

[[nodiscard]] QString backupFolder(const QString& data);
// The live database file of a data folder.
[[nodiscard]] QString liveDatabase(const QString& data);
// The database's "-journal", "-wal" and "-shm" files, in this order.
[[nodiscard]] QStringList companionsOf(const QString& database);

// The backups of the data folder, newest first by the number the host gave each, whatever
// time a copy gave the file; empty when there is no backups folder.
[[nodiscard]] QFileInfoList listBackups(const QString& data);
// The local time in a backup's or damaged copy's name, else its last-modified time.
[[nodiscard]] QDateTime backupMadeAt(const QFileInfo& file);

// A numbered backup of the open database, written by "VACUUM INTO"; gives the new file. Only
// the backup service's queue calls it, so live backups never overlap.
QCoro::Task<QString> backupLive(AppDatabase& db, QString data);

struct StartupBackup {
    QString data = dataDirectory();
    FreeSpace freeSpace = freeDiskBytes;
    int keep = kBackupsKept;
};
// The backup of the closed database file at start; does nothing when there is no file.
QCoro::Task<> backupDatabase(StartupBackup options = {});

// Deletes what interrupted work left: the work file of a restore or recovery, ".part" files with
// their journals and orphaned journals of the backups folder, and old damaged copies.
void sweepLeftovers(const QString& data = dataDirectory());

// Shared with the damage check, the restore and the full copies.

// The local time now as it appears in file names: 2024-05-01T14-03-22.
[[nodiscard]] QString fileStamp();
// The path of the next numbered backup in the folder, with the suffix before ".sqlite".
[[nodiscard]] QString nextBackupName(const QString& folder, const QString& suffix = {});
// Where a database file that failed the health test is kept.
[[nodiscard]] QString damagedCopyName(const QString& folder);
// Damaged copies past the newest three or older than 30 days, each with its companions.
[[nodiscard]] QStringList oldDamagedCopies(const QString& folder);
// Deletes a work file that "VACUUM INTO" was writing, with the journal SQLite keeps beside it;
// a failure is ignored (the start-up sweep tries again).
void removeWorkFile(const QString& work);
// Opens and closes the file with SQLite so that a journal left by an interrupted run is rolled
// back, and a write-ahead log folded in, and the main file alone is a whole database. Throws
// when the log cannot be folded in (another program is reading the file).
void settleDatabase(const QString& path);

} // namespace ostrel
