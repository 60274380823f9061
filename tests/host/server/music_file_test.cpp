/*
 * Checks how the host serves music files over HTTP: byte ranges, refusals, large files and the
 * memory used while streaming. The fixture writes small files into a directory, lists them in the
 * music library and fetches a guest code, which track() adds to each request. The large-file tests
 * write a new song.MP3 over the small one and use a raw client, because they care about what
 * follows on the same connection or about how the bytes arrive. Heap use is measured for the whole
 * process, client and server together.
 */
#include <QFile>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "server_fixture.h"

namespace ostrel {
namespace {

using test::runTask;

// Bytes allocated and not yet freed: the sanitizer's own count under it (freed memory waits
// in its quarantine), else malloc's.
std::int64_t liveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return std::int64_t(__sanitizer_get_current_allocated_bytes());
#else
    return std::int64_t(mallinfo2().uordblks);
#endif
}

class MusicFileTest : public test::ServerFixture {
protected:
    MusicFileTest()
    {
        // The letters repeat every 26 bytes, so a slice that starts a byte off, or has the wrong
        // length, does not compare equal.
        for (int i = 0; i < 1000; ++i)
            song += char('a' + i % 26);
        write("song.MP3", song);
        write("empty.ogg", {});
        write("notes.txt", "text");
        // Each entry stands for one case: an upper-case extension, an empty file, a file that is
        // not music, and a path where no file was written.
        music.library = {{"song", dir.filePath("song.MP3"), "Song", "Singer"},
                         {"empty", dir.filePath("empty.ogg"), "Quiet", "Nobody"},
                         {"notes", dir.filePath("notes.txt"), "Notes", "Nobody"},
                         {"gone", dir.filePath("gone.mp3"), "Gone", "Nobody"}};
        code = runTask(guests.musicCode()).toUtf8();
    }
    void write(const char* name, const QByteArray& bytes)
    {
        // WriteOnly truncates, so writing a name again replaces the whole file.
        QFile file(dir.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    // An empty range sends no Range header at all, which differs from sending an empty one.
    std::optional<test::Reply> track(const char* id, const QByteArray& range = {})
    {
        return get("/music/" + QByteArray(id) + "?code=" + code, range.isEmpty() ? QByteArray() : "Range: " + range + "\r\n");
    }

    QByteArray song;
    QByteArray code;
};

TEST_F(MusicFileTest, RangesOfATrack)
{
    // The track has 1000 bytes, at positions 0 to 999. "-500" asks for the last 500 and so starts
    // at 1000 - 500 = 500; an end past the file is cut to 999, even when the number is too big for
    // 64 bits. Several ranges or an unknown unit are ignored and give the whole track with 200.
    // The 416 rows have a count of 0, so their body must be empty.
    const struct {
        const char* range;
        int status;
        const char* contentRange;
        qsizetype from;
        qsizetype count;
    } cases[] = {
        {"", 200, "", 0, 1000},
        {"bytes=0-", 206, "bytes 0-999/1000", 0, 1000},
        {"bytes=0-0", 206, "bytes 0-0/1000", 0, 1},
        {"bytes=-500", 206, "bytes 500-999/1000", 500, 500},
        {"bytes=100-99999999", 206, "bytes 100-999/1000", 100, 900},
        {"bytes=100-99999999999999999999999", 206, "bytes 100-999/1000", 100, 900},
        {"bytes=-1001", 206, "bytes 0-999/1000", 0, 1000},
        {"bytes=-99999999999999999999999", 206, "bytes 0-999/1000", 0, 1000},
        {"bytes=-0", 416, "bytes */1000", 0, 0},
        {"bytes=-", 416, "bytes */1000", 0, 0},
        {"bytes=500-100", 416, "bytes */1000", 0, 0},
        {"bytes=1000-", 416, "bytes */1000", 0, 0},
        {"bytes=0-1,5-6", 200, "", 0, 1000},
        {"items=0-5", 200, "", 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const auto reply = track("song", c.range);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->header("content-range"), c.contentRange);
        EXPECT_EQ(reply->body, song.mid(c.from, c.count));
        if (c.status != 416) {
            EXPECT_EQ(reply->header("content-type"), "audio/mpeg");
            EXPECT_EQ(reply->header("accept-ranges"), "bytes");
        }
    }
}

TEST_F(MusicFileTest, EmptyMissingAndForeignFilesAndWrongCodes)
{
    const auto empty = track("empty");
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(empty->header("content-length"), "0");
    // An empty file has no first byte to start from, so even "0-" cannot be met and the size is
    // given as 0.
    EXPECT_EQ(track("empty", "bytes=0-")->header("content-range"), "bytes */0");
    EXPECT_EQ(track("empty", "bytes=-5")->status, 416);
    for (const char* id : {"notes", "gone", "nobody"})
        EXPECT_EQ(track(id)->status, 404) << id;
    EXPECT_EQ(get("/music/song?code=wrong")->status, 401);
    music.here = true;
    // The same code opened the empty track above; setting the flag is what turns it away.
    EXPECT_EQ(track("song")->status, 401);
}

TEST_F(MusicFileTest, ALargeTrackStreamsWholeAndTheConnectionGoesOn)
{
    QByteArray large;
    // The division gives 120989 rounds of 26 letters, 3145714 bytes in all.
    for (int i = 0; i < 3 * 1024 * 1024 / 26; ++i)
        large += "abcdefghijklmnopqrstuvwxyz";
    write("song.MP3", large);
    test::RawClient client(port());
    // Three requests go out in one write. If the first body were a byte too long or short, or the
    // HEAD answer carried a body, the answers after it would not parse.
    client.send("GET /music/song?code=" + code + " HTTP/1.1\r\n\r\nHEAD /music/song?code=" + code
                + " HTTP/1.1\r\n\r\nGET /g/app.css HTTP/1.1\r\n\r\n");
    EXPECT_EQ(client.next()->body, large);
    // A HEAD answer names a length but has no body; without the flag next() would wait for bytes
    // that never come.
    const auto head = client.next(true);
    EXPECT_EQ(head->header("content-length"), QByteArray::number(large.size()));
    EXPECT_EQ(client.next()->header("content-type"), "text/css; charset=utf-8");
}

TEST_F(MusicFileTest, A50MegabyteTrackStreamsWithoutTheHostHoldingIt)
{
    constexpr qint64 kSize = 50 * 1024 * 1024;
    {
        QFile file(dir.filePath(QStringLiteral("song.MP3")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray megabyte(1024 * 1024, 'm');
        for (qint64 written = 0; written < kSize; written += megabyte.size())
            file.write(megabyte);
    }
    test::RawClient client(port());
    // The client takes its bytes in small reads, so what piles up is the server's doing.
    client.socket.setReadBufferSize(256 * 1024);
    // Taken after the file is written and its megabyte block freed, so neither counts towards the
    // growth.
    const std::int64_t before = liveHeapBytes();
    std::int64_t most = before;
    QByteArray head;
    qint64 body = 0;
    client.send("GET /music/song?code=" + code + " HTTP/1.1\r\n\r\n");
    test::runUntil(
        [&] {
            // Read by hand instead of with next(), whose buffer would gather the whole 50 MiB and
            // drown the figure being measured.
            const QByteArray chunk = client.socket.readAll();
            if (const qsizetype end = head.indexOf("\r\n\r\n"); end >= 0) {
                body += chunk.size();
            } else {
                head += chunk;
                // The chunk that completes the headers may also hold the start of the body. With
                // 300 bytes read and the blank line found at 196, 300 - 196 - 4 = 100 bytes belong
                // to the body.
                if (const qsizetype at = head.indexOf("\r\n\r\n"); at >= 0)
                    body += head.size() - at - 4;
            }
            most = std::max(most, liveHeapBytes());
            return body >= kSize;
        },
        std::chrono::minutes(2));
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200"));
    EXPECT_EQ(body, kSize);
    // 8 MiB leaves room for buffers on both sides but is far below the 50 MiB a server holding the
    // track would need.
    EXPECT_LT(most - before, 8 * 1024 * 1024);
}

} // namespace
} // namespace ostrel
