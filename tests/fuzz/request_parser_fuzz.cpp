// Fuzz target of the guest server's request parsing: arbitrary bytes, fed in arbitrary chunks.
#include "host/server/request_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Each request that the parser completes must respect its size limits and have a method and a
// plausible target. A first byte of 64 gives chunks of one byte, 63 gives chunks of 64.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ostrel::RequestParser;
    if (size == 0)
        return 0;
    // The first byte picks the chunk size, so splits inside tokens are explored too.
    const std::size_t chunk = std::size_t(data[0] % 64) + 1;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    RequestParser parser;
    std::size_t requests = 0;
    // Feeding stops at the first failure, which is final for the input.
    for (std::size_t at = 0; at < length && parser.failure() == 0; at += chunk) {
        parser.feed(bytes + at, std::min(chunk, length - at));
        // One chunk may complete several requests, so the queue is emptied after each feed.
        while (!parser.requests.empty()) {
            const ostrel::HttpRequest& r = parser.requests.front().request;
            // Leaves out the method and separators, so a sum over the limit proves that the real
            // head was too large.
            std::size_t head = std::size_t(r.path.size() + r.query.size());
            for (const auto& [name, value] : r.headers)
                head += std::size_t(name.size() + value.size());
            if (head > RequestParser::kMaxHeadBytes || std::size_t(r.body.size()) > RequestParser::kMaxBodyBytes
                || r.method.isEmpty() || !(r.path.startsWith('/') || r.path.startsWith('*') || r.method == "CONNECT"))
                std::abort();
            (void)r.queryValue(QStringLiteral("table"));
            (void)r.header("if-none-match");
            // Ends the life of r, which refers into the queue.
            parser.requests.pop_front();
            ++requests;
        }
    }
    const int failure = parser.failure();
    // 0 means no failure; the others are the HTTP statuses for a bad request, too large a body and
    // too large header fields.
    if (failure != 0 && failure != 400 && failure != 413 && failure != 431)
        std::abort();
    return 0;
}
