// Menu files on disk: naming, listing and saving.
#include "host/services/menu/menu_file.h"

#include "core/async/background.h"
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <stdexcept>

namespace ostrel {
namespace {

// Names, saves and lists menu files. A save builds its text on a background worker: the records
// first, then one photo after another, into a ".part" file that takes the final name only when
// complete. A failed write surfaces as an exception, which removes the partial file and reaches
// the caller.
void writeMenuBytes(QFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error("Cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

// The object's compact text with "photos" added as its last member, each photo read from the
// store only when its turn comes.
void writeMenuText(QFile& out, const MenuFileExport& file, const ImageStore& photos, const Progress& progress)
{
    // The closing brace is taken off to add a member: {"a":1} continues as {"a":1,"photos":{ while
    // an empty object needs no comma.
    std::string head = dumpJson(file.content);
    head.pop_back();
    head += head.size() > 1 ? ",\"photos\":{" : "\"photos\":{";
    writeMenuBytes(out, QByteArray::fromStdString(head));
    bool first = true;
    const auto total = std::int64_t(file.photoIds.size());
    std::int64_t done = 0;
    for (const QString& id : file.photoIds) {
        // Reported before the photo is opened, so skipped ones count too: two photos give 0 and 1
        // of 2, then 2 of 2 after the loop.
        report(progress, done++, total);
        QFile stored(photos.file(id));
        if (!stored.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = stored.readAll();
        stored.close();
        // The comma depends on entries written, not on position, so skipping the first photo
        // leaves no stray comma.
        QByteArray entry = first ? QByteArray() : QByteArray(",");
        first = false;
        entry += QByteArray::fromStdString(dumpJson(Json(utf8(id)))) + ":\"";
        entry += withoutExif(bytes).value_or(bytes).toBase64() + '"';
        writeMenuBytes(out, entry);
    }
    report(progress, total, total);
    writeMenuBytes(out, "}}");
}

} // namespace

// Exact to the minute: two saves to one folder within a minute share a path.
QString menuFileName(const QDateTime& time)
{
    return QStringLiteral("menu-") + time.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QLatin1String(kMenuFileEnding);
}

QCoro::Task<QString> saveMenuFile(MenuFileExport file, ImageStore photos, QString folder, QDateTime time,
                                  Progress progress)
{
    const QString path = QDir(folder).filePath(menuFileName(time));
    auto writing = inBackground([file = std::move(file), photos, folder, path, progress] {
        makeFolder(folder);
        // The suffix also keeps an unfinished file out of listMenuFiles, whose patterns must match
        // the end of the name.
        const QString part = path + QStringLiteral(".part");
        try {
            QFile out(part);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw std::runtime_error("Cannot write " + part.toStdString() + ": " + out.errorString().toStdString());
            writeMenuText(out, file, photos, progress);
            // Closing writes out what is still buffered, so a full disk may show up only in the
            // error check after it.
            out.close();
            if (out.error() != QFileDevice::NoError)
                throw std::runtime_error("Cannot write " + part.toStdString() + ": " + out.errorString().toStdString());
            flushFile(part);
            renameReplacing(part, path);
        } catch (...) {
            // Unwinding has already destroyed `out`, so the file is closed when it is removed.
            removeQuietly(part);
            throw;
        }
    });
    co_await writing;
    co_return path;
}

QCoro::Task<std::vector<QString>> listMenuFiles(QString folder)
{
    auto listing = inBackground([folder] {
        const QFileInfo place(folder);
        // A missing folder passes this check and gives an empty list.
        if (place.exists() && !place.isReadable())
            throw std::filesystem::filesystem_error("list", folder.toStdString(),
                                                    std::make_error_code(std::errc::permission_denied));
        const QStringList patterns{QStringLiteral("*") + QLatin1String(kMenuFileEnding),
                                   QStringLiteral("*") + QLatin1String(kEarlierMenuFileEnding)};
        std::vector<QString> files;
        for (const QFileInfo& file : QDir(folder).entryInfoList(patterns, QDir::Files | QDir::CaseSensitive, QDir::Time))
            files.push_back(file.filePath());
        return files;
    });
    co_return co_await listing;
}

} // namespace ostrel
