#pragma once

#include "platform/data_folder.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace ostrel {

// Putting back a backup that staff chose: choosing only stages it in "restore-pending.txt";
// the next start puts it in place before the database is opened.

enum class RestoreResult {
    none,    // nothing was staged
    applied, // the staged file is now the database
    failed,  // the staged file was missing or damaged; nothing was changed
};

inline constexpr const char* kDamagedBackupText = "This backup is damaged and can't be put back.";

// Tests the file and stages it, replacing an earlier choice; a file that is damaged or not a
// database of this host is refused with kDamagedBackupText and the earlier choice stays.
QCoro::Task<> requestRestore(QString file, QString data = dataDirectory());
[[nodiscard]] std::optional<QString> pendingRestore(const QString& data = dataDirectory());
void cancelRestore(const QString& data = dataDirectory());

// At start, before the damage check: puts the staged file in place, keeping a copy of the
// database it replaces; a staged file that is missing, damaged or not a database of this host
// fails and leaves the live file alone. Errors are thrown and the marker stays, so the next
// start tries again.
QCoro::Task<RestoreResult> applyPendingRestore(QString data = dataDirectory());

} // namespace ostrel
