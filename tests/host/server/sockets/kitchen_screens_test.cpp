#include "../server_fixture.h"
#include "ws_client.h"

#include "host/server/kitchen_screens.h"
#include "support/memory_phone_link.h"

#include <future>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;
using test::processEvents;
using test::WsClient;

// A kitchen screen on a slow link: it takes in a little at a time, answers pings as a browser
// does and keeps the last state it has read whole. Its system buffer is small too, so what it has
// not read waits on the host's side, where the host sees it move.
class SlowScreen {
public:
    static constexpr qint64 kBytesPerTake = 64 * 1024;

    SlowScreen(quint16 port, const QByteArray& target) : m_raw(port, target)
    {
        m_raw.client.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, int(kBytesPerTake));
        m_raw.client.socket.setReadBufferSize(kBytesPerTake);
        m_buffer = std::exchange(m_raw.client.buffer, {});
        QObject::connect(&m_taking, &QTimer::timeout, [this] { take(); });
        m_taking.start(5);
    }

    [[nodiscard]] int status() const { return m_raw.status; }
    [[nodiscard]] bool closed() const { return m_raw.client.socket.state() != QAbstractSocket::ConnectedState; }
    [[nodiscard]] std::int64_t largest() const { return m_largest; }
    // The orders of the last state read; decoded once per new state.
    const Json& lastOrders()
    {
        if (!m_last.isEmpty())
            m_orders = parseJson(std::exchange(m_last, {}).toStdString())["payload"]["orders"];
        return m_orders;
    }
    // Whether the host answers a message sent now, rather than closing the socket.
    bool answered()
    {
        const int before = m_answers;
        const Envelope ping{.type = QStringLiteral("ping")};
        m_raw.send(test::clientFrame(test::kFinalText, QByteArray::fromStdString(ping.encode())));
        runUntil([&] { return m_answers > before || closed(); });
        return m_answers > before;
    }

private:
    void take()
    {
        m_buffer += m_raw.client.socket.read(kBytesPerTake);
        while (auto frame = test::takeFrame(m_buffer)) {
            if (frame->opcode == 0x9)
                m_raw.send(test::clientFrame(test::kPong, frame->payload));
            if (frame->opcode != 0x1)
                continue;
            if (!frame->payload.left(100).contains(R"("type":"kitchen.state")")) {
                ++m_answers;
                continue;
            }
            m_largest = std::max(m_largest, std::int64_t(frame->payload.size()));
            m_last = std::move(frame->payload);
        }
    }

    test::RawWebSocket m_raw;
    QByteArray m_buffer;
    QByteArray m_last;
    Json m_orders;
    std::int64_t m_largest = 0;
    int m_answers = 0;
    QTimer m_taking;
};

class KitchenScreensTest : public test::ServerFixture {
protected:
    QByteArray target() { return "/kws?code=" + runTask(guests.kitchenCode()).toUtf8(); }

    void order(const char* id)
    {
        runTask(floor.submitOrder(table, OrderRequest{.id = QString::fromLatin1(id), .lines = {{.itemId = soup, .qty = 1}}},
                                  {.source = OrderSource::staff}));
    }
    // Lets a build started by what came before finish and send what it built.
    void settle()
    {
        for (int step = 0; step < 3; ++step) {
            runTask(db.run([](Connection&) {}));
            processEvents();
        }
    }
    static std::vector<std::string> orderIds(const Json& state)
    {
        std::vector<std::string> ids;
        for (const Json& o : state["payload"]["orders"])
            ids.push_back(o["id"].get<std::string>());
        return ids;
    }

    const std::int64_t table = addTable("5");
    const std::int64_t visit = openVisit(table);
    const std::int64_t soup = addItem("Soup", 500);
};

