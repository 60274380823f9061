#include "host/db/backup_files.h"

#include "core/async/background.h"
#include "core/json.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/connection.h"
#include "host/db/sql/sql_error.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace ostrel {
namespace {

// Pruning keeps the newest backups, every backup of the latest days that have backups, and
// the newest backup of each of the last days that have backups.
constexpr qsizetype kNewestKept = 30;
constexpr qsizetype kRecentDaysKept = 3;
constexpr qsizetype kDaysKept = 30;
constexpr qsizetype kDamagedKept = 3;
constexpr qint64 kDamagedKeptMs = 2'592'000'000; // 30 days
constexpr int kNumberDigits = 6;
// A number above this is no backup of this host's making (an hourly backup reaches it after
// ten thousand years) and counts as 0.
constexpr qint64 kLargestNumber = 99'999'999;

const QString kBackupSuffix = QStringLiteral(".sqlite");
const QString kDamagedSuffix = QStringLiteral(".sqlite.bad");
const QString kJournal = QStringLiteral("-journal");
const QString kPart = QStringLiteral(".part");
const QString kOrphanJournalSuffix = kBackupSuffix + kJournal;

[[nodiscard]] QFileInfoList filesIn(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

[[nodiscard]] qint64 backupNumber(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^menu_host-s([0-9]+)-"));
    const auto match = pattern.match(fileName);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qint64 number = match.captured(1).toLongLong(&ok);
    return ok && number <= kLargestNumber ? number : 0;
}

// The backup set of a folder, newest first.
[[nodiscard]] QFileInfoList backupSet(const QString& folder)
{
    QFileInfoList set;
    for (const QFileInfo& file : filesIn(folder))
        if (file.filePath().endsWith(kBackupSuffix))
            set.append(file);
    std::sort(set.begin(), set.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const qint64 na = backupNumber(a.fileName());
        const qint64 nb = backupNumber(b.fileName());
        return na != nb ? na > nb : a.fileName() > b.fileName();
    });
    return set;
}

void prune(const QString& folder, qsizetype keep)
{
    std::vector<QDate> days;
    qsizetype kept = 0;
    const QFileInfoList set = backupSet(folder);
    for (qsizetype i = 0; i < set.size(); ++i) {
        const QDate day = backupMadeAt(set[i]).date();
        auto found = std::find(days.begin(), days.end(), day);
        const bool isNew = found == days.end();
        if (isNew)
            found = days.insert(days.end(), day);
        const auto dayPosition = found - days.begin();
        const bool candidate = i < kNewestKept || dayPosition < kRecentDaysKept || (isNew && dayPosition < kDaysKept);
        if (candidate && kept < keep) {
            ++kept;
            continue;
        }
        removeQuietly(set[i].filePath());
        removeQuietly(set[i].filePath() + kJournal);
    }
    for (const QString& file : oldDamagedCopies(folder))
        removeQuietly(file);
}

[[nodiscard]] qint64 freeBytes(const FreeSpace& freeSpace, const QString& folder)
{
    return freeSpace(folder).value_or(kBackupRoomBytes);
}

void makeRoom(const QString& folder, int keep, const FreeSpace& freeSpace)
{
    if (freeBytes(freeSpace, folder) >= kBackupRoomBytes)
        return;
    prune(folder, std::min(keep, kBackupsKeptWhenLow));
    if (freeBytes(freeSpace, folder) < kBackupRoomBytes)
        throw RefusedAction(kDiskFullText);
}

// A date and time whose fields may lie out of range; they carry into the next larger unit.
[[nodiscard]] QDateTime carriedOver(int year, int month, int day, int hours, int minutes, int seconds)
{
    const qint64 totalSeconds = (static_cast<qint64>(hours) * 60 + minutes) * 60 + seconds;
    constexpr qint64 kDaySeconds = 86'400;
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1 + totalSeconds / kDaySeconds);
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(totalSeconds % kDaySeconds)));
}

} // namespace

QString backupFolder(const QString& data)
{
    return QDir(data).filePath(QStringLiteral("backups"));
}

QString liveDatabase(const QString& data)
{
    return QDir(data).filePath(QString::fromLatin1(AppDatabase::kFileName));
}

