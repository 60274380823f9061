/*
 * Feeds raw client WebSocket frames to a FrameGuard and checks when it refuses them. The limit of
 * 65,536 bytes applies to a message's payload summed over its fragments, so the tests vary
 * fragmenting, length encoding and the way the bytes are cut on arrival.
 */
#include "host/server/frame_guard.h"

#include <gtest/gtest.h>

#include "ws_client.h"

namespace ostrel {
namespace {

using test::clientFrame;

// These are first header bytes: the top bit marks the final fragment and the low four bits hold
// the opcode. So kFinal alone is a last continuation, and kFinal | kText is a whole text message.
constexpr std::uint8_t kText = 0x01;
constexpr std::uint8_t kContinuation = 0x00;
constexpr std::uint8_t kFinal = 0x80;
constexpr std::uint8_t kPing = 0x89;

// Feeds the bytes in pieces of `chunk`; the index of the piece that tripped the guard, or -1.
int trippedAt(const QByteArray& bytes, qsizetype chunk)
{
    FrameGuard guard;
    int piece = 0;
    for (qsizetype at = 0; at < bytes.size(); at += chunk, ++piece) {
        const QByteArray part = bytes.mid(at, chunk);
        if (!guard.pass(reinterpret_cast<const unsigned char*>(part.constData()), std::size_t(part.size())))
            return piece;
    }
    return -1;
}

QByteArray bytes(qsizetype n)
{
    return QByteArray(n, 'x');
}

TEST(FrameGuardTest, MessagesUpToTheLimitPassWhateverTheCutting)
{
    // The count restarts with each message: two of 40,000 pass, while three fragments of 30,000
    // make 90,000 and trip. The last case is a 14-byte header with no payload, so the announced
    // length alone must trip the guard.
    const struct {
        const char* name;
        QByteArray stream;
        bool trips;
    } cases[] = {
        {"one message of exactly 65,536 bytes", clientFrame(kFinal | kText, bytes(65536)), false},
        {"one message of 65,537 bytes", clientFrame(kFinal | kText, bytes(65537)), true},
        {"a short length written in the 8-byte form", clientFrame(kFinal | kText, bytes(10), true), false},
        {"two messages of 40,000 bytes each", clientFrame(kFinal | kText, bytes(40000)) + clientFrame(kFinal | kText, bytes(40000)), false},
        {"three fragments of 30,000 bytes",
         clientFrame(kText, bytes(30000)) + clientFrame(kContinuation, bytes(30000)) + clientFrame(kFinal, bytes(30000)), true},
        {"two fragments of 30,000 with pings between",
         clientFrame(kText, bytes(30000)) + clientFrame(kPing, bytes(100)) + clientFrame(kFinal, bytes(30000))
             + clientFrame(kPing, bytes(100)),
         false},
        {"a length of 2^63 announced", QByteArray::fromHex("81ff7fffffffffffffff12345678"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole, then cut at every byte (a header split inside its extended length included).
        EXPECT_EQ(trippedAt(c.stream, c.stream.size()) >= 0, c.trips);
        EXPECT_EQ(trippedAt(c.stream, 1) >= 0, c.trips);
        // Seven bytes cut a 14-byte header after five of its eight length bytes, so the guard has
        // to carry a partial length over to the next piece.
        EXPECT_EQ(trippedAt(c.stream, 7) >= 0, c.trips);
    }
}

TEST(FrameGuardTest, TheThirdFragmentTripsTheGuardAndItStaysTripped)
{
    const QByteArray first = clientFrame(kText, bytes(30000));
    const QByteArray second = clientFrame(kContinuation, bytes(30000));
    const QByteArray third = clientFrame(kFinal, bytes(30000));
    FrameGuard guard;
    const auto pass = [&](const QByteArray& b) {
        return guard.pass(reinterpret_cast<const unsigned char*>(b.constData()), std::size_t(b.size()));
    };
    EXPECT_TRUE(pass(first));
    EXPECT_TRUE(pass(clientFrame(kPing, {})));
    EXPECT_TRUE(pass(second));
    EXPECT_FALSE(pass(third));
    EXPECT_TRUE(guard.tripped);
    // A fresh guard would pass this one-byte message; it is refused only because the guard has
    // already tripped.
    EXPECT_FALSE(pass(clientFrame(kFinal | kText, bytes(1))));
}

} // namespace
} // namespace ostrel
