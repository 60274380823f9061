/*
 * Saves the database and its photos as one dated folder, lists such folders and stages one for a
 * restore. A save checks the room, vacuums the open database into the new folder, copies the
 * photos and writes the description last; the listing demands both description and database, so a
 * copy cut short is not offered. A restore goes the other way: database into the backups folder,
 * missing photos into the data folder, then the request for the restore. When either fails, the
 * database file it was writing is removed and the error passes on.
 */
#include "host/db/full_copies.h"

#include "core/async/background.h"
#include "core/iso_time.h"
#include "core/json.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/photo_files.h"
#include "host/db/restore.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace ostrel {
namespace {

// Written by freeFolderName and demanded by listFullCopies: with another prefix, copies made
// earlier would no longer be listed.
const QString kFolderPrefix = QStringLiteral("Ostrel-full-copy-");
const QString kDescription = QStringLiteral("copy.json");
const QString kImages = QStringLiteral("images");
constexpr const char* kAppName = "Ostrel";
constexpr int kFormat = 1;

// A folder that does not exist gives an empty list, so data without photos needs no special case.
[[nodiscard]] QFileInfoList photoFiles(const QString& folder)
{
    QFileInfoList photos;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (isPhotoFileName(file.fileName()))
            photos.append(file);
    return photos;
}

[[nodiscard]] qint64 totalSize(const QFileInfoList& files)
{
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    return total;
}

// Free space that cannot be told lets the work go on; only a known figure below the bytes plus the
// margin refuses it.
void guardRoom(const FreeSpace& freeSpace, const QString& path, qint64 bytes)
{
    const auto free = freeSpace(path);
    if (free && *free < bytes + kFullCopyMarginBytes)
        throw RefusedAction(kDiskFullText);
}

// Each photo copied whole into the folder under its own name, off the event loop; the database
// was the first step of the work.
QCoro::Task<> copyPhotos(QFileInfoList photos, QString folder, Progress progress)
{
    auto job = inBackground([photos, folder, progress] {
        const std::int64_t total = photos.size() + 1;
        // With three photos the reports are 1, 2 and 3 of 4, each before its photo is copied, then
        // 4 of 4; with none, just 1 of 1.
        std::int64_t done = 1;
        for (const QFileInfo& photo : photos) {
            report(progress, done++, total);
            copyWhole(photo.filePath(), QDir(folder).filePath(photo.fileName()));
        }
        report(progress, total, total);
    });
    co_await job;
}

[[nodiscard]] QString freeFolderName(const QString& target)
{
    const QDir dir(target);
    const QString first = dir.filePath(kFolderPrefix + fileStamp());
    if (!QFileInfo::exists(first))
        return first;
    // A second copy within the same second gets "-2" after the stamp, a third "-3". The name is
    // only chosen here; the caller makes the folder.
    for (int n = 2;; ++n) {
        const QString next = dir.filePath(kFolderPrefix + fileStamp() + "-" + QString::number(n));
        if (!QFileInfo::exists(next))
            return next;
    }
}

void writeDescription(const QString& folder, qsizetype photos)
{
    Json description = Json::object();
    description["app"] = kAppName;
    description["format"] = kFormat;
    description["madeAt"] = utf8(isoUtc(QDateTime::currentDateTime()));
    description["photos"] = photos;
    writeFlushed(QDir(folder).filePath(kDescription), QByteArray::fromStdString(dumpJson(description)));
}

// The made time of a complete full copy; none when the folder is not one.
[[nodiscard]] std::optional<QDateTime> madeAtOf(const QDir& copy)
{
    const QString descriptionPath = copy.filePath(kDescription);
    if (!QFileInfo(descriptionPath).isFile() || !QFileInfo(copy.filePath(AppDatabase::kFileName)).isFile())
        return std::nullopt;
    try {
        QFile file(descriptionPath);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const Json description = parseJson(file.readAll().toStdString());
        const JsonFields fields(description, "full copy");
        const Json& app = fields.member("app");
        const Json& photos = fields.member("photos");
        if (!app.is_string() || app.get<std::string>() != kAppName || !(photos.is_null() || photos.is_number()))
            return std::nullopt;
        const std::optional<QString> madeAt = fields.optText("madeAt");
        const std::optional<QDateTime> time = madeAt ? parseIsoTime(*madeAt) : std::nullopt;
        // Without a usable "madeAt" the description's own modified time stands in, so the copy is
        // still listed.
        return time.value_or(QFileInfo(descriptionPath).lastModified());
    } catch (const std::exception&) {
        // One unreadable description drops its own folder, not the whole list.
        return std::nullopt;
    }
}

} // namespace

