#pragma once

#include "host/services/backup/backup_status.h"

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <exception>
#include <vector>

namespace ostrel {

// How many backups the backups card lists, and how much of the error log the problems card shows.
inline constexpr int kBackupsListed = 5;
inline constexpr int kProblemLinesShown = 200;

struct BackupEntry {
    QString file;
    qint64 size = 0;
    QDateTime time;

    friend bool operator==(const BackupEntry&, const BackupEntry&) = default;
};

// The kBackupsListed newest backups by their modification time, with their size, read now; a
// file that no longer exists is left out.
[[nodiscard]] std::vector<BackupEntry> newestBackups(const QFileInfoList& files);
// Under 1 MiB the KiB rounded up ("1024 KB"), from there the MiB with one decimal ("1.4 MB").
[[nodiscard]] QString backupSizeText(qint64 bytes);
// A status's failure as staff read it, its {reason} without trailing full stops.
[[nodiscard]] QString backupFailureText(const BackupStatus& status);
// The banner's lines at `now`: none while the backups need no attention; a full disk first.
[[nodiscard]] QStringList backupBannerLines(const BackupStatus& status, const QDateTime& now);

// The end of the error log: trailing white space dropped, at most the last kProblemLinesShown lines.
[[nodiscard]] QString problemsText(const QString& log);

// A download's progress as the whole percent shown, halves away from zero.
[[nodiscard]] int downloadPercent(double progress);

// What went wrong with an update's download or hand-over, as the updates card shows it.
enum class InstallFailure { offline, damaged, disk, unavailable, handOver };
struct InstallProblem {
    InstallFailure failure = InstallFailure::offline;
    // The HTTP status of a refused download.
    int status = 0;
};
// What a failed download was; a failure to hand over the file is named by the caller.
[[nodiscard]] InstallProblem installProblemOf(const std::exception_ptr& error);
[[nodiscard]] QString installFailureText(InstallFailure failure, int httpStatus);

} // namespace ostrel
