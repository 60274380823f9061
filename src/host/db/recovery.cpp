// The damage check at start: mending or replacing a damaged database, and its note.
#include "host/db/recovery.h"

#include "core/async/background.h"
#include "core/iso_time.h"
#include "core/json.h"
#include "host/db/backup_files.h"
#include "host/db/database_health.h"
#include "host/db/database_swap.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace ostrel {
namespace {

[[nodiscard]] QString notePath(const QString& data)
{
    return QDir(data).filePath(QStringLiteral("recovered.json"));
}

// Turns a Recovery into the JSON that recoveryNote reads back, so a key must be changed in both.
// Only backup and savedAt are written when unset, as null; the rest are left out at their
// defaults. The error has no key here: callers write no note for a failed recovery.
void writeNote(const QString& data, const Recovery& recovery)
{
    Json note = Json::object();
    note["backup"] = textJson(recovery.backup);
    note["savedAt"] = recovery.savedAt ? Json(utf8(isoUtc(*recovery.savedAt))) : Json(nullptr);
    if (recovery.repaired)
        note["repaired"] = true;
    if (recovery.droppedFrames > 0)
        note["droppedFrames"] = recovery.droppedFrames;
    if (recovery.intact)
        note["intact"] = true;
    if (recovery.salvaged) {
        Json tables = Json::array();
        for (const TableSalvage& table : *recovery.salvaged) {
            Json entry{{"table", table.table},   {"kept", table.kept},         {"lost", table.lost},
                       {"unlinked", table.unlinked}, {"fromBackup", table.fromBackup}, {"inBackup", table.inBackup},
                       {"damaged", table.damaged}};
            if (!table.takenBack.empty())
                entry["takenBack"] = table.takenBack;
            if (!table.setAside.empty())
                entry["setAside"] = table.setAside;
            tables.push_back(std::move(entry));
        }
        note["salvaged"] = tables;
    }
    writeFlushed(notePath(data), QByteArray::fromStdString(dumpJson(note)));
}

// A damaged copy of this very file made at an earlier start: same length, same modified time.
[[nodiscard]] std::optional<QString> alreadyKept(const QString& file, const QString& folder)
{
    // These calls throw when the file cannot be read; keepDamaged calls this outside its try, so
    // the error ends the recovery in recoverIfDamaged.
    const auto size = std::filesystem::file_size(fsPath(file));
    const auto modified = std::filesystem::last_write_time(fsPath(file));
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.filePath().endsWith(QStringLiteral(".sqlite.bad")))
            continue;
        const auto path = fsPath(entry.filePath());
        // Length and time stand in for comparing contents, so a repeated start on the same damaged
        // file can reuse the copy instead of filling the folder with equal ones.
        if (std::filesystem::file_size(path) == size && std::filesystem::last_write_time(path) == modified)
            return entry.filePath();
    }
    return std::nullopt;
}

// Keeps a copy of the damaged live file; none when the disk would not take it.
[[nodiscard]] std::optional<QString> keepDamaged(const QString& live, const QString& folder)
{
    if (auto kept = alreadyKept(live, folder))
        return kept;
    const QString copy = damagedCopyName(folder);
    // Only file system errors count as a disk that would not take the copy; other exceptions pass
    // through. The unfinished ".part" file is removed so that it takes up no space.
    try {
        return copyWhole(live, copy);
    } catch (const std::filesystem::filesystem_error&) {
        removeQuietly(copy + QStringLiteral(".part"));
        return std::nullopt;
    }
}

// Tests the backups in the order of listBackups and stops at the first that passes, so "newest"
// depends on that list starting with the newest.
QCoro::Task<std::optional<QFileInfo>> newestHealthyBackup(QString data)
{
    for (const QFileInfo& backup : listBackups(data)) {
        auto test = isRestorableBackup(backup.filePath());
        if (co_await test)
            co_return backup;
    }
    co_return std::nullopt;
}

