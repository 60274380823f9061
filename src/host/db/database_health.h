#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace ostrel {

// What SQLite's integrity check finds in a database file.
enum class Health {
    healthy,
    // Only indexes disagree with their tables, every page sound: REINDEX mends it, no data lost.
    indexesDamaged,
    damaged,
};

// The health test of a database file. Damage (SQLite's CORRUPT and NOTADB codes) gives
// `damaged`; any other error, such as a file that cannot be opened or is locked, is thrown as
// it is.
[[nodiscard]] Health databaseHealth(const QString& path);
[[nodiscard]] bool databaseIsHealthy(const QString& path);
// Builds every index again from its tables; true when the file is healthy afterwards, false
// also when a table's rows break a unique index. Other errors are thrown as by the health test.
[[nodiscard]] bool rebuildIndexes(const QString& path);
// A file that can be put in the live database's place: healthy, with a schema version from 1
// to the current one and every table of that version. Errors as by the health test.
[[nodiscard]] bool databaseIsRestorable(const QString& path);

// On a short-lived background worker.
QCoro::Task<Health> healthOf(QString path);
QCoro::Task<bool> isHealthy(QString path);
QCoro::Task<bool> isRestorable(QString path);
// The same for a backup, where any SQLite error counts as damage.
QCoro::Task<bool> isRestorableBackup(QString path);

} // namespace ostrel
