// Our own small ID3v2 reader: the title and artist frames of a tag, nothing else.
#include "host/music/id3_reader.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace ostrel {
namespace {

constexpr qsizetype kHeaderBytes = 10;
constexpr std::uint8_t kExtendedHeader = 0x40;

[[nodiscard]] bool startsWithId3(QByteArrayView bytes)
{
    // The length check covers the whole header, so readers that pass this test can take bytes 3 to
    // 9 without running out of range.
    return bytes.size() >= kHeaderBytes && bytes.startsWith("ID3");
}

// The readings below go past the end only in a broken tag; that ends the reading.
struct Bytes {
    QByteArrayView data;

    [[nodiscard]] std::int64_t at(qsizetype i) const
    {
        if (i < 0 || i >= data.size())
            throw std::out_of_range("ID3 tag");
        // A plain char may be signed; without the cast a byte of 0xFF would become -1 and fill the
        // upper bits of the sums below.
        return static_cast<std::uint8_t>(data[i]);
    }
    // Seven bits a byte, the high bits left as they are, as other readers do.
    [[nodiscard]] std::int64_t syncsafe(qsizetype i) const
    {
        // The first byte weighs most: the bytes 00 00 02 01 give 2 * 128 + 1 = 257.
        return at(i) << 21 | at(i + 1) << 14 | at(i + 2) << 7 | at(i + 3);
    }
    [[nodiscard]] std::int64_t bigEndian24(qsizetype i) const { return at(i) << 16 | at(i + 1) << 8 | at(i + 2); }
    // Worked out in 64 bits, so a first byte of 0x80 or more gives a large size that fails the
    // range check, not a negative one.
    [[nodiscard]] std::int64_t bigEndian32(qsizetype i) const { return at(i) << 24 | bigEndian24(i + 1); }
};

[[nodiscard]] QString utf16(QByteArrayView bytes, bool bigEndian)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // An odd byte left at the end is dropped, since it makes no full code unit.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        text.append(QChar(bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first)));
    }
    return text;
}

[[nodiscard]] QString decodeText(QByteArrayView data)
{
    if (data.size() < 2)
        return {};
    // The first byte names the encoding and is not part of the text.
    QByteArrayView text = data.sliced(1);
    QString decoded;
    switch (data[0]) {
    case 1: {
        // Without a byte order mark the text is read as little-endian.
        bool bigEndian = false;
        if (text.startsWith("\xFE\xFF") || text.startsWith("\xFF\xFE")) {
            bigEndian = text[0] == '\xFE';
            text = text.sliced(2);
        }
        decoded = utf16(text, bigEndian);
        break;
    }
    case 2:
        decoded = utf16(text, true);
        break;
    case 3:
        decoded = QString::fromUtf8(text);
        break;
    // Takes 0 and every encoding byte not listed above.
    default:
        decoded = QString::fromLatin1(text);
    }
    // Only the text before the first NUL counts, so a frame with "A", NUL, "B" gives "A". Trimming
    // comes after the cut, so spaces before the NUL go too.
    const qsizetype nul = decoded.indexOf(QChar(0));
    return (nul < 0 ? decoded : decoded.left(nul)).trimmed();
}

[[nodiscard]] std::optional<TrackNames> readFrames(Bytes tag)
{
    const std::int64_t version = tag.at(3);
    const std::int64_t flags = tag.at(5);
    // The size in the tag leaves out the header, hence the added 10 bytes. The bytes at hand can
    // be fewer, as readTagHead() stops at kMaxTagBytes or at the end of the file.
    const std::int64_t end = std::min<std::int64_t>(tag.data.size(), tag.syncsafe(6) + kHeaderBytes);

    std::int64_t position = kHeaderBytes;
    // Version 4 counts the four size bytes in the extended header's size, version 3 does not. A
    // size of 6 puts the first frame at 6 + 10 = 16 in version 4 and at 6 + 4 + 10 = 20 in version
    // 3.
    if ((flags & kExtendedHeader) && version >= 3)
        position = version == 4 ? tag.syncsafe(10) + kHeaderBytes : tag.bigEndian32(10) + 4 + kHeaderBytes;

    const std::int64_t headerLength = version == 2 ? 6 : 10;
    const qsizetype idLength = version == 2 ? 3 : 4;
    std::optional<QString> title;
    std::optional<QString> artist;
    // Stops once both names are found, so large frames after them are not walked. A zero byte
    // where a frame id would begin is padding and ends the frames.
    while ((!title || !artist) && position + headerLength <= end && tag.at(position) != 0) {
        const QString id = QString::fromLatin1(tag.data.sliced(position, idLength));
        const std::int64_t size = version == 2   ? tag.bigEndian24(position + 3)
                                  : version == 4 ? tag.syncsafe(position + 4)
                                                 : tag.bigEndian32(position + 4);
        const std::int64_t start = position + headerLength;
        // A frame that is empty or runs past the end stops the walk, but names found before it
        // still count.
        if (size < 1 || start + size > end)
            break;
        const QByteArrayView data = tag.data.sliced(start, size);
        if (id == u"TIT2" || id == u"TT2")
            title = decodeText(data);
        else if (id == u"TPE1" || id == u"TP1")
            artist = decodeText(data);
        position = start + size;
    }
    // An artist alone is not enough: without a title the caller falls back to the names in the
    // file name.
    if (!title || title->isEmpty())
        return std::nullopt;
    return TrackNames{artist.value_or(QString()), *title};
}

} // namespace

QByteArray readTagHead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Can't open " + path.toStdString());
    QByteArray head = file.read(kHeaderBytes);
    if (!startsWithId3(head))
        return head;
    const std::int64_t size = Bytes{head}.syncsafe(6);
    // The cap bounds the memory a scan takes for one file, whatever size the tag claims.
    head += file.read(std::min<std::int64_t>(size, kMaxTagBytes));
    return head;
}

std::optional<TrackNames> parseId3(QByteArrayView bytes)
{
    if (!startsWithId3(bytes))
        return std::nullopt;
    try {
        // With the ten header bytes assured, only the size of an extended header can still lie out
        // of range; such a tag gives no names.
        return readFrames(Bytes{bytes});
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace ostrel
