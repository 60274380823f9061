/*
 * Checks when an answer is gzipped and how often the work is done. Small helpers build a request
 * header and a response of repeated bytes, so each test varies just size, status, type or etag.
 * The cache is observed through the compression counter, since a cached answer looks the same as a
 * new one.
 */
#include "host/server/compression.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

QByteArray accepting(const QByteArray& acceptEncoding = "gzip, deflate")
{
    return acceptEncoding;
}

// Without an etag argument the response carries no etag header.
HttpResponse json(qsizetype size, int status = 200, const QByteArray& etag = {})
{
    HttpResponse r{status, {{"content-type", "application/json; charset=utf-8"}}, QByteArray(size, 'x')};
    if (!etag.isEmpty())
        r.setHeader("etag", etag);
    return r;
}

TEST(AcceptsGzip, WeightsAndWildcards)
{
    // A gzip entry of its own outranks the wildcard, so "gzip;q=0, *" refuses. The name must match
    // whole, ignoring case: "gzipped" does not count, though the alias "x-gzip" does.
    const struct {
        const char* header;
        bool accepted;
    } cases[] = {{"", false},         {"gzip", true},           {"GZIP", true},          {"deflate, gzip;q=0.5", true},
                 {"gzip;q=0", false}, {"gzip; q=0.0", false},   {"gzip;q=0, *", false},  {"*", true},
                 {"*;q=0", false},    {"br", false},            {"x-gzip", true},        {"gzipped", false}};
    for (const auto& c : cases)
        EXPECT_EQ(acceptsGzip(c.header), c.accepted) << c.header;
}

TEST(Compression, OnlyOkTextLikeAnswersOf256BytesOrMoreAreCompressed)
{
    Compression compression;
    // 255 bytes is one below the limit: the body stays as it was and no Vary is added.
    const HttpResponse small = compression.apply(accepting(), json(255));
    EXPECT_EQ(small.body, QByteArray(255, 'x'));
    EXPECT_TRUE(small.header("content-encoding").isEmpty());
    EXPECT_TRUE(small.header("vary").isEmpty());

    const HttpResponse zipped = compression.apply(accepting(), json(256));
    EXPECT_EQ(zipped.header("content-encoding"), "gzip");
    // The length has to be that of the compressed body, not the 256 bytes that went in.
    EXPECT_EQ(zipped.header("content-length"), QByteArray::number(zipped.body.size()));
    EXPECT_EQ(zipped.header("vary"), "Accept-Encoding");

    // 1000 bytes would be enough, so the status alone decides here.
    for (int status : {206, 304, 401, 404})
        EXPECT_TRUE(compression.apply(accepting(), json(1000, status)).header("content-encoding").isEmpty()) << status;
    HttpResponse photo{200, {{"content-type", "image/jpeg"}}, QByteArray(1000, 'x')};
    EXPECT_EQ(compression.apply(accepting(), photo).body, photo.body);
    // SVG is text despite its image type, so it is compressed where the JPEG is not.
    HttpResponse svg{200, {{"content-type", "image/svg+xml"}}, QByteArray(1000, 'x')};
    EXPECT_EQ(compression.apply(accepting(), svg).header("content-encoding"), "gzip");
    EXPECT_TRUE(compression.apply(accepting("gzip;q=0"), json(1000)).header("content-encoding").isEmpty());
}

TEST(Compression, TheCacheIsEmptiedWhenItPasses64Entries)
{
    Compression compression;
    (void)compression.apply(accepting(), json(1000, 200, "\"first\""));
    (void)compression.apply(accepting(), json(1000, 200, "\"first\""));
    // The second call has the same etag and is answered from the cache, so the count stays at 1.
    EXPECT_EQ(compression.compressions(), 1);
    for (int i = 0; i < 65; ++i)
        (void)compression.apply(accepting(), json(1000, 200, "\"e" + QByteArray::number(i) + '"'));
    // 1 for "first" and 65 for e0 to e64. With "first" that makes 66 distinct etags, enough to
    // pass 64 and empty the cache.
    EXPECT_EQ(compression.compressions(), 66);
    (void)compression.apply(accepting(), json(1000, 200, "\"first\""));
    // "first" was dropped with the rest, so it is compressed again: 66 + 1.
    EXPECT_EQ(compression.compressions(), 67);
}

} // namespace
} // namespace ostrel
