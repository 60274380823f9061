// The one-time copy of the earlier product's data folder, resumable through its note file.
#include "host/db/legacy_copy.h"

#include "host/db/backup_files.h"
#include "host/db/database_swap.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// The words of the note, in the order they are written. Later calls read them back: copyLegacyData
// treats a word it does not know like "started" and copies the database again, so changing one
// affects folders that already have a note.
const QString kStarted = QStringLiteral("started");
const QString kDatabaseCopied = QStringLiteral("database");
const QString kDone = QStringLiteral("done");
const QString kBackupsFolder = QStringLiteral("backups");
const QString kCopyingSuffix = QStringLiteral(".copying");

QString noteFile(const QString& data)
{
    return QDir(data).filePath(QString::fromLatin1(kLegacyNoteName));
}

// No value means that the note could not be opened; an empty note is still a note and counts as a
// copy that was begun.
std::optional<QString> readNote(const QString& data)
{
    QFile note(noteFile(data));
    if (!note.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(note.readAll()).trimmed();
}

void writeNote(const QString& data, const QString& word)
{
    writeReplacing(noteFile(data), word.toUtf8());
}

// A regular file that is not a link; a link to a file counts as absent.
bool isPlainFile(const QString& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(fsPath(path), error));
}

bool isPlainFolder(const QString& path)
{
    std::error_code error;
    return fs::is_directory(fs::symlink_status(fsPath(path), error));
}

// The database and its companions get the same stamp, and each companion keeps its ending, so they
// still belong together under the new name.
void setAsideHalfCopy(const QString& database)
{
    const QString aside = database + QStringLiteral(".not-copied-") + fileStamp();
    const QStringList companions = companionsOf(database);
    renameReplacing(database, aside);
    for (const QString& companion : companions) {
        if (QFileInfo::exists(companion))
            renameReplacing(companion, aside + companion.mid(database.size()));
    }
}

// The database takes its final name last, once its companions are in place, so an interruption
// before that leaves no database under that name. Without a source file it does nothing, and the
// other files are still copied.
void copyDatabase(const QString& from, const QString& to)
{
    if (!isPlainFile(from))
        return;
    copyFlushed(from, to + kCopyingSuffix);
    // A log left by an earlier try would be read into the new copy as its own.
    deleteCompanions(to);
    for (const QString& companion : companionsOf(from)) {
        if (isPlainFile(companion))
            copyFlushed(companion, to + companion.mid(from.size()));
    }
    renameReplacing(to + kCopyingSuffix, to);
}

// Every plain file below the folder, links neither followed nor taken; the files outside
// "backups" first. A failure stops the walk with what it found so far.
QStringList collectFiles(const QString& legacy, const QStringList& skipped, QStringList& problems)
{
    QStringList files;
    QStringList backups;
    std::error_code error;
    fs::recursive_directory_iterator walk(fsPath(legacy), fs::directory_options::none, error);
    const fs::recursive_directory_iterator end;
    for (; !error && walk != end; walk.increment(error)) {
        // is_regular_file looks through a link at its target, so links need the second test.
        if (!walk->is_regular_file(error) || walk->is_symlink(error))
            continue;
        const QString path = QString::fromStdString(walk->path().string());
        if (skipped.contains(path))
            continue;
        const QString relative = QDir(legacy).relativeFilePath(path);
        // The slash keeps a neighbour such as "backups-old" from counting as part of the folder.
        if (relative == kBackupsFolder || relative.startsWith(kBackupsFolder + u'/'))
            backups.push_back(path);
        else
            files.push_back(path);
    }
    if (error)
        problems.push_back(legacy + QStringLiteral(": ") + QString::fromStdString(error.message()));
    return files + backups;
}

} // namespace

// Works on the text of the path alone: from "/d/X/Y" it steps up to "/d" and down again from
// there.
QString legacyDataDirectory(const QString& data)
{
    return QDir::cleanPath(data + QStringLiteral("/../../Dorvane/Dorvane"));
}

bool copyLegacyData(const QString& legacy, const QString& data)
{
    const QString from = QDir::cleanPath(QFileInfo(legacy).absoluteFilePath());
    const QString to = QDir::cleanPath(QFileInfo(data).absoluteFilePath());
    if (from == to)
        return false;
    // The word as it stood when the call began; it is not updated below, and the file loop relies
    // on that.
    const std::optional<QString> word = readNote(to);
    if (word == kDone || !isPlainFolder(from))
        return false;
    const QString database = liveDatabase(to);
    // A database without a note was not put there by this copy, so it is kept and the note closes
    // the matter for later calls.
    if (!word && QFileInfo::exists(database)) {
        writeNote(to, kDone);
        return false;
    }
    makeFolder(to);
    if (word != kDatabaseCopied) {
        // Must come before the database is touched: after an interruption without a note, the next
        // call would take what lies there for a database in use and write "done".
        writeNote(to, kStarted);
        if (QFileInfo::exists(database))
            setAsideHalfCopy(database);
        copyDatabase(liveDatabase(from), database);
        // From here on later calls leave the database alone and only go on with the other files.
        writeNote(to, kDatabaseCopied);
    }

    QStringList problems;
    const QString legacyDatabase = liveDatabase(from);
    const QStringList files = collectFiles(from, QStringList{legacyDatabase} + companionsOf(legacyDatabase), problems);
    for (const QString& file : files) {
        const QString relative = QDir(from).relativeFilePath(file);
        const QString target = QDir(to).filePath(relative);
        // Only a call that began with the database already copied skips files that are there; one
        // that copied the database itself copies each file.
        if (word == kDatabaseCopied && QFileInfo::exists(target))
            continue;
        try {
            makeFolder(QFileInfo(target).absolutePath());
            copyFlushed(file, target);
        } catch (const fs::filesystem_error& error) {
            // A failure below "backups" is not recorded as a problem, so it does not keep the note
            // from reaching "done".
            if (!relative.startsWith(kBackupsFolder + u'/'))
                problems.push_back(file + QStringLiteral(": ") + QString::fromStdString(error.code().message()));
        }
    }
    // Thrown before "done" is written, so the note stays at "database" and the next call tries the
    // missing files again.
    if (!problems.isEmpty()) {
        throw fs::filesystem_error(std::string(kLegacyCopyFailed) + problems.join(QStringLiteral("; ")).toStdString(),
                                   std::make_error_code(std::errc::io_error));
    }
    writeNote(to, kDone);
    return true;
}

bool copyDataFromBeforeRename()
{
    const QString data = dataDirectory();
    return copyLegacyData(legacyDataDirectory(data), data);
}

} // namespace ostrel
