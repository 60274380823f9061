#include "../server_fixture.h"
#include "ws_client.h"

#include <future>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;
using test::processEvents;
using test::WsClient;

class KitchenScreensTest : public test::ServerFixture {
protected:
    QByteArray target() { return "/kws?code=" + runTask(guests.kitchenCode()).toUtf8(); }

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

TEST_F(KitchenScreensTest, EventsWaitingForOneReadEachSendItsResultAndAnEventAfterAWriteSeesIt)
{
    WsClient screen(port(), target());
    ASSERT_TRUE(screen.nextOf("kitchen.state"));

    // The worker is held: the first event queues the read, a write queues behind it, and the
    // second event, raised while the read still waits, takes that read instead of one after the write.
    std::promise<void> open;
    auto held = db.run([gate = open.get_future().share()](Connection&) { gate.wait(); });
    bus.emit(OrderStatusChanged{});
    processEvents();
    auto writing = db.run(orderWrite("o1", visit, table, {{soup, 1, LineStatus::pending}}, now));
    bus.emit(OrderStatusChanged{});
    processEvents();
    open.set_value();
    const auto first = screen.nextOf("kitchen.state");
    const auto second = screen.nextOf("kitchen.state");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->payload["orders"], Json::array());
    EXPECT_EQ(second->payload["orders"], Json::array());
    EXPECT_NE(first->id, second->id);

    runTask(std::move(writing));
    bus.emit(OrderLinesChanged{});
    const auto after = screen.nextOf("kitchen.state");
    ASSERT_TRUE(after);
    ASSERT_EQ(after->payload["orders"].size(), 1u);
    EXPECT_EQ(after->payload["orders"][0]["id"], "o1");
    runTask(std::move(held));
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
