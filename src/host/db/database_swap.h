#pragma once

#include <QString>

namespace ostrel {

// Putting another database file in the live one's place (a recovery or a restore) without a
// moment in which the live name holds half a file.

void deleteCompanions(const QString& database);
// The live database's work file (its path + ".part") holding a flushed copy of the source,
// with the source's journal and write-ahead log beside it.
[[nodiscard]] QString prepareWorkFile(const QString& source, const QString& live);
// Folds the work file's journal or log into it, deletes the live database's companions, then
// renames the work file over it.
void putInPlace(const QString& work, const QString& live);
// Moves the companions of a database that is being set aside beside its kept copy (the
// copy's name and the same ending): a journal or write-ahead log may hold its newest data.
void moveCompanionsBeside(const QString& database, const QString& copy);

} // namespace ostrel
