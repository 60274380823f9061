/*
 * Resolves the per-user folders through QStandardPaths on each call; it only builds paths and
 * creates no folder.
 */
#include "platform/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ostrel {

QString dataDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Ostrel/Ostrel"));
}

QString downloadsDirectory()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!downloads.isEmpty() && QFileInfo(downloads).isDir())
        return downloads;
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    // Neither folder exists at this point, so the caller may get a path that is still to be
    // created.
    return downloads.isEmpty() ? documents : downloads;
}

} // namespace ostrel
