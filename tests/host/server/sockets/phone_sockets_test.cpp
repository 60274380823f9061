#include "../server_fixture.h"
#include "ws_client.h"

#include <memory>

namespace ostrel {
namespace {

using test::RawWebSocket;
using test::runUntil;
using test::WsClient;

class PhoneSocketsTest : public test::ServerFixture {
protected:
    QByteArray target(std::int64_t table) { return "/ws?table=" + tableCode(table).toUtf8(); }
    // Opens sockets of the table until `count` are open; false when one was not accepted.
    bool openSockets(std::int64_t table, int count)
    {
        for (int i = 0; i < count; ++i) {
            phones.push_back(std::make_unique<RawWebSocket>(port(), target(table)));
            if (phones.back()->status != 101)
                return false;
        }
        return true;
    }
    int statusOfOneMore(std::int64_t table)
    {
        RawWebSocket socket(port(), target(table));
        return socket.status;
    }
    void closeOne()
    {
        phones.pop_back();
    }

    std::vector<std::unique_ptr<RawWebSocket>> phones;
};

TEST_F(PhoneSocketsTest, APhoneAdmittedByItsTableCodeGetsWelcomeFirstAndIsCountedWhileOpen)
{
    const std::int64_t table = addTable("3");
    EXPECT_EQ(get("/ws?table=wrong")->status, 401);
    EXPECT_EQ(get("/ws")->status, 401);
    EXPECT_EQ(get(target(table))->body, "Only WebSocket connections are supported.");

    WsClient phone(port(), target(table));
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
    const std::int64_t another = addTable("99");
    EXPECT_EQ(statusOfOneMore(another), 429);
    closeOne();
    ASSERT_TRUE(runUntil([&] { return server.phoneSockets().forAddress(QStringLiteral("127.0.0.1")) == 99; }));
    EXPECT_EQ(statusOfOneMore(another), 101);
}

} // namespace
} // namespace ostrel
