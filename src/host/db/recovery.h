#pragma once

#include "host/db/salvage.h"
#include "platform/data_folder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// What a start-up recovery of a damaged database did. All fields none: there was no healthy
// backup and the host started with an empty database. `repaired`: the damage went away when
// the indexes were built again, so no data was given up and no backup put back. `salvaged`:
// the rows that could still be read were copied into a new file, which the host started on;
// `backup` then names the backup whose rows filled in the damaged tables, when it gave any.
struct Recovery {
    // The file name of the backup put back.
    std::optional<QString> backup;
    // That backup file's last-modified time.
    std::optional<QDateTime> savedAt;
    // Why the recovery stopped; never stored in the note.
    std::optional<QString> error;
    bool repaired = false;
    // Per table, what was kept and what was lost.
    std::optional<std::vector<TableSalvage>> salvaged;
    // Committed frames of the write-ahead log that could not be read back, kept with a copy of
    // the database in the backups folder; `intact`: the database itself was sound.
    std::int64_t droppedFrames = 0;
    bool intact = false;

    friend bool operator==(const Recovery&, const Recovery&) = default;
};

// Before the database is opened: when the live file is damaged, its indexes are built again
// on a copy, which takes its place when it is healthy; else every row that can still be read
// is copied into a new file together with the rows of the newest healthy backup that the
// damaged tables lack, and that file takes its place; else, when nothing can be read, that
// backup is put in its place. Each time the damaged file is kept in the backups folder and "recovered.json" is
// written for the screens. An empty file counts as damaged when there are backups. None when
// there is no file or it is healthy; a failed recovery is returned with its error. Errors of
// the health test itself are thrown, nothing changed.
QCoro::Task<std::optional<Recovery>> recoverIfDamaged(QString data = dataDirectory());

// Adds the frames of the write-ahead log that a start dropped to its recovery, or makes an
// intact one for them, and notes it unless the recovery failed.
[[nodiscard]] Recovery withDroppedLog(const QString& data, std::optional<Recovery> recovery, std::int64_t frames);

// The note an earlier start left; an unreadable note reads as an empty Recovery.
[[nodiscard]] std::optional<Recovery> recoveryNote(const QString& data = dataDirectory());
// The screens call this once they have shown the note.
void clearRecoveryNote(const QString& data = dataDirectory());

} // namespace ostrel
