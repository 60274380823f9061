/*
 * Feeds parseId3 whole tags built in memory by the helpers in id3_bytes.h and compares the artist
 * and title it returns. One table covers the tag versions, text encodings and damaged input, and a
 * separate test covers a frame size near the 32-bit limit.
 */
#include "host/music/id3_reader.h"

#include <gtest/gtest.h>

#include "host/music/id3_bytes.h"

namespace ostrel {
namespace {

using namespace test;

// Long enough to tell the two size formats apart, as sizes below 128 have the same bytes in both.
// 300 is 01 2C in plain big-endian but 02 2C in syncsafe form (2 * 128 + 44), so a wrong reading
// misses the next frame.
const QByteArray kLongFrame(300, 'x');

struct Id3Case {
    const char* name;
    QByteArray bytes;
    // No value means that no usable tag is found. A missing artist alone is an empty string.
    std::optional<TrackNames> expected;
};

TEST(Id3Reader, ReadsTitleAndArtistOfEachVersionAndEncoding)
{
    const auto names = [](const char* artist, const char* title) {
        return std::optional(TrackNames{QString::fromUtf8(artist), QString::fromUtf8(title)});
    };
    // Literals with zero bytes inside need their length given, or they would end at the first
    // zero. The extended header's size leaves out its own four bytes in v2.3 (4 + 6 bytes here)
    // but includes them in v2.4 (4 + 2).
    const Id3Case cases[] = {
        {"v2.2 three-letter frames", tag(2, frame(2, "TP1", latin1("Band")) + frame(2, "TT2", latin1("Song"))),
         names("Band", "Song")},
        {"v2.3 after a frame longer than 127 bytes",
         tag(3, frame(3, "TXXX", kLongFrame) + frame(3, "TIT2", latin1("Song")) + frame(3, "TPE1", latin1("Band"))),
         names("Band", "Song")},
        {"v2.4 syncsafe frame sizes",
         tag(4, frame(4, "TXXX", kLongFrame) + frame(4, "TIT2", text(3, "Дуу \xF0\x9F\x8E\xB5"))),
         names("", "Дуу 🎵")},
        {"UTF-16 little-endian mark, cut at U+0000",
         tag(3, frame(3, "TIT2", text(1, QByteArray("\xFF\xFEH\0i\0\0\0x\0", 10)))), names("", "Hi")},
        {"UTF-16 big-endian mark", tag(3, frame(3, "TIT2", text(1, QByteArray("\xFE\xFF\0H\0i", 6)))),
         names("", "Hi")},
        {"UTF-16 without a mark is little-endian, odd byte dropped",
         tag(3, frame(3, "TIT2", text(1, QByteArray("H\0i\0!", 5)))), names("", "Hi")},
        {"encoding 2 is big-endian", tag(4, frame(4, "TIT2", text(2, QByteArray("\0O\0k", 4)))), names("", "Ok")},
        {"ISO-8859-1, trimmed", tag(3, frame(3, "TIT2", latin1("  Caf\xE9 "))), names("", "Café")},
        {"malformed UTF-8 replaced", tag(4, frame(4, "TIT2", text(3, "A\xC3"))), names("", "A\uFFFD")},
        {"v2.3 extended header passed over",
         tag(3, bigEndian(6, 4) + QByteArray(6, '\0') + frame(3, "TIT2", latin1("Song")), 0, 0x40),
         names("", "Song")},
        {"v2.4 extended header passed over",
         tag(4, syncsafe(6) + QByteArray(2, '\0') + frame(4, "TIT2", latin1("Song")), 0, 0x40), names("", "Song")},
        {"padding ends the frames", tag(3, frame(3, "TIT2", latin1("Song")), 64), names("", "Song")},
        {"empty title counts as no tag, artist and all",
         tag(3, frame(3, "TPE1", latin1("Band")) + frame(3, "TIT2", latin1(""))), std::nullopt},
        {"title frame past the tag's end", tag(3, frame(3, "TIT2", latin1("Song"))).chopped(1), std::nullopt},
        {"zero-sized frame stops", tag(3, frame(3, "TPE1", {}) + frame(3, "TIT2", latin1("Song"))), std::nullopt},
        {"extended header size past the end", tag(3, bigEndian(0x7fffffff, 4), 0, 0x40), std::nullopt},
        {"extended header cut short", QByteArray("ID3\3\0\x40\0\0\0\2", 10) + QByteArray(2, '\0'), std::nullopt},
        {"no ID3 mark", QByteArray("RIFF0000WAVE"), std::nullopt},
        {"fewer than 10 bytes", QByteArray("ID3\3\0\0\0\0\0", 9), std::nullopt},
    };
    for (const Id3Case& c : cases)
        EXPECT_EQ(parseId3(c.bytes), c.expected) << c.name;
}

TEST(Id3Reader, AFrameSizeOverflowingTheTagIsNotFollowed)
{
    // A 32-bit size near the top must not wrap into a small position.
    const QByteArray bytes = tag(3, QByteArray("TIT2") + bigEndian(0xFFFFFFF0, 4) + QByteArray(2, '\0') + "Song");
    // The text begins at byte 20, after two 10-byte headers. In 32 bits, 20 + 0xFFFFFFF0 wraps to
    // 4, which would look like a position inside the tag.
    EXPECT_EQ(parseId3(bytes), std::nullopt);
}

} // namespace
} // namespace ostrel
