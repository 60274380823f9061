// A message cut into the smallest fragments a client can send costs the host about its own size,
// with many sockets sending one at once.
#include "served_host.h"

#include "core/protocol.h"
#include "host/server/sockets/ws_client.h"
#include "support/peak_memory.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace ostrel {
namespace {

using test::RawWebSocket;

constexpr int kSockets = 100;
constexpr qsizetype kMessageBytes = 65000;

// A "ping" envelope of exactly kMessageBytes, one byte to a frame, the first a text frame and
// the last final: a browser-shaped message the host answers once it has all of it.
QByteArray oneByteFragments()
{
    Envelope ping{.type = QStringLiteral("ping"), .payload = {{"pad", ""}}};
    ping.payload["pad"] = std::string(std::size_t(kMessageBytes - qsizetype(ping.encode().size())), 'x');
    const QByteArray text = QByteArray::fromStdString(ping.encode());
    QByteArray frames;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == text.size();
        frames += test::clientFrame(std::uint8_t((last ? 0x80 : 0x00) | (first ? 0x01 : 0x00)), text.mid(i, 1));
    }
    return frames;
}

// Reads the socket's frames until the host's answer to the ping, however long the host takes;
// false when it closed first.
bool answered(RawWebSocket& socket)
{
    while (const auto frame = socket.next(std::chrono::hours(1))) {
        if (frame->opcode == 0x1 && frame->payload.contains(R"("type":"ack")"))
            return true;
    }
    return false;
}

TEST(FragmentedMessages, AMessageInOneByteFragmentsCostsTheHostAboutItsOwnSize)
{
    QTemporaryDir home;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory in quarantine, which would count as the host's own.
    const test::ExtraSanitizerOptions noQuarantine("quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
#endif
    const quint16 port = test::freeServePort();
    test::ServedHost host(home.path(), port);
    ASSERT_TRUE(host.listening());
    const QByteArray target = "/kws?code=" + host.kitchenCode().toUtf8();
    const QByteArray fragments = oneByteFragments();

    std::vector<std::unique_ptr<RawWebSocket>> sockets;
    for (int i = 0; i < kSockets; ++i) {
        sockets.push_back(std::make_unique<RawWebSocket>(port, target));
        ASSERT_EQ(sockets.back()->status, 101);
    }
    const qint64 growth = test::peakGrowth(
        [&] {
            for (const auto& socket : sockets)
                socket->send(fragments);
            for (const auto& socket : sockets)
                EXPECT_TRUE(answered(*socket));
        },
        QString::number(host.pid()));
    RecordProperty("hostGrowthBytes", std::to_string(growth));
    EXPECT_LT(growth, 50 * 1024 * 1024) << "the host grew by " << growth / 1024 / 1024 << " MB";
}

} // namespace
} // namespace ostrel
