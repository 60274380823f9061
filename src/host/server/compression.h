#pragma once

#include "host/server/http_message.h"

#include <QByteArray>
#include <QHash>

namespace ostrel {

// A gzip stream of the bytes at level 6 (window 15 bits, memory level 8, default strategy).
[[nodiscard]] QByteArray gzip(const QByteArray& bytes);

// Whether an "accept-encoding" value lets us send gzip; a weight of 0 refuses it.
[[nodiscard]] bool acceptsGzip(const QByteArray& acceptEncoding);

// Gzips text-like answers for clients that take it, keeping the compressed form of every
// answer with an ETag so the same content is compressed once.
class Compression {
public:
    static constexpr qsizetype kMinBytes = 256;
    // The cache is emptied before a store when it holds more than this many entries.
    static constexpr qsizetype kMaxCached = 64;

    // `acceptEncoding` is the request's header, empty when absent.
    [[nodiscard]] HttpResponse apply(const QByteArray& acceptEncoding, HttpResponse response);

    [[nodiscard]] qsizetype compressions() const { return m_compressions; }

private:
    QHash<QByteArray, QByteArray> m_cache;
    qsizetype m_compressions = 0;
};

} // namespace ostrel
