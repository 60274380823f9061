// Menu files on disk: naming, listing, reading and saving.
#include "host/services/menu/menu_file.h"

#include "core/async/background.h"
#include "core/refused_action.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace ostrel {
namespace {

Json readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    if (file.size() > kMaxMenuFileBytes)
        throw FileTooLarge(kMenuFileTooLargeText, file.size(), kMaxMenuFileBytes);
    // The file may grow while it is read: one byte past the limit tells.
    const QByteArray bytes = file.read(kMaxMenuFileBytes + 1);
    if (bytes.size() > kMaxMenuFileBytes)
        throw FileTooLarge(kMenuFileTooLargeText, std::max(file.size(), qint64(bytes.size())), kMaxMenuFileBytes);
    Json content;
    try {
        content = parseJson(bytes.toStdString());
    } catch (const JsonFormatError&) {
        throw RefusedAction(kNotAMenuFileText);
    }
    if (!content.is_object())
        throw RefusedAction(kNotAMenuFileText);
    return content;
}

} // namespace

QString menuFileName(const QDateTime& time)
{
    return QStringLiteral("menu-") + time.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QLatin1String(kMenuFileEnding);
}

QCoro::Task<QString> saveMenuFile(Json content, QString folder, QDateTime time)
{
    const QString path = QDir(folder).filePath(menuFileName(time));
    auto writing = inBackground([content = std::move(content), folder, path] {
        makeFolder(folder);
        writeReplacing(path, QByteArray::fromStdString(dumpJson(content)));
    });
    co_await writing;
    co_return path;
}

std::vector<QString> listMenuFiles(const QString& folder)
{
    const QStringList patterns{QStringLiteral("*") + QLatin1String(kMenuFileEnding),
                               QStringLiteral("*") + QLatin1String(kEarlierMenuFileEnding)};
    std::vector<QString> files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(patterns, QDir::Files | QDir::CaseSensitive, QDir::Time))
        files.push_back(file.filePath());
    return files;
}

QCoro::Task<Json> readMenuFile(QString path)
{
    auto reading = inBackground([path] { return readWhole(path); });
    co_return co_await reading;
}

} // namespace ostrel
