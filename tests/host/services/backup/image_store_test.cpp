/*
 * Checks how pictures are scaled, turned, named by their content and read back by the image store,
 * and which input it refuses. Test pictures are encoded in memory; helpers then splice in metadata
 * segments or change the size in the header to build unusual files. Tests add bytes or files to a
 * store in a temporary folder and look at the disk as well as at the returned id. The test for
 * dropping Exif on reading writes into the folder directly instead.
 */
#include "host/services/backup/image_store.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "core/refused_action.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

QByteArray encoded(const QImage& picture, const char* format = "jpeg")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

QByteArray plainPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return encoded(picture);
}

// An APP1 "Exif" segment holding only the orientation tag.
QByteArray exifSegment(quint16 orientation)
{
    // Lengths are passed because the literals contain zero bytes, where a plain conversion would
    // stop. MM means big-endian, and the last byte is the offset of the entry list, right behind
    // this 8-byte header.
    QByteArray tiff("MM\0\x2A\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                                      // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);                    // orientation, SHORT, 1
    // A SHORT takes the first two of the four value bytes: orientation 6 becomes 00 06 00 00.
    tiff += QByteArray("\0", 1) + char(orientation) + QByteArray("\0\0", 2); // value
    tiff += QByteArray("\0\0\0\0", 4);                                    // no next IFD
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker. With 26 bytes of TIFF data and 6 of
    // Exif header it is 32 + 2 = 34, written as 00 22.
    const int length = static_cast<int>(body.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
}

QByteArray withSegmentAfterStart(const QByteArray& jpeg, const QByteArray& segment)
{
    return jpeg.first(2) + segment + jpeg.mid(2);
}

bool hasExif(const QByteArray& jpeg)
{
    // Both are needed: XMP metadata uses the same marker, so the marker alone doesn't prove Exif.
    return jpeg.contains(QByteArray("\xFF\xE1", 2)) && jpeg.contains(QByteArray("Exif\0\0", 6));
}

class ImageStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Neither data nor images exists yet, so opening the store has to make both levels. dir comes
    // first because the path depends on it.
    ImageStore store = test::runTask(ImageStore::open(dir.filePath(QStringLiteral("data/images"))));

    [[nodiscard]] QStringList storedFiles() const { return QDir(store.folder()).entryList(QDir::Files); }
    [[nodiscard]] QImage stored(const QString& id) const { return QImage(store.file(id)); }
};

TEST_F(ImageStoreTest, OpenMakesTheFolderAndTheSamePictureIsStoredOnce)
{
    EXPECT_TRUE(QDir(store.folder()).exists());
    const QByteArray picture = plainPicture(64, 48);
    const QString first = test::runTask(store.add(picture));
    const QString second = test::runTask(store.add(picture));
    EXPECT_EQ(first, second);
    EXPECT_EQ(storedFiles(), QStringList{first + ".jpg"});
    QFile file(store.file(first));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The id is the SHA-1 of the file as stored, so the same picture gets the same id only if it
    // is encoded to the same bytes each time.
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex()), first);
    EXPECT_EQ(store.image(first).toLocalFile(), store.file(first));
}

TEST_F(ImageStoreTest, LongerSideIsCutTo1280)
{
    struct Case {
        QSize given, expected;
    };
    // The shorter side follows in proportion: 3000 * 1280 / 4000 = 960. For 1281 x 10 it comes to
    // 9.99, which must round to 10 and not drop to 9. A longer side of exactly 1280 is left alone.
    const Case cases[] = {{{4000, 3000}, {1280, 960}},
                          {{3000, 4000}, {960, 1280}},
                          {{2000, 2000}, {1280, 1280}},
                          {{1280, 1280}, {1280, 1280}},
                          {{1281, 10}, {1280, 10}},
                          // A phone camera's full size: past the decoders' default memory limit.
                          {{8000, 6000}, {1280, 960}}};
    for (const Case& c : cases) {
        const QString id = test::runTask(store.add(plainPicture(c.given.width(), c.given.height())));
        EXPECT_EQ(stored(id).size(), c.expected) << c.given.width() << "x" << c.given.height();
    }
}

