// The photo store: photos re-encoded without metadata, kept by content id.
#include "host/services/backup/image_store.h"

#include "core/async/background.h"
#include "core/refused_action.h"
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

// Turns picture bytes into upright JPEGs of limited size and files them under the SHA-1 of the
// encoded result, so an id follows from the stored form and not from the bytes handed in. Bytes go
// through reencode and then keep, with the encoding on a background worker in add and on the
// calling thread in addNow; addFile puts a size-checked read in front of add. Reading back passes
// the stored bytes through withoutExif once more. The folder path is the only state, and open
// makes that folder while the constructor does not.
constexpr unsigned char kMarkerLead = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kApp1 = 0xE1;
// A segment's length counts its own two bytes but not the marker, so a segment ends at marker + 2
// + length while its payload starts at marker + 4.
constexpr qsizetype kSegmentHeader = 4; // marker and 16-bit length
// The explicit 6 keeps both zero bytes; without it the id would end at the first one and
// withoutExif would match on four letters alone.
const QByteArray kExifId("Exif\0\0", 6);

// The size a picture is stored at: its longer side cut to the limit, the other in proportion.
QSize storedSize(QSize size)
{
    if (size.width() <= ImageStore::kMaxSide && size.height() <= ImageStore::kMaxSide)
        return size;
    // A 4000 x 3000 picture becomes 1280 x 960, as 3000 * 1280 / 4000 is 960.
    return size.width() < size.height()
               ? QSize(qRound(double(size.width()) * ImageStore::kMaxSide / size.height()), ImageStore::kMaxSide)
               : QSize(ImageStore::kMaxSide, qRound(double(size.height()) * ImageStore::kMaxSide / size.width()));
}

// Decoded upright, longer side cut to the limit, encoded afresh: no EXIF block is written.
QByteArray reencode(const QByteArray& bytes)
{
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    // The orientation is kept in the metadata that encoding drops, so it must be applied to the
    // pixels here or a turned photo would be stored sideways.
    reader.setAutoTransform(true);
    // Read without decoding and before the orientation is applied; storedSize treats both sides
    // alike, so a quarter turn still fits the limit. When the format gives no size, the checks
    // before decoding are skipped and the scaling after it does the work.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > ImageStore::kMaxPixels)
        throw RefusedAction(kPictureTooLargeText);
    // A codec that decodes at a smaller size (JPEG's does) keeps a camera's full-size photo
    // within the decoders' memory limit, and is quicker.
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(storedSize(size));
    QImage picture = reader.read();
    if (picture.isNull()) {
        // The decoders refuse pictures past their memory limit; 4 bytes a pixel.
        if (size.isValid() && qint64(size.width()) * size.height() * 4 > qint64(QImageReader::allocationLimit()) * 1024 * 1024)
            throw RefusedAction(kPictureTooLargeText);
        throw ImageFormatError("Not a supported image");
    }
    // Reached when the codec could not scale while decoding or the size was unknown. The aspect
    // ratio can be ignored because storedSize has already worked out both sides.
    if (picture.size() != storedSize(picture.size()))
        picture = picture.scaled(storedSize(picture.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray jpeg;
    QBuffer output(&jpeg);
    output.open(QIODevice::WriteOnly);
    QImageWriter writer(&output, "jpeg");
    writer.setQuality(ImageStore::kJpegQuality);
    if (!writer.write(picture))
        throw std::runtime_error("JPEG encoding failed: " + writer.errorString().toStdString());
    return jpeg;
}

// On a background worker: the file's bytes, refused past the size limit before they are read.
QByteArray readPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Can't read " + path.toStdString() + ": " + file.errorString().toStdString());
    if (file.size() > ImageStore::kMaxFileBytes)
        throw FileTooLarge(kPictureFileTooLargeText, file.size(), ImageStore::kMaxFileBytes);
    // Asks for one byte more than allowed, so a file that grew after the size check is caught
    // below without being read whole.
    QByteArray bytes = file.read(ImageStore::kMaxFileBytes + 1);
    if (bytes.size() > ImageStore::kMaxFileBytes)
        throw FileTooLarge(kPictureFileTooLargeText, bytes.size(), ImageStore::kMaxFileBytes);
    return bytes;
}

// A plain char may be signed, and 0xFF would then read as -1 and never equal kMarkerLead; the
// segment length also needs values from 0 to 255.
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
    // Only decoding and encoding go to the worker, which holds its own copy of the bytes; hashing
    // and writing follow in keep, after the await.
    auto job = inBackground([bytes] { return reencode(bytes); });
    const QByteArray jpeg = co_await job;
    co_return keep(jpeg);
}

QString ImageStore::addNow(const QByteArray& bytes) const
{
    return keep(reencode(bytes));
}

QString ImageStore::keep(const QByteArray& jpeg) const
{
    const QString id = QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Sha1).toHex());
    const QString path = file(id);
    // The name is the digest of the content, so a file already there counts as the same photo and
    // adding it again writes nothing.
    if (!QFileInfo::exists(path))
        writeReplacing(path, jpeg);
    return id;
}

QCoro::Task<QString> ImageStore::addFile(QString path) const
{
    auto reading = inBackground([path] { return readPicture(path); });
    QByteArray bytes = co_await reading;
    // The await has to be inside the try, since a failure in add surfaces there. Only
    // ImageFormatError is reworded; a refusal for size passes through unchanged.
    try {
        auto adding = add(std::move(bytes));
        co_return co_await adding;
    } catch (const ImageFormatError&) {
        throw RefusedAction(kNotAPictureText);
    }
}

QCoro::Task<std::optional<QByteArray>> ImageStore::read(QString id) const
{
    QFile stored(file(id));
    if (!stored.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    const QByteArray bytes = stored.readAll();
    // None from withoutExif means that nothing was taken out, so the stored bytes are given as
    // they are.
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
        // Compressed image data follows the start of scan and has no length-prefixed segments to
        // walk, so the rest is copied as it stands.
        if (byteAt(jpeg, at) != kMarkerLead || byteAt(jpeg, at + 1) == kStartOfScan)
            break;
        const int segmentLength = (byteAt(jpeg, at + 2) << 8) | byteAt(jpeg, at + 3);
        // Length bytes 00 10 give 16, so a segment at 2 ends at 20. Even a length of 0 moves on by
        // two bytes, so the walk ends.
        const qsizetype end = at + 2 + segmentLength;
        if (end > length)
            return std::nullopt;
        // 8 is the least length that holds the two length bytes and the six of the id; with less,
        // the comparison would run into the next segment.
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
