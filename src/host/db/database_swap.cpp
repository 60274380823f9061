#include "host/db/database_swap.h"

#include "host/db/backup_files.h"
#include "platform/durable_files.h"

#include <QFileInfo>

namespace ostrel {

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
    return work;
}

void putInPlace(const QString& work, const QString& live)
{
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
