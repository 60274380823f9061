#pragma once

#include <cstddef>
#include <cstdint>

namespace ostrel {

// Reads WebSocket frame headers as the bytes pass and says when a frame or a data message would
// carry more payload than the limit, before the WebSocket layer collects it. It keeps no
// payload: at most one frame header and three counters.
struct FrameGuard {
    // The most payload bytes of one data message, and the bound while a frame length is read.
    static constexpr std::int64_t kLimit = 65536;
    // Two fixed bytes, eight length bytes, four mask bytes.
    static constexpr std::size_t kMaxHeader = 14;

    std::int64_t limit = kLimit;
    unsigned char header[kMaxHeader] = {};
    std::size_t headerSize = 0;
    std::int64_t frameLeft = 0;
    std::int64_t messageBytes = 0;
    bool tripped = false;

    // True when the chunk fits and may pass whole; false trips the guard, and from then on
    // nothing fits.
    [[nodiscard]] bool pass(const unsigned char* data, std::size_t size);

private:
    // The header is complete: check the frame it announces; false when it does not fit.
    [[nodiscard]] bool frameFits();
    [[nodiscard]] std::size_t headerLength() const;
};

} // namespace ostrel
