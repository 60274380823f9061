/*
 * Names and checks the photo store's files: an id must match the pattern as a whole, and a file
 * name is valid when such an id remains without the extension.
 */
#include "host/db/photo_files.h"

#include <QDir>
#include <QRegularExpression>

namespace ostrel {
namespace {

const QString kExtension = QStringLiteral(".jpg");

} // namespace

QString photosFolder(const QString& data)
{
    return QDir(data).filePath(QStringLiteral("images"));
}

bool isPhotoId(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{40}")));
    return pattern.match(text).hasMatch();
}

QString photoFileName(const QString& id)
{
    return id + kExtension;
}

bool isPhotoFileName(const QString& name)
{
    // The extension test runs first, so chopped has the full extension to cut.
    return name.endsWith(kExtension) && isPhotoId(name.chopped(kExtension.size()));
}

} // namespace ostrel
