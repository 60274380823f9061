/*
 * Sends raw bytes to a host server over local sockets and checks the limits it puts on clients:
 * header size, malformed requests, idle time, connections per address and reuse of one connection.
 * A refusal has two halves here, the status of the answer and the closing of the connection, so
 * the tests read the answer first and then wait for the close. Only the time-out test talks to the
 * second server, though it is started and stopped around each test of the fixture.
 */
#include <QThread>

#include "server_fixture.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
using test::RawClient;
using test::runTask;
using test::runUntil;

// A server whose time-out is short enough for a test to wait for.
class HttpLimitsTest : public test::ServerFixture {
protected:
    HttpLimitsTest() { runTask(quick.start()); }
    ~HttpLimitsTest() override { runTask(quick.stop()); }

    HostServer quick{services, freePorts({.idleTimeout = 300ms, .maxConnectionsPerAddress = 256})};
    // Dereferences the port without a check, so it may be called only once start() has bound one;
    // the constructor sees to that before a test body runs.
    [[nodiscard]] quint16 quickPort() const { return *quick.boundPort(); }
};

TEST_F(HttpLimitsTest, HeadersOver16KiBAre431AndClose)
{
    RawClient client(port());
    // 20 * 1024 is 20480 bytes of filler against a limit of 16384; the 15 * 1024 below leaves
    // about a kilobyte for the other headers.
    client.send("GET / HTTP/1.1\r\nX-Filler: " + QByteArray(20 * 1024, 'a') + "\r\n\r\n");
    const auto reply = client.next();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 431);
    EXPECT_EQ(reply->header("connection"), "close");
    EXPECT_TRUE(client.closedWithin(2s));

    // Just under the limit is served.
    EXPECT_EQ(get("/g/app.css", "X-Filler: " + QByteArray(15 * 1024, 'a') + "\r\n")->status, 200);
}

TEST_F(HttpLimitsTest, MalformedRequestsAre400AndClose)
{
    // The last entry declares a body of 99999999 bytes and sends none, so the refusal has to come
    // from the headers alone. It is why 413 passes beside 400.
    for (const QByteArray& bad : {QByteArray("GARBAGE\r\n\r\n"), QByteArray("GET / HTTP/9\r\n\r\n"),
                                  QByteArray("GET /\x01 HTTP/1.1\r\n\r\n"), QByteArray("GET / HTTP/1.1\r\nNo colon\r\n\r\n"),
                                  QByteArray("POST / HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n")}) {
        SCOPED_TRACE(bad.toStdString());
        RawClient client(port());
        client.send(bad);
        const auto reply = client.next();
        ASSERT_TRUE(reply);
        EXPECT_TRUE(reply->status == 400 || reply->status == 413) << reply->status;
        EXPECT_TRUE(client.closedWithin(2s));
    }
    // Answers to the good requests before the bad one still arrive, in order.
    RawClient client(port());
    client.send("GET /g/app.css HTTP/1.1\r\n\r\nBROKEN\r\n\r\n");
    EXPECT_EQ(client.next()->status, 200);
    EXPECT_EQ(client.next()->status, 400);
}

TEST_F(HttpLimitsTest, SlowAndIdleClientsAreClosedAfterTheTimeOut)
{
    RawClient idle(quickPort());
    RawClient dribbling(quickPort());
    QElapsedTimer clock;
    clock.start();
    bool dribbled = false;
    // A header byte every 50 ms never completes the request in time.
    runUntil([&] {
        // The first pass opens the request and a header that is never ended; later passes add one
        // letter to its value. Bytes keep arriving, yet they must not extend the wait.
        if (dribbling.socket.state() == QAbstractSocket::ConnectedState)
            dribbling.send(dribbled ? "a" : "GET / HTTP/1.1\r\nX-Slow: ");
        dribbled = true;
        QThread::msleep(50);
        return dribbling.socket.state() == QAbstractSocket::UnconnectedState;
    }, 5s);
    EXPECT_EQ(dribbling.socket.state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(idle.closedWithin(2s));
    // The clock starts after both clients have connected, so the lower bound sits a little under
    // the 300 ms time-out.
    EXPECT_GE(clock.elapsed(), 250);

    // Answering starts the wait again: a client that keeps asking stays.
    RawClient steady(quickPort());
    // Four rounds with pauses of 150 ms last about 600 ms, twice the time-out, while no single
    // pause reaches it.
    for (int i = 0; i < 4; ++i) {
        steady.send("GET /g/app.css HTTP/1.1\r\n\r\n");
        ASSERT_EQ(steady.next()->status, 200);
        runUntil([] { return false; }, 150ms);
    }
}

TEST_F(HttpLimitsTest, OneAddressGetsAtMost256Connections)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < 500; ++i) {
        sockets.push_back(std::make_unique<QTcpSocket>());
        sockets.back()->connectToHost(QHostAddress::LocalHost, port());
    }
    const auto open = [&] {
        return std::count_if(sockets.begin(), sockets.end(),
                             [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; });
    };
    // Both sides are counted because a client socket can report a connection that the server then
    // drops.
    EXPECT_TRUE(runUntil([&] { return open() == 256 && server.openConnections() == 256; }, 10s))
        << open() << " open, server holds " << server.openConnections();

    // The ones kept are served, and a closed one makes room for a new one.
    QTcpSocket* kept = nullptr;
    for (const auto& s : sockets)
        if (s->state() == QAbstractSocket::ConnectedState)
            kept = s.get();
    ASSERT_TRUE(kept);
    // Frees one place, 256 to 255, which the get() below needs for its own connection.
    kept->abort();
    EXPECT_TRUE(runUntil([&] { return server.openConnections() == 255; }));
    EXPECT_EQ(get("/g/app.css")->status, 200);
    sockets.clear();
    EXPECT_TRUE(runUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(HttpLimitsTest, KeepAliveServesManyRequestsAndHonoursConnectionClose)
{
    RawClient client(port());
    // All 40 requests are written before an answer is read, so the server has to queue them on one
    // connection.
    for (int i = 0; i < 40; ++i)
        client.send("GET /g/app.css HTTP/1.1\r\n\r\n");
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(client.next()->status, 200) << i;
    client.send("GET /g/app.css HTTP/1.1\r\nConnection: close\r\n\r\nGET /g/app.css HTTP/1.1\r\n\r\n");
    EXPECT_EQ(client.next()->header("connection"), "close");
    EXPECT_TRUE(client.closedWithin(2s));
    EXPECT_TRUE(client.buffer.isEmpty());
}

} // namespace
} // namespace ostrel
