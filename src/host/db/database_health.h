#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace ostrel {

// The health test of a database file: SQLite's quick check answers exactly "ok". Damage
// (SQLite's CORRUPT and NOTADB codes) gives false; any other error, such as a file that cannot
// be opened or is locked, is thrown as it is.
[[nodiscard]] bool databaseIsHealthy(const QString& path);

// The health test on a short-lived background worker.
QCoro::Task<bool> isHealthy(QString path);
// The same for a backup, where any SQLite error counts as damage.
QCoro::Task<bool> isBackupHealthy(QString path);

} // namespace ostrel
