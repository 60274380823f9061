#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace ostrel {

// The health test of a database file: SQLite's integrity check, and every row the program
// loads at start read as the program reads it. Damage (SQLite's CORRUPT and NOTADB codes, or
// such a row that does not read) gives false; any other error, such as a file that cannot be opened or is
// locked, is thrown as it is.
[[nodiscard]] bool databaseIsHealthy(const QString& path);
// Builds every index again from its tables, which also drops damaged index pages; true when
// the file is healthy afterwards, every row reads as the program reads it and names rows that
// are there, and every table's rows can be counted, false also when a
// table's rows break a unique index. Other errors are thrown as by the health test.
[[nodiscard]] bool rebuildIndexes(const QString& path);
// A file that can be put in the live database's place: healthy, with a schema version from 1
// to the current one, every table of that version and restaurant settings that can be read.
// Errors as by the health test.
[[nodiscard]] bool databaseIsRestorable(const QString& path);

// On a short-lived background worker.
QCoro::Task<bool> isHealthy(QString path);
QCoro::Task<bool> isRestorable(QString path);
// The same for a backup, where any SQLite error counts as damage.
QCoro::Task<bool> isRestorableBackup(QString path);

} // namespace ostrel
