// The WebSocket frame and message size guard over the raw bytes of an upgraded connection.
#include "host/server/frame_guard.h"

#include <algorithm>

namespace ostrel {
namespace {

// The guard follows a WebSocket byte stream across chunk borders: header bytes gather one by one,
// then frameLeft counts down the payload, which is skipped unread. Each completed header goes to
// frameFits, which checks the length and adds up data frames over a message's fragments. pass must
// be given the stream's bytes once and in order, or payload would be taken for headers.
constexpr unsigned char kFinal = 0x80;
constexpr unsigned char kMasked = 0x80;
constexpr unsigned char kOpcode = 0x0f;
constexpr unsigned char kLengthCode = 0x7f;
constexpr unsigned char kFirstControlOpcode = 8;

} // namespace

std::size_t FrameGuard::headerLength() const
{
    if (headerSize < 2)
        return 2;
    // The second byte settles the header's size: a masked frame with code 126 has 2 + 2 + 4 = 8
    // bytes.
    const unsigned code = header[1] & kLengthCode;
    const std::size_t lengthBytes = code == 126 ? 2 : code == 127 ? 8 : 0;
    return 2 + lengthBytes + ((header[1] & kMasked) ? 4 : 0);
}

bool FrameGuard::pass(const unsigned char* data, std::size_t size)
{
    if (tripped)
        return false;
    std::size_t at = 0;
    while (at < size) {
        if (frameLeft > 0) {
            const auto skip = std::min<std::int64_t>(frameLeft, std::int64_t(size - at));
            at += std::size_t(skip);
            frameLeft -= skip;
            continue;
        }
        header[headerSize++] = data[at++];
        if (headerSize == headerLength() && !frameFits()) {
            tripped = true;
            return false;
        }
    }
    return true;
}

bool FrameGuard::frameFits()
{
    const unsigned code = header[1] & kLengthCode;
    std::int64_t length = code;
    // Codes 126 and 127 announce the real length in the next 2 or 8 bytes, highest byte first:
    // 0x01 0x00 means 256.
    if (code >= 126) {
        const std::size_t lengthBytes = code == 126 ? 2 : 8;
        length = 0;
        // Checked before each byte, so a huge length never overflows.
        for (std::size_t i = 0; i < lengthBytes; ++i) {
            if (length > limit)
                return false;
            length = length * 256 + header[2 + i];
        }
    }
    const bool final = (header[0] & kFinal) != 0;
    const unsigned opcode = header[0] & kOpcode;
    headerSize = 0;
    // Control frames may arrive between the fragments of a message, so they leave messageBytes
    // alone.
    if (opcode < kFirstControlOpcode) {
        // Opcode 0 continues the message already begun, so its bytes add up: at the default limit,
        // fragments of 40000 and 30000 bytes trip the guard on the second.
        if (opcode != 0)
            messageBytes = 0;
        messageBytes += length;
        if (messageBytes > limit)
            return false;
        if (final)
            messageBytes = 0;
    }
    frameLeft = length;
    return true;
}

} // namespace ostrel
