// The photo store: photos re-encoded without metadata, kept by content id.
#include "host/services/backup/image_store.h"

#include "core/async/background.h"
#include "host/db/photo_files.h"
#include "platform/data_folder.h"
#include "platform/durable_files.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace ostrel {
namespace {

constexpr unsigned char kMarkerLead = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kApp1 = 0xE1;
constexpr qsizetype kSegmentHeader = 4; // marker and 16-bit length
const QByteArray kExifId("Exif\0\0", 6);

// Decoded upright, longer side cut to the limit, encoded afresh: no EXIF block is written.
QByteArray reencode(const QByteArray& bytes)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw ImageFormatError("Not a supported image");
    if (picture.width() > ImageStore::kMaxSide || picture.height() > ImageStore::kMaxSide) {
        picture = picture.width() < picture.height()
                      ? picture.scaledToHeight(ImageStore::kMaxSide, Qt::SmoothTransformation)
                      : picture.scaledToWidth(ImageStore::kMaxSide, Qt::SmoothTransformation);
    }
    QByteArray jpeg;
    QBuffer output(&jpeg);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "jpeg");
    writer.setQuality(ImageStore::kJpegQuality);
    if (!writer.write(picture))
        throw std::runtime_error("JPEG encoding failed: " + writer.errorString().toStdString());
    return jpeg;
}

int byteAt(const QByteArray& bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

} // namespace

ImageStore::ImageStore(QString folder) : m_folder(std::move(folder)) {}

QCoro::Task<ImageStore> ImageStore::open()
{
    return open(photosFolder(dataDirectory()));
}

QCoro::Task<ImageStore> ImageStore::open(QString folder)
{
    makeFolder(folder);
    co_return ImageStore(folder);
}

QCoro::Task<QString> ImageStore::add(QByteArray bytes) const
{
    auto job = inBackground([bytes] { return reencode(bytes); });
    const QByteArray jpeg = co_await job;
    const QString id = QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Sha1).toHex());
    const QString path = file(id);
    if (!QFileInfo::exists(path))
        writeReplacing(path, jpeg);
    co_return id;
}

QCoro::Task<std::optional<QByteArray>> ImageStore::read(QString id) const
{
    QFile stored(file(id));
    if (!stored.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    const QByteArray bytes = stored.readAll();
    co_return withoutExif(bytes).value_or(bytes);
}

QUrl ImageStore::image(const QString& id) const
{
    return QUrl::fromLocalFile(file(id));
}

QString ImageStore::file(const QString& id) const
{
    return QDir(m_folder).filePath(photoFileName(id));
}

bool ImageStore::isValidId(const QString& text)
{
    return isPhotoId(text);
}

std::optional<QByteArray> withoutExif(const QByteArray& jpeg)
{
    const qsizetype length = jpeg.size();
    if (length < kSegmentHeader || byteAt(jpeg, 0) != kMarkerLead || byteAt(jpeg, 1) != kStartOfImage)
        return std::nullopt;
    QByteArray kept = jpeg.first(2);
    qsizetype at = 2;
    bool removed = false;
    while (length - at >= kSegmentHeader) {
        if (byteAt(jpeg, at) != kMarkerLead || byteAt(jpeg, at + 1) == kStartOfScan)
            break;
        const int segmentLength = (byteAt(jpeg, at + 2) << 8) | byteAt(jpeg, at + 3);
        const qsizetype end = at + 2 + segmentLength;
        if (end > length)
            return std::nullopt;
        const bool exif = byteAt(jpeg, at + 1) == kApp1 && segmentLength >= 8
                          && jpeg.mid(at + kSegmentHeader, kExifId.size()) == kExifId;
        if (exif)
            removed = true;
        else
            kept.append(jpeg.mid(at, end - at));
        at = end;
    }
    if (!removed)
        return std::nullopt;
    kept.append(jpeg.mid(at));
    return kept;
}

} // namespace ostrel