// Puts a finished work file in the live file's place, keeping the damaged file, with the note.
void replaceDamaged(const QString& data, const QString& work, const Recovery& recovery)
{
    const QString live = liveDatabase(data);
    const QString folder = backupFolder(data);
    makeFolder(folder);
    const std::optional<QString> kept = keepDamaged(live, folder);
    // The note is written while the live file is still in place. If a later step throws,
    // recoverIfDamaged deletes it again, so no note is left that tells of a swap that failed.
    writeNote(data, recovery);
    if (kept)
        moveCompanionsBeside(live, *kept);
    // The swap comes last: until here the live path still holds the damaged file, and a start cut
    // short earlier finds it and begins again.
    putInPlace(work, live);
}

// Every row that can be read, in a new file, with the backup's rows where the file's are
// damaged; none when nothing of the file can be read.
QCoro::Task<std::optional<Recovery>> salvage(QString data, std::optional<QFileInfo> backup)
{
    const QString live = liveDatabase(data);
    const QString work = live + QStringLiteral(".part");
    // An earlier start that was cut short may have left a work file under this name.
    removeWorkFile(work);
    const std::optional<QString> source = backup ? std::optional(backup->filePath()) : std::nullopt;
    // A value the backup holds unreadable too may read in an older one.
    std::vector<QString> older;
    // Collects the backups listed after the chosen one. With A, B, C listed and B chosen, A is
    // passed over, B sets the flag only after the push was skipped, and C is added. Without a
    // chosen backup the list stays empty.
    bool past = false;
    for (const QFileInfo& file : listBackups(data)) {
        if (past)
            older.push_back(file.filePath());
        past = past || (source && file.filePath() == *source);
    }
    auto copying = inBackground([live, work, source, older] { return salvageDatabase(live, work, source, older); });
    const std::optional<std::vector<TableSalvage>> tables = co_await copying;
    if (!tables) {
        removeWorkFile(work);
        co_return std::nullopt;
    }
    Recovery salvaged{.salvaged = *tables};
    // The backup is named only when at least one table took rows from it. The branch dereferences
    // backup, so it relies on fromBackup staying 0 when no source was passed.
    if (std::any_of(tables->begin(), tables->end(), [](const TableSalvage& t) { return t.fromBackup > 0; })) {
        salvaged.backup = backup->fileName();
        salvaged.savedAt = backup->lastModified();
    }
    replaceDamaged(data, work, salvaged);
    co_return salvaged;
}

// The last resort, once neither repair nor salvage gave a file. With a backup it goes through a
// work file and replaceDamaged; without one the damaged file is moved away and no live file
// remains.
Recovery putBack(const QString& data, const std::optional<QFileInfo>& source)
{
    const QString live = liveDatabase(data);
    const QString folder = backupFolder(data);
    makeFolder(folder);
    if (!source) {
        const Recovery empty;
        writeNote(data, empty);
        const QString damaged = damagedCopyName(folder);
        // Nothing takes the live file's place here, so it is renamed rather than copied, and its
        // companions follow it under the new name.
        renameReplacing(live, damaged);
        moveCompanionsBeside(live, damaged);
        return empty;
    }
    const QString work = prepareWorkFile(source->filePath(), live);
    const Recovery recovery{source->fileName(), source->lastModified(), std::nullopt};
    replaceDamaged(data, work, recovery);
    return recovery;
}

// Indexes are built from the tables, so a copy whose tables are sound once its indexes are
// built again gives up nothing; the damaged file is kept all the same.
QCoro::Task<std::optional<Recovery>> repairOnCopy(QString data)
{
    const QString live = liveDatabase(data);
    // Source and target are the same database: the rebuild works on a copy, and the live file
    // stays untouched unless rebuildIndexes reports success.
    const QString work = prepareWorkFile(live, live);
    auto rebuilding = inBackground([work] { return rebuildIndexes(work); });
    if (!co_await rebuilding) {
        removeWorkFile(work);
        co_return std::nullopt;
    }
    const Recovery repaired{.repaired = true};
    replaceDamaged(data, work, repaired);
    co_return repaired;
}

} // namespace

