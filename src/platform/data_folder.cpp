#include "platform/data_folder.h"

#include <QDir>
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
    return downloads.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : downloads;
}

} // namespace ostrel