TEST_F(KitchenScreensTest, AScreenIsAdmittedByTheKitchenCodeAndGetsTheWholeStateFirst)
{
    for (const QByteArray& wrong : {QByteArray("/kws?code=wrong"), QByteArray("/kws")})
        EXPECT_EQ(get(wrong)->status, 401) << wrong.constData();
    EXPECT_EQ(get("/api/kitchen?code=wrong")->status, 401);

    WsClient screen(port(), target());
    const auto state = screen.next();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->type, u"kitchen.state");
    const Json& p = state->payload;
    EXPECT_EQ(p["orders"], Json::array());
    const std::int64_t category = item(soup).categoryId;
    EXPECT_EQ(p["categories"], Json::parse(R"([{"id":)" + std::to_string(category) + R"(,"name":{"en":"Food"}}])"));
    EXPECT_EQ(p["itemCategories"][std::to_string(soup)], category);
    EXPECT_EQ(p["language"], "mn");
    EXPECT_EQ(p["restaurant"], "Restaurant");
    EXPECT_TRUE(p["time"].is_number_integer());
    EXPECT_EQ(server.kitchenSockets(), 1u);
}

TEST_F(KitchenScreensTest, OrdersReachTheScreenAndItsLineMovesReachTheFloor)
{
    WsClient screen(port(), target());
    ASSERT_TRUE(screen.nextOf("kitchen.state"));

    const auto lines = storeOrder("o1", visit, table, {{soup, 2, LineStatus::accepted}, {soup, 1, LineStatus::ready}}, now);
    bus.emit(OrderStatusChanged{});
    const auto state = screen.nextOf("kitchen.state");
    ASSERT_TRUE(state);
    ASSERT_EQ(state->payload["orders"].size(), 1u);
    EXPECT_EQ(state->payload["orders"][0]["id"], "o1");
    events();

    const auto moved = screen.ask("kitchen.line", {{"lineId", lines[0]}, {"status", "ready"}});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->type, u"ack");
    EXPECT_EQ(moved->payload.size(), 1u);
    EXPECT_EQ(line(lines[0]).status, LineStatus::ready);
    EXPECT_EQ(events(), std::vector<std::string>({"TableChanged " + std::to_string(table),
                                                  "OrderLinesChanged o1 " + std::to_string(lines[0]) + ":accepted>ready 2>2"}));

    // Backwards is acknowledged and changes nothing.
    EXPECT_EQ(screen.ask("kitchen.line", {{"lineId", lines[1]}, {"status", "preparing"}})->type, u"ack");
    EXPECT_EQ(line(lines[1]).status, LineStatus::ready);

    const Json refused[] = {
        {{"lineId", lines[1]}, {"status", "accepted"}},
        {{"lineId", std::to_string(lines[1])}, {"status", "served"}},
        {{"lineId", lines[1]}},
    };
    for (const Json& payload : refused) {
        const auto error = screen.ask("kitchen.line", payload);
        ASSERT_TRUE(error) << payload.dump();
        EXPECT_EQ(error->type, u"error");
        EXPECT_EQ(error->payload["code"], "bad_request");
        EXPECT_EQ(error->payload["message"], "Unknown message kitchen.line");
    }
    EXPECT_EQ(line(lines[1]).status, LineStatus::ready);
}

TEST_F(KitchenScreensTest, AChangeSendsOneStateAndChangesDuringABuildOneMore)
{
    // The host's own screens, fed the bus's events, over a link that keeps every state it is sent.
    KitchenScreens screens(floor, menu);
    auto feeding = bus.stream().listen([&screens](const HostEvent& event) { screens.onEvent(event); });
    auto link = std::make_shared<test::MemoryPhoneLink>();
    const auto statesSent = [&link] { return link->framesOf("kitchen.state"); };
    runTask(screens.connect(link));
    ASSERT_TRUE(runUntil([&] { return statesSent().size() == 1; }));

    // An order raises its own event and its table's: one state for both.
    order("o1");
    ASSERT_TRUE(runUntil([&] { return orderIds(statesSent().back()).size() == 1; }));
    settle();
    auto states = statesSent();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(orderIds(states.back()), std::vector<std::string>{"o1"});

    // The worker is held, so the first build waits for its read; a write queues behind that read,
    // and a thousand changes meanwhile make one build more, which sees the write.
    std::promise<void> open;
    auto held = db.run([gate = open.get_future().share()](Connection&) { gate.wait(); });
    bus.emit(OrderStatusChanged{});
    processEvents();
    processEvents();
    auto writing = db.run(orderWrite("o2", visit, table, {{soup, 1, LineStatus::pending}}, now));
    for (int change = 0; change < 1000; ++change)
        bus.emit(OrderStatusChanged{});
    processEvents();
    open.set_value();
    runTask(std::move(held));
    runTask(std::move(writing));
    ASSERT_TRUE(runUntil([&] { return orderIds(statesSent().back()).size() == 2; }));
    settle();
    states = statesSent();
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(orderIds(states[2]), std::vector<std::string>{"o1"});
    EXPECT_EQ(orderIds(states[3]), (std::vector<std::string>{"o1", "o2"}));
}