// Tries the remedies from the least loss to the most: rebuilt indexes, then salvaged rows, then a
// whole backup. Each returns none to hand over to the next, while an exception ends the attempt.
QCoro::Task<std::optional<Recovery>> recoverIfDamaged(QString data)
{
    const QFileInfo live(liveDatabase(data));
    if (!live.exists())
        co_return std::nullopt;
    // SQLite takes an empty file for a new database; with backups at hand it is data lost.
    const bool empty = live.size() == 0;
    if (empty && listBackups(data).isEmpty())
        co_return std::nullopt;
    if (!empty) {
        auto test = isHealthy(live.filePath());
        if (co_await test)
            co_return std::nullopt;
    }
    try {
        // An empty file has no indexes to rebuild and no rows to salvage, so it goes straight to
        // putBack with the newest healthy backup, or with none if every backup fails its test.
        if (!empty) {
            auto repair = repairOnCopy(data);
            if (std::optional<Recovery> repaired = co_await repair)
                co_return repaired;
        }
        auto finding = newestHealthyBackup(data);
        const std::optional<QFileInfo> backup = co_await finding;
        if (!empty) {
            auto salvaging = salvage(data, backup);
            if (std::optional<Recovery> salvaged = co_await salvaging)
                co_return salvaged;
        }
        co_return putBack(data, backup);
    } catch (const std::exception& e) {
        // The failed step may have written its note already; the error travels only in the
        // returned value.
        removeQuietly(notePath(data));
        co_return Recovery{std::nullopt, std::nullopt, QString::fromStdString(e.what())};
    }
}

Recovery withDroppedLog(const QString& data, std::optional<Recovery> recovery, std::int64_t frames)
{
    // No recovery means the database itself was sound. With none and 3 frames, the result is
    // intact with droppedFrames 3; after a salvage, its fields are kept and the count is added,
    // since writeNote replaces the whole note.
    Recovery noted = recovery.value_or(Recovery{.intact = true});
    noted.droppedFrames = frames;
    if (!noted.error)
        writeNote(data, noted);
    return noted;
}

std::optional<Recovery> recoveryNote(const QString& data)
{
    QFile file(notePath(data));
    if (!file.exists())
        return std::nullopt;
    try {
        // A note that exists but cannot be opened or parsed still yields a value, equal to the one
        // putBack notes when it had no backup; none is kept for a missing file.
        if (!file.open(QIODevice::ReadOnly))
            return Recovery{};
        const Json note = parseJson(file.readAll().toStdString());
        const JsonFields fields(note, "recovery note");
        Recovery recovery;
        recovery.backup = fields.optText("backup");
        recovery.repaired = fields.boolean("repaired");
        recovery.droppedFrames = fields.integer("droppedFrames");
        recovery.intact = fields.boolean("intact");
        // Without the key the field stays none, which tells a recovery that salvaged nothing apart
        // from one with a list of tables.
        if (fields.find("salvaged"))
            recovery.salvaged = fields.list("salvaged", [](const Json& entry) {
                const JsonFields table(entry, "salvaged table");
                const auto keys = [&](const char* name) {
                    std::vector<std::string> out;
                    for (const QString& key : table.textList(name))
                        out.push_back(utf8(key));
                    return out;
                };
                // The values are matched by position, so their order must follow the members of
                // TableSalvage. A missing table, kept or lost makes the whole note unreadable.
                return TableSalvage{utf8(table.requiredText("table")), table.requiredInteger("kept"),
                                    table.requiredInteger("lost"),   table.integer("unlinked"),
                                    table.integer("fromBackup"),     table.integer("inBackup"),
                                    table.boolean("damaged"),        keys("takenBack"),
                                    keys("setAside")};
            });
        if (const auto savedAt = fields.optText("savedAt"))
            recovery.savedAt = parseIsoTime(*savedAt);
        return recovery;
    } catch (const std::exception&) {
        return Recovery{};
    }
}

void clearRecoveryNote(const QString& data)
{
    removeIfExists(notePath(data));
}

} // namespace ostrel