TEST_F(ImageStoreTest, SidewaysPortraitWithOrientationIsStoredUprightWithoutExif)
{
    // Pixels stored as landscape: left half red, right half blue. Orientation 6 means
    // "turn 90 degrees clockwise to view", so upright the red half is on top.
    QImage sideways(80, 40, QImage::Format_RGB32);
    sideways.fill(Qt::blue);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            sideways.setPixelColor(x, y, Qt::red);
    const QByteArray bytes = withSegmentAfterStart(encoded(sideways), exifSegment(6));
    // Guards the helper: if it added no segment, the last check of this test would pass without
    // proving anything.
    ASSERT_TRUE(hasExif(bytes));

    const QString id = test::runTask(store.add(bytes));
    const QImage upright = stored(id);
    ASSERT_EQ(upright.size(), QSize(40, 80));
    // Once turned, red covers rows 0 to 39 and blue rows 40 to 79, and both points lie well
    // inside. JPEG shifts colours a little, so the limit is 200 and not 255.
    EXPECT_GT(upright.pixelColor(20, 10).red(), 200);
    EXPECT_GT(upright.pixelColor(20, 70).blue(), 200);
    QFile file(store.file(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(hasExif(file.readAll()));
}

TEST_F(ImageStoreTest, PngIsStoredAsJpeg)
{
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::yellow);
    const QString id = test::runTask(store.add(encoded(picture, "png")));
    QFile file(store.file(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xFF\xD8"));
}

TEST_F(ImageStoreTest, BytesThatAreNoPictureStoreNothing)
{
    try {
        test::runTask(store.add(QByteArray("definitely not a picture")));
        FAIL() << "no error";
    } catch (const ImageFormatError& e) {
        EXPECT_STREQ(e.what(), "Not a supported image");
    }
    EXPECT_TRUE(storedFiles().isEmpty());
}

// A JPEG whose frame header claims another size; its pixels stay those of a small picture.
QByteArray claimingSize(QByteArray jpeg, int width, int height)
{
    // Finds the frame header. Behind the marker come two length bytes and one for precision, so
    // the height starts at +5 and the width at +7, high byte first: 20000 becomes 4E 20.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(frame, 0);
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

TEST_F(ImageStoreTest, ChosenFilesAreCappedAndRefusedWithTheirReason)
{
    const auto written = [&](const char* name, const QByteArray& bytes, qint64 size = 0) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Stretching the file afterwards gives an oversized one without holding that many bytes in
        // memory.
        if (size > 0) {
            EXPECT_TRUE(file.resize(size));
        }
        return path;
    };
    EXPECT_EQ(stored(test::runTask(store.addFile(written("photo.jpg", plainPicture(2000, 1000))))).size(), QSize(1280, 640));

    try {
        // The picture is valid and small and the file one byte over the limit, so only the file
        // size can be the reason.
        test::runTask(store.addFile(written("huge.jpg", plainPicture(20, 20), ImageStore::kMaxFileBytes + 1)));
        ADD_FAILURE() << "stored";
    } catch (const FileTooLarge& refused) {
        EXPECT_STREQ(refused.what(), kPictureFileTooLargeText);
        EXPECT_EQ(refused.size(), ImageStore::kMaxFileBytes + 1);
    }
    // The second file claims 20000 x 20000 = 400 million pixels but holds 20 x 20, so the refusal
    // must rest on the header.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* text;
    } refusals[] = {
        {"notes.jpg", "not a picture", kNotAPictureText},
        {"claims-400-megapixels.jpg", claimingSize(plainPicture(20, 20), 20000, 20000), kPictureTooLargeText},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        try {
            test::runTask(store.addFile(written(c.name, c.bytes)));
            ADD_FAILURE() << "stored";
        } catch (const RefusedAction& refused) {
            EXPECT_STREQ(refused.what(), c.text);
        }
    }
    EXPECT_EQ(storedFiles().size(), 1);
}

TEST_F(ImageStoreTest, ReadDropsExifSegmentsOnlyAndLeavesOtherFilesAsTheyAre)
{
    const QByteArray jpeg = plainPicture(16, 16);
    const QByteArray xmp = [] {
        const QByteArray body("http://ns.adobe.com/xap/1.0/\0<x/>", 33);
        return QByteArray("\xFF\xE1", 2) + char(0) + char(body.size() + 2) + body;
    }();
    // The first segment claims 0x7FFF = 32767 bytes, far past the end. The file must then come
    // back unchanged, although Exif bytes follow.
    const QByteArray truncated = jpeg.first(2) + QByteArray("\xFF\xE0\x7F\xFF", 4) + exifSegment(1);
    struct Case {
        const char* name;
        QByteArray file, expected;
    };
    const Case cases[] = {
        {"exif removed", withSegmentAfterStart(jpeg, exifSegment(6)), jpeg},
        {"two exif segments", withSegmentAfterStart(jpeg, exifSegment(6) + exifSegment(3)), jpeg},
        {"xmp stays", withSegmentAfterStart(jpeg, xmp + exifSegment(6)), withSegmentAfterStart(jpeg, xmp)},
        {"nothing to remove", jpeg, jpeg},
        {"length past the end", truncated, truncated},
        {"not a jpeg", QByteArray("GIF89a"), QByteArray("GIF89a")},
    };
    // A well-formed id that isn't the hash of the content; read accepts it all the same. Writing
    // the file here bypasses add, which stores pictures without Exif.
    const QString id(40, QLatin1Char('a'));
    for (const Case& c : cases) {
        QFile file(store.file(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        EXPECT_EQ(test::runTask(store.read(id)), c.expected) << c.name;
    }
}

TEST_F(ImageStoreTest, ReadOfAnIdWithoutFileIsNone)
{
    EXPECT_EQ(test::runTask(store.read(QString(40, QLatin1Char('0')))), std::nullopt);
}

TEST(ImageStoreIds, OnlyFortyLowerCaseHexDigits)
{
    const QString valid = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    EXPECT_TRUE(ImageStore::isValidId(valid));
    // The id becomes part of a file name, so 39 or 41 digits, extensions and paths must fail. The
    // line break is listed because a pattern ending in $ can match just before it.
    for (const QString& bad : {valid.toUpper(), valid.chopped(1), valid + "8", valid + ".jpg", valid + "\n",
                               QStringLiteral("../../etc/passwd")})
        EXPECT_FALSE(ImageStore::isValidId(bad)) << bad.toStdString();
}

} // namespace
} // namespace ostrel
