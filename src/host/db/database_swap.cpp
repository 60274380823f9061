#include "host/db/database_swap.h"

#include "host/db/backup_files.h"
#include "platform/durable_files.h"

#include <QFileInfo>

namespace ostrel {
namespace {

// The journal and the write-ahead log, the first two of companionsOf().
constexpr qsizetype kContentCompanions = 2;

} // namespace

void deleteCompanions(const QString& database)
{
    for (const QString& companion : companionsOf(database))
        removeIfExists(companion);
}

QString prepareWorkFile(const QString& source, const QString& live)
{
    const QString work = live + QStringLiteral(".part");
    deleteCompanions(work);
    copyFlushed(source, work);
    // A hot journal or a write-ahead log beside the source is part of its content; the shared
    // memory index is not, SQLite builds it again from the log.
    const QStringList from = companionsOf(source);
    const QStringList to = companionsOf(work);
    for (qsizetype i = 0; i < kContentCompanions; ++i)
        if (QFileInfo::exists(from[i]))
            copyFlushed(from[i], to[i]);
    return work;
}

void putInPlace(const QString& work, const QString& live)
{
    // Only one name moves, so the work file must hold everything alone.
    settleDatabase(work);
    deleteCompanions(live);
    renameReplacing(work, live);
}

void moveCompanionsBeside(const QString& database, const QString& copy)
{
    const QStringList from = companionsOf(database);
    const QStringList to = companionsOf(copy);
    for (qsizetype i = 0; i < from.size(); ++i)
        if (QFileInfo::exists(from[i]))
            renameReplacing(from[i], to[i]);
}

} // namespace ostrel
