// The texts and rules of the backups, updates and problems cards, without screens.
#include "host/ui/system/system_rules.h"

#include "host/services/updates/update_service.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/labels.h"

#include <cmath>
#include <filesystem>

namespace ostrel {

namespace {

// Turns backup files, backup status, log text and download errors into the lists, numbers and
// sentences the cards show. The functions keep no state between calls, and only newestBackups()
// looks at the disk. backupBannerLines() words a failure through backupFailureText(). For updates,
// installProblemOf() first sorts an exception into a kind and a status, which installFailureText()
// turns into a sentence.
constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1'048'576;

} // namespace

std::vector<BackupEntry> newestBackups(const QFileInfoList& files)
{
    std::vector<BackupEntry> out;
    for (QFileInfo file : files) {
        // QFileInfo caches what it has read, so the copy is refreshed to notice a file deleted or
        // grown since the list was made.
        file.refresh();
        if (!file.exists())
            continue;
        out.push_back({file.absoluteFilePath(), file.size(), file.lastModified()});
    }
    // By each file's own time: a name is no proof of when it was made.
    std::stable_sort(out.begin(), out.end(), [](const BackupEntry& a, const BackupEntry& b) { return a.time > b.time; });
    // Cutting comes after sorting, so the oldest fall off: of 8 files the 3 oldest go. Files with
    // equal times keep their order from the input.
    if (out.size() > static_cast<std::size_t>(kBackupsListed))
        out.resize(static_cast<std::size_t>(kBackupsListed));
    return out;
}

QString backupSizeText(qint64 bytes)
{
    // Adding 1023 before the whole-number division rounds up: 1025 bytes give 2048 / 1024 = "2
    // KB", 1 byte gives "1 KB" and 0 bytes stay "0 KB".
    if (bytes < kMiB)
        return QString::number((bytes + kKiB - 1) / kKiB) + QStringLiteral(" KB");
    return QString::number(double(bytes) / double(kMiB), 'f', 1) + QStringLiteral(" MB");
}

QString backupFailureText(const BackupStatus& status)
{
    QString reason = status.failureDetail.value_or(QString());
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return hs(status.failure.value_or(QString()), {{QStringLiteral("reason"), reason}});
}

QStringList backupBannerLines(const BackupStatus& status, const QDateTime& now)
{
    // The order of the tests decides when several hold: a full disk hides a failure, and a failure
    // hides a missing first backup. The last return may dereference lastSuccess only because the
    // test before it has handled the empty case.
    if (!status.needsAttention(now))
        return {};
    if (status.diskFull)
        return {hs(QStringLiteral("The disk is full. The data folder {folder} has {free} free."), diskRoomArgs(*status.diskFull)),
                hs(QStringLiteral("New orders and changes are not saved until some space is freed."))};
    if (status.failure)
        return {hs(QStringLiteral("Backups are failing. {reason}"), {{QStringLiteral("reason"), backupFailureText(status)}}),
                hs(QStringLiteral("Orders are still saved, but there is no recent backup."))};
    if (!status.lastSuccess)
        return {hs(QStringLiteral("No backup has been made yet. Backups should be made every hour."))};
    return {hs(QStringLiteral("The newest backup is from {time}, and the data has changed since. Backups should be made every hour."),
               {{QStringLiteral("time"), dateTimeText(*status.lastSuccess)}})};
}

QString problemsText(const QString& log)
{
    // The trailing white space must go before the lines are counted: 200 lines with a final line
    // break would split into 201 parts, and the first real line would be cut for an empty one.
    qsizetype end = log.size();
    while (end > 0 && log.at(end - 1).isSpace())
        --end;
    const QString text = log.left(end);
    const QStringList lines = text.split(u'\n');
    if (lines.size() <= kProblemLinesShown)
        return text;
    // With 250 lines this starts at index 50 and keeps the last 200.
    return lines.mid(lines.size() - kProblemLinesShown).join(u'\n');
}

int downloadPercent(double progress)
{
    // 0.125 becomes 12.5 and shows as 13; 0.996 already shows as 100. The value is not clamped, so
    // the range is up to the caller.
    return int(std::lround(progress * 100));
}

InstallProblem installProblemOf(const std::exception_ptr& error)
{
    // An exception_ptr reveals its type only when rethrown, so error must hold an exception. Types
    // not caught by name below count as offline.
    try {
        std::rethrow_exception(error);
    } catch (const DamagedInstaller&) {
        return {InstallFailure::damaged};
    } catch (const InstallerUnavailable& refused) {
        return {InstallFailure::unavailable, refused.status};
    } catch (const InstallerNotSaved&) {
        return {InstallFailure::disk};
    } catch (const std::filesystem::filesystem_error&) {
        return {InstallFailure::disk};
    } catch (...) {
        return {InstallFailure::offline};
    }
}

QString installFailureText(InstallFailure failure, int httpStatus)
{
    // Only the unavailable case uses httpStatus; for the other kinds its value doesn't matter.
    switch (failure) {
    case InstallFailure::offline:
        return hs(QStringLiteral("Couldn't reach {site}. Check this computer's internet connection."));
    case InstallFailure::damaged:
        return hs(QStringLiteral("The download was damaged. Try again."));
    case InstallFailure::disk:
        return hs(QStringLiteral("The update could not be saved on this computer. The disk may be full, or an "
                                 "antivirus may be blocking the file. Free some space and try again."));
    case InstallFailure::unavailable:
        return hs(QStringLiteral("{site} did not provide the update (HTTP {status}). Try again later, or write to {email}."),
                  {{QStringLiteral("status"), httpStatus}});
    case InstallFailure::handOver:
        return hs(QStringLiteral("The update was downloaded but could not be handed over. Try again, or write to {email}."));
    }
    return {};
}

} // namespace ostrel
