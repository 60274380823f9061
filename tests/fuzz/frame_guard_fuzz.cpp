// Fuzz target of the WebSocket frame guard: arbitrary bytes in arbitrary chunkings must trip it
// exactly when the same bytes in one piece do, and it never holds more than one frame header.
#include "host/server/frame_guard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using ostrel::FrameGuard;
    if (size == 0)
        return 0;
    // The first byte picks the chunk size, so headers split at every point are explored too.
    const std::size_t chunk = std::size_t(data[0] % 32) + 1;
    const std::uint8_t* bytes = data + 1;
    const std::size_t length = size - 1;

    FrameGuard whole;
    const bool wholePasses = whole.pass(bytes, length);
    FrameGuard cut;
    bool cutPasses = true;
    for (std::size_t at = 0; at < length; at += chunk) {
        const bool passed = cut.pass(bytes + at, std::min(chunk, length - at));
        if (!cutPasses && passed)
            std::abort();
        cutPasses = cutPasses && passed;
        if (cut.headerSize > FrameGuard::kMaxHeader || (passed && (cut.messageBytes > cut.limit || cut.frameLeft < 0)))
            std::abort();
    }
    if (wholePasses != cutPasses || whole.tripped != cut.tripped)
        std::abort();
    return 0;
}