TEST_F(KitchenScreensTest, AScreenThatReadsSlowlyKeepsItsSocketAndEndsWithTheNewestBoard)
{
    HostServer::Options options = freePorts();
    // Looked at often, so that a screen that stops reading goes soon; a slow screen reads between
    // any two looks, however loaded the machine, as both run on this loop.
    options.sockets.pingInterval = std::chrono::milliseconds(100);
    options.sockets.dropAfter = std::chrono::seconds(2);
    HostServer slowServer(services, options);
    runTask(slowServer.start());
    SlowScreen screen(*slowServer.boundPort(), target());
    ASSERT_EQ(screen.status(), 101);
    // Beside it a screen that takes in nothing after its handshake.
    test::RawWebSocket stalled(*slowServer.boundPort(), target());
    ASSERT_EQ(stalled.status, 101);
    stalled.client.socket.setReadBufferSize(SlowScreen::kBytesPerTake);

    // Every order as large as a phone may send: 60 lines, each with a note of 200 characters. They
    // come in as from many phones at once, while the screens are sent what has come so far.
    constexpr int kOrders = 400;
    constexpr int kLines = 60;
    std::vector<QCoro::Task<Order>> ordering;
    for (int o = 0; o < kOrders; ++o) {
        OrderRequest request{.id = QStringLiteral("big%1").arg(o)};
        for (int l = 0; l < kLines; ++l)
            request.lines.push_back({.itemId = soup, .qty = 99, .note = QStringLiteral("%1 %2 ").arg(o).arg(l).leftJustified(200, u'n')});
        ordering.push_back(floor.submitOrder(table, std::move(request), {.source = OrderSource::staff}));
    }
    for (auto& placed : ordering)
        runTask(std::move(placed));

    Json expected = Json::array();
    for (const Order& o : runTask(floor.kitchenOrders()))
        expected.push_back(o.toJson());
    ASSERT_EQ(expected.size(), std::size_t(kOrders));
    ASSERT_TRUE(runUntil([&] { return screen.closed() || screen.lastOrders() == expected; }));
    EXPECT_FALSE(screen.closed());
    // States of several megabytes reached it whole.
    EXPECT_GT(screen.largest(), std::int64_t(4) * 1024 * 1024);

    // The stalled screen is dropped once what waits for it stops moving, and the slow one is still
    // answered.
    ASSERT_TRUE(runUntil([&] { return slowServer.kitchenSockets() <= 1; }));
    EXPECT_TRUE(screen.answered());
    stalled.client.socket.setReadBufferSize(0);
    EXPECT_TRUE(runUntil([&] {
        stalled.client.socket.readAll();
        return stalled.client.socket.state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_EQ(slowServer.kitchenSockets(), 1u);
    runTask(slowServer.stop());
}

TEST_F(KitchenScreensTest, RenewingTheKitchenCodeClosesEveryScreen)
{
    const QByteArray old = target();
    WsClient first(port(), old);
    WsClient second(port(), old);
    ASSERT_TRUE(runUntil([this] { return server.kitchenSockets() == 2; }));
    runTask(guests.renewKitchenCode());
    EXPECT_TRUE(first.closedWithin());
    EXPECT_TRUE(second.closedWithin());
    EXPECT_EQ(server.kitchenSockets(), 0u);
    EXPECT_EQ(get(old)->status, 401);
    WsClient again(port(), target());
    EXPECT_TRUE(again.nextOf("kitchen.state"));
}

} // namespace
} // namespace ostrel
