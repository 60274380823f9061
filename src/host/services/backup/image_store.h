#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace ostrel {

// Bytes that the image codecs cannot decode.
class ImageFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kNotAPictureText = "Not a supported image";
inline constexpr const char* kPictureTooLargeText = "This picture is too large. Choose a smaller one.";
inline constexpr const char* kPictureFileTooLargeText = "This picture is too large ({size}). Choose one of at most {max}.";

// Every picture the restaurant gives the host, stored once as a modest JPEG without EXIF data
// and named by the SHA-1 digest of its bytes.
class ImageStore {
public:
    static constexpr int kMaxSide = 1280;
    static constexpr int kJpegQuality = 85;
    // Files that staff choose; a camera's largest photo is a fraction of this.
    static constexpr qint64 kMaxFileBytes = 50LL * 1024 * 1024;
    // Beyond any camera: a picture this large is refused rather than decoded.
    static constexpr qint64 kMaxPixels = 250'000'000;
    // Above the largest photo the store writes: a square at kMaxSide of random pixels, which
    // leaves the encoder nothing to save.
    static constexpr qint64 kMaxStoredBytes = 2LL * 1024 * 1024;

    explicit ImageStore(QString folder);

    // The store over the data folder's "images" folder, made when missing.
    static QCoro::Task<ImageStore> open();
    static QCoro::Task<ImageStore> open(QString folder);

    // Re-encodes the picture upright and shrunk on a background worker; gives its id.
    // Throws ImageFormatError("Not a supported image") when the bytes are no picture, and
    // RefusedAction(kPictureTooLargeText) past kMaxPixels.
    QCoro::Task<QString> add(QByteArray bytes) const;
    // The same for a worker that is already off the event loop: blocks until the photo is stored.
    [[nodiscard]] QString addNow(const QByteArray& bytes) const;
    // Adds a picture file that staff chose, read on a background worker; one past kMaxFileBytes
    // is refused with FileTooLarge before it is read, one that is no picture with
    // RefusedAction(kNotAPictureText).
    QCoro::Task<QString> addFile(QString path) const;
    // The stored photo without its EXIF block; none when there is no such photo.
    QCoro::Task<std::optional<QByteArray>> read(QString id) const;
    // The stored file for the screens to show; its existence is not checked.
    [[nodiscard]] QUrl image(const QString& id) const;
    [[nodiscard]] QString file(const QString& id) const;
    [[nodiscard]] const QString& folder() const { return m_folder; }

    // Ids from outside are checked with this before a file name is built from them.
    [[nodiscard]] static bool isValidId(const QString& text);

private:
    // Writes the stored form under its digest unless it is there already; gives the id.
    QString keep(const QByteArray& jpeg) const;

    QString m_folder;
};

// The JPEG bytes without their APP1 "Exif" segments; none when there was none or the segment
// walk met something it cannot read.
[[nodiscard]] std::optional<QByteArray> withoutExif(const QByteArray& jpeg);

} // namespace ostrel
