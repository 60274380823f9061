/*
 * Checks how the host admits, counts, limits and closes the sockets of guests' phones. Raw sockets
 * fill the limits per table and per address, Qt clients show what a phone receives and when it is
 * closed, and a group of phones on a second thread stays responsive while the host's loop is
 * blocked. The host runs on the test's own event loop, so its counts change only while that loop
 * runs, which is why a count is waited for after a socket closes.
 */
#include "../server_fixture.h"
#include "ws_client.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace ostrel {
namespace {

using test::RawWebSocket;
using test::runTask;
using test::runUntil;
using test::WsClient;

// Phones on a thread of their own, which answers pings while the host's loop is stalled.
class PhonesOnTheirThread {
public:
    PhonesOnTheirThread(const QUrl& url, int count)
    {
        // The owner moves first, so the call below is queued to the new thread and the sockets are
        // created there, where their events are then handled.
        m_owner.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(&m_owner, [this, url, count] {
            for (int i = 0; i < count; ++i) {
                auto* phone = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, &m_owner);
                // Connected without a receiver object, so the lambda runs on the phones' thread
                // while the test reads the count from its own; hence the atomics.
                QObject::connect(phone, &QWebSocket::connected, [this] { ++m_opened; });
                QObject::connect(phone, &QWebSocket::disconnected, [this] { ++m_closed; });
                phone->open(url);
            }
        });
    }
    // The sockets have to be deleted on the thread they live on, and the blocking call makes sure
    // that has happened before quit() ends its loop. wait() is needed because a QThread must not
    // be destroyed while it still runs.
    ~PhonesOnTheirThread()
    {
        QMetaObject::invokeMethod(&m_owner, [this] { qDeleteAll(m_owner.children()); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    [[nodiscard]] int opened() const { return m_opened; }
    [[nodiscard]] int closed() const { return m_closed; }

private:
    QThread m_thread;
    // Lives on the thread; the phones are its children.
    QObject m_owner;
    std::atomic<int> m_opened = 0;
    std::atomic<int> m_closed = 0;
};

class PhoneSocketsTest : public test::ServerFixture {
protected:
    QByteArray target(std::int64_t table) { return "/ws?table=" + tableCode(table).toUtf8(); }
    // Opens sockets of the table until `count` are open; false when one was not accepted.
    bool openSockets(std::int64_t table, int count)
    {
        for (int i = 0; i < count; ++i) {
            // A refused socket is kept too, so after a false result the last entry is the refused
            // one and closeOne() would take that.
            phones.push_back(std::make_unique<RawWebSocket>(port(), target(table)));
            if (phones.back()->status != 101)
                return false;
        }
        return true;
    }
    // The socket goes out of scope on return, so even an accepted one does not keep its place.
    int statusOfOneMore(std::int64_t table)
    {
        RawWebSocket socket(port(), target(table));
        return socket.status;
    }
    // Closes the socket opened last. The host notices once its loop runs, so wait for the count
    // before relying on the free place.
    void closeOne()
    {
        phones.pop_back();
    }

    std::vector<std::unique_ptr<RawWebSocket>> phones;
};

TEST_F(PhoneSocketsTest, APhoneAdmittedByItsTableCodeGetsWelcomeFirstAndIsCountedWhileOpen)
{
    const std::int64_t table = addTable("3");
    // The code is checked before the upgrade: these plain GETs get 401, while the one with a valid
    // code gets as far as the text about WebSocket.
    EXPECT_EQ(get("/ws?table=wrong")->status, 401);
    EXPECT_EQ(get("/ws")->status, 401);
    EXPECT_EQ(get(target(table))->body, "Only WebSocket connections are supported.");

    WsClient phone(port(), target(table));
    // Uses next(), not nextOf(), so that any other message ahead of the welcome fails the test.
    const auto first = phone.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->type, u"welcome");
    EXPECT_EQ(server.phoneSockets().forTable(table), 1);
    EXPECT_EQ(server.phoneSockets().forAddress(QStringLiteral("127.0.0.1")), 1);
    phone.socket.close();
    EXPECT_TRUE(runUntil([this] { return server.phoneSockets().empty(); }));
}

TEST_F(PhoneSocketsTest, TheThirteenthSocketOfATableAndTheHundredAndFirstOfAnAddressAreRefused)
{
    const std::int64_t full = addTable("1");
    ASSERT_TRUE(openSockets(full, 12));
    // Asked with a plain HTTP request carrying the upgrade headers, because RawWebSocket keeps the
    // status but not the body.
    const auto refused = get(target(full), "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->body, R"({"code":"too_fast","message":"Too many connections"})");
    closeOne();
    ASSERT_TRUE(runUntil([&] { return server.phoneSockets().forTable(full) == 11; }));
    ASSERT_TRUE(openSockets(full, 1));

    // 12 + 8 * 11 = 100 from this address.
    for (int t = 0; t < 8; ++t)
        ASSERT_TRUE(openSockets(addTable(std::to_string(t + 10).c_str()), 11));
    // This table has no sockets yet, so the refusal can come only from the limit of the address.
    const std::int64_t another = addTable("99");
    EXPECT_EQ(statusOfOneMore(another), 429);
    closeOne();
    ASSERT_TRUE(runUntil([&] { return server.phoneSockets().forAddress(QStringLiteral("127.0.0.1")) == 99; }));
    EXPECT_EQ(statusOfOneMore(another), 101);
}

TEST_F(PhoneSocketsTest, AGuestIdReusedAtAnotherTableLeavesTheFirstPhoneConnected)
{
    const std::int64_t first = addTable("1");
    const std::int64_t second = addTable("2");
    const auto withId = [this](std::int64_t table) { return target(table) + "&guest=same-guest-id"; };
    WsClient phone(port(), withId(first));
    ASSERT_TRUE(phone.nextOf("trivia.state"));

    // An earlier socket of the id is closed before the new one's welcome goes out.
    WsClient reused(port(), withId(second));
    ASSERT_TRUE(reused.nextOf("trivia.state"));
    // An ack needs a round trip through the host, so it shows the phone is still served, which the
    // client's own socket state alone could not.
    EXPECT_TRUE(phone.ask("ping"));
    EXPECT_TRUE(phone.open());
    EXPECT_EQ(server.phoneSockets().forTable(first), 1);

    // The reuser's end leaves the first phone as it was; at its own table the id still replaces.
    reused.socket.close();
    ASSERT_TRUE(reused.closedWithin());
    EXPECT_TRUE(phone.ask("ping"));
    WsClient reload(port(), withId(first));
    ASSERT_TRUE(reload.nextOf("trivia.state"));
    EXPECT_TRUE(phone.closedWithin());
}

TEST_F(PhoneSocketsTest, AStallOfTheLoopClosesNoPhone)
{
    HostServer::Options options = freePorts();
    options.sockets.pingInterval = std::chrono::seconds(1);
    HostServer pinging(services, options);
    runTask(pinging.start());
    const std::int64_t table = addTable("4");
    constexpr int kPhones = 12;
    PhonesOnTheirThread phones(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(*pinging.boundPort()) + QString::fromUtf8(target(table))),
                               kPhones);
    // Every phone has to be admitted before the stall, or the counts below would not speak of all
    // twelve.
    ASSERT_TRUE(runUntil([&] { return pinging.phoneSockets().forTable(table) == kPhones; }));

    // Started after every phone's ping timer, so the stall begins right after a round of pings.
    QTimer stall;
    stall.setSingleShot(true);
    bool stalled = false;
    QObject::connect(&stall, &QTimer::timeout, [&] {
        // Sleeping here blocks the thread the host runs on for fifteen ping intervals; the phones'
        // pongs arrive meanwhile and wait unread.
        std::this_thread::sleep_for(std::chrono::seconds(15));
        stalled = true;
    });
    stall.start(options.sockets.pingInterval);
    ASSERT_TRUE(runUntil([&] { return stalled; }));
    // Three more rounds of pings, each of which drops a phone that is silent.
    runUntil([] { return false; }, 3 * options.sockets.pingInterval + std::chrono::milliseconds(500));
    EXPECT_EQ(pinging.phoneSockets().forTable(table), kPhones);
    // Twelve opened and none closed, as the phones saw it: the host's count is not made up of
    // replacements.
    EXPECT_EQ(phones.opened(), kPhones);
    EXPECT_EQ(phones.closed(), 0);
    runTask(pinging.stop());
}

} // namespace
} // namespace ostrel
