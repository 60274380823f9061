/*
 * Checks the host's WebSocket layer through the kitchen's address: the handshake, the size limit
 * of a message, the reading of frames cut anywhere, and the dropping of a silent client. Qt's
 * client serves where ordinary behaviour is enough; the raw ones send bytes exactly as cut and
 * answer no ping by themselves. Most tests send a "ping" envelope and look for its "ack", which is
 * a message of the application and separate from the protocol's ping and pong frames.
 */
#include "host/server/web_socket.h"

#include "../server_fixture.h"
#include "ws_client.h"

namespace ostrel {
namespace {

using test::clientFrame;
using test::RawWebSocket;
using test::runTask;
using test::runUntil;
using test::WsClient;

class WebSocketTest : public test::ServerFixture {
protected:
    QByteArray kitchenTarget() { return "/kws?code=" + runTask(guests.kitchenCode()).toUtf8(); }
    // A "ping" envelope of exactly `size` bytes of text.
    static QByteArray pingOfSize(qsizetype size)
    {
        // Encodes once with an empty pad to learn the bare size, then fills the rest: if the bare
        // text took 90 bytes, a size of 200 would need 110 letters. An 'x' is one byte in JSON and
        // the id stays the same, so the sum is exact. The size must not be below the bare one, or
        // the difference turns into a huge unsigned length.
        Envelope e{.type = QStringLiteral("ping"), .payload = {{"pad", ""}}};
        const auto bare = qsizetype(e.encode().size());
        e.payload["pad"] = std::string(std::size_t(size - bare), 'x');
        return QByteArray::fromStdString(e.encode());
    }
};

TEST_F(WebSocketTest, TheHandshakeIsCheckedAndAnsweredWithTheStandardAcceptValue)
{
    // The key and its accept value are the sample pair of the WebSocket standard, RFC 6455.
    EXPECT_EQ(webSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    const QByteArray key = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
    const struct {
        const char* name;
        QByteArray headers;
        int status;
    } cases[] = {
        {"standard", "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n" + key, 101},
        {"keep-alive and upper case", "Connection: keep-alive, Upgrade\r\nUpgrade: WebSocket\r\nSec-WebSocket-Version: 13\r\n" + key, 101},
        {"version 8", "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 8\r\n" + key, 404},
        {"no key", "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n", 404},
        {"plain GET", "", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = get(kitchenTarget(), c.headers);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        if (c.status == 101) {
            EXPECT_EQ(reply->header("sec-websocket-accept"), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
            EXPECT_EQ(reply->header("upgrade"), "websocket");
            EXPECT_TRUE(reply->header("sec-websocket-extensions").isEmpty());
        } else {
            EXPECT_EQ(reply->body, "Only WebSocket connections are supported.");
        }
    }
    // The headers are those of a valid handshake, so the wrong code alone causes the refusal.
    EXPECT_EQ(get("/kws?code=wrong", cases[0].headers)->status, 401);
}

TEST_F(WebSocketTest, AMessageOfTheLimitIsAnsweredAndOneByteMoreClosesWith1009)
{
    WsClient client(port(), kitchenTarget());
    ASSERT_TRUE(client.nextOf("kitchen.state"));
    // 65536 bytes, 64 KiB, is the largest message accepted. The limit counts the text, without the
    // frame's header and mask.
    const QByteArray atLimit = pingOfSize(65536);
    client.socket.sendTextMessage(QString::fromUtf8(atLimit));
    const auto ack = client.nextOf("ack");
    ASSERT_TRUE(ack);
    // The ack names the id of the message it answers, which ties it to this very ping.
    EXPECT_EQ(ack->payload["ref"], Envelope::decode(atLimit.toStdString()).id.toStdString());

    client.socket.sendTextMessage(QString::fromUtf8(pingOfSize(65537)));
    EXPECT_TRUE(client.closedWithin());
    EXPECT_EQ(client.socket.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    EXPECT_EQ(client.socket.closeReason(), u"Message too big");
    EXPECT_TRUE(runUntil([this] { return server.kitchenSockets() == 0; }));
}

TEST_F(WebSocketTest, FramesAreReadWhateverTheSegmentsAndBytesSentWithTheHandshakeAreKept)
{
    RawWebSocket raw(port(), kitchenTarget());
    ASSERT_EQ(raw.status, 101);
    // Takes the first message off the buffer, so that the next frame read below is the reply to
    // the ping.
    ASSERT_EQ(raw.next()->opcode, 1);
    // 200 bytes: the length travels in the 2-byte extended form, cut between its bytes too.
    const QByteArray ping = pingOfSize(200);
    // The frame is 208 bytes, 2 of header, 2 of length, 4 of mask and 200 of text, and each goes
    // out in a write of its own.
    for (const char byte : clientFrame(test::kFinalText, ping)) {
        raw.send(QByteArray(1, byte));
        // Lets the host read between the writes; otherwise the bytes could gather and arrive as
        // one piece.
        test::processEvents();
    }
    const auto reply = raw.next();
    ASSERT_TRUE(reply);
    EXPECT_EQ(Envelope::decode(reply->payload.toStdString()).type, u"ack");

    // Handshake and first frame leave in one write, before any 101 has come back, so the host may
    // read the frame together with the headers and has to keep it.
    test::RawClient early(port());
    early.send("GET " + kitchenTarget() + " HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n" + clientFrame(test::kFinalText, ping));
    // Frames from a server are not masked, so the JSON can be searched for in the raw bytes.
    EXPECT_TRUE(runUntil([&] {
        early.buffer += early.socket.readAll();
        return early.buffer.contains("\"type\":\"ack\"");
    }));
}

TEST_F(WebSocketTest, AClientThatStopsAnsweringPingsIsDroppedAndLeavesItsSet)
{
    HostServer::Options options = freePorts();
    // Short, so that a silent client goes soon; four pings, so that a pong from a test on a busy
    // machine arrives in time.
    options.sockets.pingInterval = std::chrono::milliseconds(250);
    options.sockets.dropAfter = std::chrono::seconds(1);
    HostServer fast(services, options);
    runTask(fast.start());
    RawWebSocket raw(*fast.boundPort(), kitchenTarget());
    ASSERT_EQ(raw.status, 101);
    ASSERT_TRUE(runUntil([&] { return fast.kitchenSockets() == 1; }));
    // Answers three pings by hand and passes over other frames; the client is still counted after
    // them, so the later drop follows from its silence.
    for (int pings = 0; pings < 3;) {
        const auto frame = raw.next();
        ASSERT_TRUE(frame);
        if (frame->opcode == 0x9) {
            raw.send(clientFrame(test::kPong, frame->payload));
            ++pings;
        }
    }
    EXPECT_EQ(fast.kitchenSockets(), 1u);
    // From here on, pings are read and thrown away without a pong, until the host closes the
    // connection.
    EXPECT_TRUE(runUntil([&] {
        raw.client.socket.readAll();
        return raw.client.socket.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_TRUE(runUntil([&] { return fast.kitchenSockets() == 0; }));
    runTask(fast.stop());
}

} // namespace
} // namespace ostrel
