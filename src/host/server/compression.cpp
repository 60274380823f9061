// gzip of the guest server's answers, with the compressed bodies kept by ETag.
#include "host/server/compression.h"

#include <stdexcept>

#include <zlib.h>

namespace ostrel {

// Answers are compressed with zlib when the client takes gzip and the response is a text-like 200
// that is not encoded yet. Compression::apply keeps each result under its ETag, and a hit returns
// the stored bytes without looking at the body, so an ETag must change whenever its content does.
// The cache and the counter have no lock, so calls on one Compression must not overlap.
QByteArray gzip(const QByteArray& bytes)
{
    constexpr int kLevel = 6;
    // In zlib, 16 added to the window bits selects the gzip header and trailer instead of zlib's
    // own.
    constexpr int kGzipWindowBits = 15 + 16;
    constexpr int kMemLevel = 8;
    z_stream zs{};
    if (deflateInit2(&zs, kLevel, Z_DEFLATED, kGzipWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip could not start");
    // deflateBound gives the worst-case size, which lets a single deflate call with Z_FINISH
    // complete; the unused tail is cut off afterwards.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(bytes.size())) + 18), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int result = deflate(&zs, Z_FINISH);
    out.truncate(qsizetype(zs.total_out));
    // The zlib state is freed before the result is checked, so the throw below does not leak it.
    deflateEnd(&zs);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip did not finish");
    return out;
}

bool acceptsGzip(const QByteArray& acceptEncoding)
{
    // This stays unset until gzip is named, so that an explicit refusal beats the wildcard:
    // "gzip;q=0, *" gives false, "*" alone gives true and "br" alone gives false.
    std::optional<bool> gzipWeight;
    bool any = false;
    for (const QByteArray& part : acceptEncoding.split(',')) {
        const QList<QByteArray> pieces = part.split(';');
        const QByteArray coding = pieces.front().trimmed().toLower();
        bool positive = true;
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const QByteArray param = pieces[i].trimmed().toLower();
            if (param.startsWith("q=")) {
                bool ok = false;
                const double q = param.mid(2).trimmed().toDouble(&ok);
                // A weight that is not a number counts as a refusal, like 0.
                positive = ok && q > 0;
            }
        }
        if (coding == "gzip" || coding == "x-gzip")
            gzipWeight = gzipWeight.value_or(false) || positive;
        else if (coding == "*")
            any = positive;
    }
    return gzipWeight.value_or(any);
}

HttpResponse Compression::apply(const QByteArray& acceptEncoding, HttpResponse response)
{
    const QByteArray type = response.header("content-type");
    const bool compressible = type.startsWith("text/") || type.startsWith("application/json")
                              || type.startsWith("application/javascript") || type.startsWith("image/svg");
    if (response.status != 200 || !response.header("content-encoding").isEmpty() || !compressible
        || !acceptsGzip(acceptEncoding))
        return response;

    const QByteArray etag = response.header("etag");
    QByteArray compressed;
    if (const auto hit = etag.isEmpty() ? m_cache.constEnd() : m_cache.constFind(etag); hit != m_cache.constEnd()) {
        compressed = *hit;
    } else {
        // The size matters only on a miss: 255 bytes go out as they are, 256 are compressed.
        if (response.body.size() < kMinBytes)
            return response;
        compressed = gzip(response.body);
        ++m_compressions;
        if (!etag.isEmpty()) {
            // The test comes before the insert, so the cache can reach 65 entries; the next new
            // ETag empties it and leaves one.
            if (m_cache.size() > kMaxCached)
                m_cache.clear();
            m_cache.insert(etag, compressed);
        }
    }
    response.setHeader("content-encoding", "gzip");
    // The length must be that of the compressed bytes, or the client would wait for more or cut
    // the answer short.
    response.setHeader("content-length", QByteArray::number(compressed.size()));
    response.setHeader("vary", "Accept-Encoding");
    response.body = std::move(compressed);
    return response;
}

} // namespace ostrel