QCoro::Task<QString> saveFullCopy(AppDatabase& db, QString target, QString data, FreeSpace freeSpace, Progress progress)
{
    const QFileInfoList photos = photoFiles(photosFolder(data));
    const QFileInfo live(liveDatabase(data));
    makeFolder(target);
    guardRoom(freeSpace, target, totalSize(photos) + (live.exists() ? live.size() : 0));
    const QString copy = freeFolderName(target);
    const QString database = QDir(copy).filePath(AppDatabase::kFileName);
    const QString work = database + QStringLiteral(".part");
    try {
        const QString images = QDir(copy).filePath(kImages);
        // Makes the copy's folder too, which must exist first: SQLite creates the file of "VACUUM
        // INTO" but not its folder.
        makeFolder(images);
        // Uses run() and not transaction(), because SQLite refuses VACUUM inside a transaction.
        // Reading through the open connection also takes in commits still in the write-ahead log,
        // which a plain file copy would miss.
        auto vacuum = db.run([work](Connection& connection) { connection.execute("VACUUM INTO ?", {utf8(work)}); });
        co_await vacuum;
        flushFile(work);
        renameReplacing(work, database);
        auto copying = copyPhotos(photos, images, progress);
        co_await copying;
        writeDescription(copy, photos.size());
    } catch (...) {
        // The work file first: it is the large one, and the folder may not go whole.
        removeWorkFile(work);
        QDir(copy).removeRecursively();
        throw;
    }
    co_return copy;
}

std::vector<FullCopy> listFullCopies(const QString& folder)
{
    std::vector<FullCopy> copies;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!entry.fileName().startsWith(kFolderPrefix))
            continue;
        if (const auto madeAt = madeAtOf(QDir(entry.filePath())))
            copies.push_back({entry.filePath(), *madeAt});
    }
    // The folders share parent and prefix, so descending paths put the latest stamp first; madeAt
    // plays no part in the order.
    std::sort(copies.begin(), copies.end(), [](const FullCopy& a, const FullCopy& b) { return a.folder > b.folder; });
    return copies;
}

QCoro::Task<int> requestFullRestore(QString folder, QString data, FreeSpace freeSpace, Progress progress)
{
    const QDir copy(folder);
    const QFileInfo database(copy.filePath(AppDatabase::kFileName));
    if (!database.isFile() || !QFileInfo(copy.filePath(kDescription)).isFile())
        throw RefusedAction(kNotAFullCopyText);
    const QString backups = backupFolder(data);
    makeFolder(backups);

    // Photos are matched by name alone and those already here stay untouched: with A and B in the
    // copy and A present, only B is copied and 1 is returned.
    std::set<QString> present;
    for (const QFileInfo& photo : photoFiles(photosFolder(data)))
        present.insert(photo.fileName());
    QFileInfoList missing;
    for (const QFileInfo& photo : photoFiles(copy.filePath(kImages)))
        if (!present.contains(photo.fileName()))
            missing.append(photo);
    guardRoom(freeSpace, data, totalSize(missing) + database.size());

    const QString staged = nextBackupName(backups, QStringLiteral("-full-copy"));
    try {
        auto copyDatabase = inBackground([source = database.filePath(), staged] { copyWhole(source, staged); });
        co_await copyDatabase;
        makeFolder(photosFolder(data));
        auto copying = copyPhotos(missing, photosFolder(data), progress);
        co_await copying;
        // Requested last, so that a failed copy leaves no restore waiting for a database or photos
        // that never arrived.
        auto stage = requestRestore(staged, data);
        co_await stage;
    } catch (...) {
        // Photos already copied stay; a later attempt finds their names present and skips them.
        removeQuietly(staged);
        throw;
    }
    co_return static_cast<int>(missing.size());
}

} // namespace ostrel