QStringList companionsOf(const QString& database)
{
    return {database + kJournal, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")};
}

QFileInfoList listBackups(const QString& data)
{
    // Copying a file gives it the time of the copy; the number the host gave it stays. The top
    // number, where counting did not reach it, was put there by hand and counts for none.
    QFileInfoList set = backupSet(backupFolder(data));
    const bool reached = std::any_of(set.begin(), set.end(), [](const QFileInfo& f) { return backupNumber(f.fileName()) == kLargestNumber - 1; });
    if (!reached)
        std::stable_partition(set.begin(), set.end(), [](const QFileInfo& f) { return backupNumber(f.fileName()) != kLargestNumber; });
    return set;
}

QDateTime backupMadeAt(const QFileInfo& file)
{
    static const QRegularExpression pattern(
        QStringLiteral("([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2})-([0-9]{2})-([0-9]{2})"));
    const auto match = pattern.match(file.fileName());
    if (!match.hasMatch())
        return file.lastModified();
    const auto field = [&](int n) { return match.captured(n).toInt(); };
    return carriedOver(field(1), field(2), field(3), field(4), field(5), field(6));
}

QCoro::Task<QString> backupLive(AppDatabase& db, QString data)
{
    const QString folder = backupFolder(data);
    makeFolder(folder);
    makeRoom(folder, kBackupsKept, freeDiskBytes);
    const QString target = nextBackupName(folder);
    const QString work = target + kPart;
    try {
        removeIfExists(work);
        auto vacuum = db.run([work](Connection& connection) { connection.execute("VACUUM INTO ?", {utf8(work)}); });
        co_await vacuum;
        flushFile(work);
        renameReplacing(work, target);
    } catch (...) {
        removeWorkFile(work);
        throw;
    }
    prune(folder, kBackupsKept);
    co_return target;
}

QCoro::Task<> backupDatabase(StartupBackup options)
{
    const QString live = liveDatabase(options.data);
    if (!QFileInfo::exists(live))
        co_return;
    auto job = inBackground([live, options] {
        const QString folder = backupFolder(options.data);
        makeFolder(folder);
        makeRoom(folder, options.keep, options.freeSpace);
        settleDatabase(live);
        // A copy keeps the file's time, the database's last change (last night's after a night
        // closed); the backup carries the time it was made, as a live backup does.
        const QString target = nextBackupName(folder);
        const QString part = target + kPart;
        copyFlushed(live, part);
        std::filesystem::last_write_time(fsPath(part), std::filesystem::file_time_type::clock::now());
        flushFile(part);
        renameReplacing(part, target);
        prune(folder, options.keep);
    });
    co_await job;
}

void sweepLeftovers(const QString& data)
{
    const QString work = liveDatabase(data) + kPart;
    QStringList leftovers = QStringList{work} + companionsOf(work);
    const QString folder = backupFolder(data);
    if (QFileInfo(folder).isDir()) {
        for (const QFileInfo& file : filesIn(folder)) {
            const QString path = file.filePath();
            if (path.endsWith(kPart) || path.endsWith(kPart + kJournal))
                leftovers.append(path);
            else if (path.endsWith(kOrphanJournalSuffix) && !QFileInfo::exists(path.chopped(kJournal.size())))
                leftovers.append(path);
        }
        leftovers += oldDamagedCopies(folder);
    }
    for (const QString& file : leftovers)
        removeQuietly(file);
}

QString fileStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss"));
}

QString nextBackupName(const QString& folder, const QString& suffix)
{
    // One above the largest number, unless that leaves the range or is taken: a number put at
    // the top by hand is passed over once it is reached, and counting goes on from the largest
    // number below it with a free number after it.
    std::vector<qint64> numbers{0};
    for (const QFileInfo& file : backupSet(folder))
        numbers.push_back(backupNumber(file.fileName()));
    std::sort(numbers.begin(), numbers.end(), std::greater<>());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    qint64 next = 1;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] < kLargestNumber && (i == 0 || numbers[i - 1] != numbers[i] + 1)) {
            next = numbers[i] + 1;
            break;
        }
    const QString number = QStringLiteral("%1").arg(next, kNumberDigits, 10, QLatin1Char('0'));
    return QDir(folder).filePath(QStringLiteral("menu_host-s") + number + "-" + fileStamp() + suffix + kBackupSuffix);
}

QString damagedCopyName(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("menu_host-") + fileStamp() + QStringLiteral("-damaged") + kDamagedSuffix);
}

QStringList oldDamagedCopies(const QString& folder)
{
    QFileInfoList damaged;
    for (const QFileInfo& file : filesIn(folder))
        if (file.filePath().endsWith(kDamagedSuffix))
            damaged.append(file);
    std::sort(damaged.begin(), damaged.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() > b.fileName(); });
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QStringList old;
    for (qsizetype i = 0; i < damaged.size(); ++i) {
        if (i < kDamagedKept && now - backupMadeAt(damaged[i]).toMSecsSinceEpoch() <= kDamagedKeptMs)
            continue;
        old.append(damaged[i].filePath());
        old += companionsOf(damaged[i].filePath());
    }
    return old;
}

void removeWorkFile(const QString& work)
{
    for (const QString& file : QStringList{work} + companionsOf(work))
        removeQuietly(file);
}

void settleDatabase(const QString& path)
{
    Connection connection(path, Connection::OpenMode::existingOnly);
    connection.query("PRAGMA schema_version", {}, [](const ResultRow&) {});
    // A log left by a kill holds committed pages: they go into the main file before it is copied
    // alone. The file keeps its mode, so one this host may not open stays as it is.
    bool folded = false;
    connection.query("PRAGMA wal_checkpoint(TRUNCATE)", {}, [&](const ResultRow& row) { folded = row.integer(0) == 0; });
    if (!folded)
        throw SqlError(SQLITE_BUSY, "the write-ahead log could not be folded in: " + utf8(path));
}

} // namespace ostrel
