// What phones send: the rate buckets, the payload readers' refusals and the services each message reaches.
#include "protocol_fixture.h"

#include "host/services/host_event_bus.h"

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;

class GuestMessagesTest : public test::ProtocolFixture {
protected:
    int tableChanges = 0;
    Subscription counting = core->events.stream().listen([this](const HostEvent& e) {
        tableChanges += std::holds_alternative<TableChanged>(e);
    });

    int activityCount(const char* action)
    {
        int n = 0;
        for (const ActivityEntry& e : runTask(core->activity.day(QDateTime::currentDateTime())))
            n += e.action == QLatin1String(action);
        return n;
    }
    // "code: message" of a refusal, "ok" for an ack.
    static std::string outcome(const Json& reply)
    {
        if (reply.is_null())
            return "no reply";
        if (!reply.contains("code"))
            return "ok";
        return reply["code"].get<std::string>() + ": " + reply["message"].get<std::string>();
    }
};

TEST_F(GuestMessagesTest, AnOrderFromAPhoneReachesEveryPhoneOfItsTable)
{
    auto a = phoneAt(table1);
    auto b = phoneAt(table1);
    auto other = phoneAt(table2);
    std::vector<std::string> placed;
    const Subscription orders = core->events.stream().listen([&](const HostEvent& e) {
        if (const auto* p = std::get_if<OrderPlaced>(&e))
            placed.push_back(utf8(p->order->id));
    });

    const Json ack = ask(*a, "order.submit", {{"order", orderOf("order-1", 2)}, {"name", "Ann"}});
    EXPECT_EQ(ack.dump(), Json({{"ref", ack["ref"]}, {"orderId", "order-1"}}).dump());
    ASSERT_TRUE(runUntil([&] { return !b->framesOf("table.state").empty() && !a->framesOf("table.state").empty(); }));
    EXPECT_EQ(placed, std::vector<std::string>{"order-1"});
    for (const auto& phone : {a, b}) {
        const Json state = phone->framesOf("table.state").back()["payload"];
        ASSERT_EQ(state["orders"].size(), 1u);
        EXPECT_EQ(state["orders"][0]["id"], "order-1");
    }
    EXPECT_TRUE(other->framesOf("table.state").empty());
    const auto stored = runTask(core->floor.order("order-1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->guestName, "Ann");

    // The same id again gives the stored order back; from another table it is refused.
    EXPECT_EQ(ask(*b, "order.submit", {{"order", orderOf("order-1", 2)}})["orderId"], "order-1");
    EXPECT_EQ(outcome(ask(*other, "order.submit", {{"order", orderOf("order-1", 2)}})), "bad_request: Invalid order");
    EXPECT_EQ(placed.size(), 1u);
}

TEST_F(GuestMessagesTest, AFullDiskRefusesTheOrderByNameLosesNothingAcknowledgedAndOrderingResumes)
{
    auto phone = phoneAt(table1);
    const auto limitPages = [this](const std::string& limit) {
        runTask(core->database.run([limit](Connection& db) {
            std::string pages = limit;
            if (pages.empty())
                db.query("PRAGMA page_count", {}, [&](const ResultRow& r) { pages = std::to_string(r.integer(0)); });
            db.execute("PRAGMA max_page_count = " + pages);
        }));
    };
    limitPages({});

    // Orders fit in the pages there are until one needs a new page.
    std::vector<std::string> acknowledged;
    std::string refused;
    for (int i = 1; i <= 300 && refused.empty(); ++i) {
        now += std::chrono::minutes(1);
        const std::string id = "order-" + std::to_string(i);
        const Json reply = ask(*phone, "order.submit", {{"order", orderOf(id.c_str())}});
        if (outcome(reply) == "ok")
            acknowledged.push_back(id);
        else
            refused = outcome(reply) + " " + id;
    }
    ASSERT_FALSE(acknowledged.empty());
    ASSERT_TRUE(refused.starts_with("disk_full: ")) << refused;
    settle();
    EXPECT_EQ(core->backups.status().diskFull, dataDirectory()) << "staff are told";
    for (const std::string& id : acknowledged)
        EXPECT_TRUE(runTask(core->floor.order(fromUtf8(id)))) << id;
    EXPECT_FALSE(runTask(core->floor.order(fromUtf8(refused.substr(refused.rfind(' ') + 1)))));

    limitPages("1073741823");
    now += std::chrono::minutes(1);
    EXPECT_EQ(outcome(ask(*phone, "order.submit", {{"order", orderOf("order-after")}})), "ok");
    EXPECT_TRUE(runTask(core->floor.order(QStringLiteral("order-after"))));
    settle();
    EXPECT_EQ(core->backups.status().diskFull, std::nullopt);
}

TEST_F(GuestMessagesTest, EachRefusalIsTheFirstBadFieldsInItsMessagesOrder)
{
    auto phone = phoneAt(table1);
    const Json order = orderOf("order-7");
    const struct {
        const char* type;
        Json payload;
        std::string expected;
    } cases[] = {
        {"order.submit", {}, "bad_request: The order could not be read"},
        {"order.submit", {{"order", 5}}, "bad_request: The order could not be read"},
        {"order.submit", {{"order", {{"id", 5}}}}, "bad_request: The order could not be read"},
        {"order.submit", {{"order", orderOf("gift-12")}, {"name", 5}}, "bad_request: Invalid order"},
        {"order.submit", {{"order", order}, {"visitId", "3"}, {"name", 5}}, "bad_request: visitId could not be read"},
        {"order.submit", {{"order", order}, {"name", std::string(101, 'n')}}, "bad_request: name is too long"},
        {"order.submit", {{"order", orderOf("order-8", 0)}}, "bad_request: Quantity must be 1–99"},
        {"service.request", {{"note", 5}}, "bad_request: type is required"},
        {"service.request", {{"type", "dance"}, {"note", 5}}, "bad_request: Unknown request"},
        {"service.request", {{"type", "waiter"}, {"note", std::string(2001, 'n')}}, "bad_request: note is too long"},
        {"tip.set", {{"amount", 5.5}}, "bad_request: amount could not be read"},
        {"tip.set", {{"amount", 500}}, "bad_request: Nothing ordered yet"},
        {"session.state", {{"nickname", std::string(101, 'n')}}, "bad_request: nickname is too long"},
        {"chat.send", {{"to", "2"}, {"text", 5}}, "bad_request: to could not be read"},
        {"chat.staff", {{"text", "hi"}, {"sticker", std::string(101, 's')}}, "bad_request: sticker is too long"},
        {"celebration.request", {{"celebration", 3}}, "bad_request: The celebration could not be read"},
        {"chat.report", {{"messageId", 424242}}, "bad_request: That message cannot be reported"},
        {"gift.send", {}, "bad_request: The gift could not be read"},
        {"gift.send", {{"gift", {{"id", "g1"}, {"toTableId", 2}}}}, "bad_request: The gift could not be read"},
        {"gift.respond", {{"giftId", "nope"}}, "bad_request: Unknown gift"},
        {"song.request", {{"trackId", 5}}, "bad_request: trackId could not be read"},
        {"song.request", {{"trackId", "t9"}, {"title", "Song"}}, "not_available: That song is not in the music any more"},
        {"song.vote", {{"songId", 1e15}}, "bad_request: songId could not be read"},
        {"trivia.answer", {{"gameId", "g"}, {"no", 4294967297.0}}, "too_late: Too late for this question"},
        {"feedback.send", {{"rating", 9}}, "bad_request: Rating must be 1–5"},
        {"feedback.send", {{"rating", 5}, {"comment", "Fine"}}, "bad_request: Nothing to rate yet"},
        {"cart.state", {{"dishes", "2"}}, "bad_request: dishes could not be read"},
        {"dance", {}, "bad_request: Unknown message type dance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.payload.dump());
        // A full bucket for every case.
        now += std::chrono::seconds(10);
        EXPECT_EQ(outcome(ask(*phone, c.type, c.payload)), c.expected);
    }
    EXPECT_FALSE(runTask(core->floor.order("gift-12")));
}

// Refused orders carry the wire's own messages, with the dish's English name, whatever the
// staff read; the stock refusals name the dish and what is left for the phone to word.
TEST_F(GuestMessagesTest, RefusedOrdersCarryTheirWireMessagesAndTheDishesValues)
{
    auto phone = phoneAt(table1);
    MenuItem buuz = runTask(core->menu.snapshot()).item(dish).value();
    buuz.name = LText({{QStringLiteral("en"), QStringLiteral("Steppe buuz")}, {QStringLiteral("mn"), QStringLiteral("Бууз")}});
    buuz.stock = 1;
    runTask(core->menu.saveItem(buuz));
    MenuItem soldOut = buuz;
    soldOut.id = 0;
    soldOut.name = LText({{QStringLiteral("mn"), QStringLiteral("Банш")}, {QStringLiteral("en"), QStringLiteral("Dumplings")}});
    soldOut.stock = std::nullopt;
    soldOut.soldOut = true;
    soldOut.id = runTask(core->menu.saveItem(soldOut));
    const auto line = [](std::int64_t itemId, std::int64_t qty) { return Json{{"itemId", itemId}, {"qty", qty}}; };
    const struct {
        Json lines;
        Json expected;
    } cases[] = {
        {Json::array({line(999, 1)}), {{"code", "unknown_item"}, {"message", "Item 999 is not on the menu"}}},
        {Json::array({line(soldOut.id, 1)}),
         {{"code", "sold_out"}, {"message", "Dumplings"}, {"details", {{"itemId", soldOut.id}, {"left", 0}}}}},
        {Json::array({line(dish, 1), line(dish, 1)}),
         {{"code", "sold_out"}, {"message", "Only 1 left: Steppe buuz"}, {"details", {{"itemId", dish}, {"left", 1}}}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.dump());
        now += std::chrono::seconds(10);
        Json reply = ask(*phone, "order.submit", {{"order", {{"id", "refused-" + std::to_string(++n)}, {"lines", c.lines}}}});
        reply.erase("ref");
        EXPECT_EQ(reply, c.expected);
    }
}

TEST_F(GuestMessagesTest, TablesTouchOnlyTheirOwnOrdersGiftsAndVisits)
{
    auto mine = phoneAt(table1);
    auto theirs = phoneAt(table2);
    ask(*mine, "order.submit", {{"order", orderOf("mine-1")}});
    ask(*theirs, "order.submit", {{"order", orderOf("theirs-1")}});
    const std::int64_t theirVisit = runTask(core->floor.tableState(table2)).visit->id;

    EXPECT_EQ(outcome(ask(*mine, "order.submit", {{"order", orderOf("theirs-1")}})), "bad_request: Invalid order");
    EXPECT_EQ(outcome(ask(*mine, "feedback.send", {{"rating", 1}, {"visitId", theirVisit}})), "bad_request: Nothing to rate yet");
    const Json gift = ask(*mine, "gift.send", {{"gift", {{"id", "gift-a"}, {"toTableId", table2}, {"line", {{"itemId", dish}, {"qty", 1}}}}}});
    ASSERT_EQ(outcome(gift), "ok");
    EXPECT_EQ(outcome(ask(*mine, "gift.respond", {{"giftId", "gift-a"}, {"accept", true}})), "bad_request: Unknown gift");
    EXPECT_EQ(outcome(ask(*theirs, "gift.send", {{"gift", {{"id", "gift-a"}, {"toTableId", table1}, {"line", {{"itemId", dish}, {"qty", 1}}}}}})),
              "bad_request: Invalid gift");
    EXPECT_EQ(ask(*theirs, "gift.respond", {{"giftId", "gift-a"}, {"accept", false}})["gift"]["status"], "declined");
    EXPECT_EQ(runTask(core->floor.tableState(table2)).visit->rating, std::nullopt);
}

TEST_F(GuestMessagesTest, MessagesReachTheirServicesWithTheirAcks)
{
    auto phone = phoneAt(table1, "phone-one");
    auto neighbour = phoneAt(table2);
    ask(*phone, "order.submit", {{"order", orderOf("order-1")}});
    ask(*neighbour, "session.state", {{"nickname", "Neighbours"}});

    phone->clear();
    const Json session = ask(*phone, "session.state", {{"nickname", "Window"}});
    // Table and social states of earlier changes may come in between.
    QStringList types = phone->types();
    types.removeAll("social.state");
    types.removeAll("table.state");
    EXPECT_EQ(types, QStringList({"social.sync", "ack"}));
    EXPECT_EQ(session.size(), 1u);
    EXPECT_EQ(core->social.nicknameOf(table1), "Window");

    const Json chat = ask(*phone, "chat.send", {{"text", "Hello"}});
    EXPECT_EQ(chat["message"]["text"], "Hello");
    EXPECT_EQ(chat["message"]["fromTableId"], table1);
    const Json toStaff = ask(*phone, "chat.staff", {{"text", "More tea"}});
    EXPECT_EQ(toStaff["message"]["staff"], true);
    const Json theirs = ask(*neighbour, "chat.send", {{"text", "Hi all"}});
    EXPECT_EQ(outcome(ask(*phone, "chat.report", {{"messageId", theirs["message"]["id"]}})), "ok");
    EXPECT_EQ(outcome(ask(*phone, "table.block", {{"tableId", table2}, {"blocked", true}})), "ok");
    EXPECT_EQ(runTask(core->social.stateFor(table1)).blocked, std::vector<std::int64_t>{table2});
    EXPECT_EQ(outcome(ask(*phone, "celebration.request", {{"celebration", {{"name", "Bo"}}}})), "ok");

    EXPECT_EQ(outcome(ask(*phone, "service.request", {{"type", "water"}, {"note", "cold"}})), "ok");
    const auto requests = runTask(core->floor.openRequests());
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [&](const ServiceRequest& r) {
        return r.tableId == table1 && r.type == "water";
    }));

    const Json song = ask(*phone, "song.request", {{"title", "Song"}, {"artist", "Band"}});
    ASSERT_TRUE(song.contains("songId"));
    EXPECT_EQ(outcome(ask(*neighbour, "song.vote", {{"songId", song["songId"]}, {"up", true}})), "ok");
    EXPECT_EQ(core->songs.forPhones().front().votes(), 2);
    EXPECT_TRUE(core->songs.forPhones().front().voters.contains("guest:phone-one"));

    EXPECT_EQ(outcome(ask(*phone, "cart.state", {{"dishes", 3}})), "ok");
    EXPECT_EQ(core->phones.choosingAt({table1}), 1);
    EXPECT_EQ(outcome(ask(*phone, "tip.set", {{"amount", 100}})), "ok");
    EXPECT_EQ(runTask(core->floor.tableState(table1)).visit->tip, 100);
    EXPECT_EQ(outcome(ask(*phone, "feedback.send", {{"rating", 5}, {"comment", "Lovely"}})), "ok");
    EXPECT_EQ(runTask(core->floor.tableState(table1)).visit->rating, 5);
}

TEST_F(GuestMessagesTest, FreeRequestsNeedTheRestaurantsListCallsDoNot)
{
    RestaurantSettings restaurant = runTask(core->settings.restaurant());
    restaurant.freeRequests = {QStringLiteral("napkins")};
    runTask(core->settings.saveRestaurant(restaurant));
    auto phone = phoneAt(table1);
    EXPECT_EQ(outcome(ask(*phone, "service.request", {{"type", "water"}})), "bad_request: Unknown request");
    for (const char* type : {"waiter", "bill", "napkins"})
        EXPECT_EQ(outcome(ask(*phone, "service.request", {{"type", type}})), "ok") << type;
}

TEST_F(GuestMessagesTest, ARepeatedTipOrRatingChangesNothing)
{
    auto phone = phoneAt(table1);
    ask(*phone, "order.submit", {{"order", orderOf("order-1")}});
    ASSERT_EQ(outcome(ask(*phone, "tip.set", {{"amount", 200}})), "ok");
    ASSERT_EQ(outcome(ask(*phone, "feedback.send", {{"rating", 4}, {"comment", "Good"}})), "ok");
    runUntil([&] { return tableChanges >= 3; });
    tableChanges = 0;
    const int tips = activityCount("tip");
    const int ratings = activityCount("rating");

    EXPECT_EQ(outcome(ask(*phone, "tip.set", {{"amount", 200}})), "ok");
    EXPECT_EQ(outcome(ask(*phone, "feedback.send", {{"rating", 4}, {"comment", "Good"}, {"visitId", "unread"}})), "ok");
    EXPECT_EQ(activityCount("tip"), tips);
    EXPECT_EQ(activityCount("rating"), ratings);
    EXPECT_EQ(tableChanges, 0);

    // A refused rating is not remembered: the same one is tried, and refused, again.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(outcome(ask(*phone, "feedback.send", {{"rating", 0}})), "bad_request: Rating must be 1–5");
}

TEST_F(GuestMessagesTest, RateBucketsLimitEachPhoneAndEachTable)
{
    auto phone = phoneAt(table1);
    int passed = 0;
    for (int i = 0; i < 25; ++i)
        passed += outcome(ask(*phone, "dance")) != "too_fast: Slow down a little";
    EXPECT_EQ(passed, 20);
    now += std::chrono::seconds(1);
    EXPECT_NE(outcome(ask(*phone, "dance")), "too_fast: Slow down a little");
    EXPECT_NE(outcome(ask(*phone, "dance")), "too_fast: Slow down a little");
    EXPECT_EQ(outcome(ask(*phone, "dance")), "too_fast: Slow down a little");
    // Pings are never limited.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(outcome(ask(*phone, "ping")), "ok");
}

TEST_F(GuestMessagesTest, CartUpdatesHaveTheirOwnBucketAndTheTableSharesSixty)
{
    auto first = phoneAt(table1);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(ask(*first, "cart.state", {{"dishes", i}}).size(), 1u);
    // Beyond its bucket a cart update changes nothing.
    EXPECT_EQ(core->phones.choosingAt({table1}), 1);
    ask(*first, "cart.state", {{"dishes", 0}});
    EXPECT_EQ(core->phones.choosingAt({table1}), 1);

    int handled = 0;
    int tooFast = 0;
    std::vector<std::shared_ptr<test::MemoryPhoneLink>> phones{first, phoneAt(table1), phoneAt(table1), phoneAt(table1)};
    for (const auto& p : phones)
        for (int i = 0; i < 20; ++i)
            (outcome(ask(*p, "dance")) == "too_fast: Slow down a little" ? tooFast : handled) += 1;
    EXPECT_EQ(handled, 60);
    EXPECT_EQ(tooFast, 20);
    // Another table has its own.
    EXPECT_EQ(outcome(ask(*phoneAt(table2), "dance")), "bad_request: Unknown message type dance");
}

TEST_F(GuestMessagesTest, UnreadableFramesGetNoReply)
{
    auto phone = phoneAt(table1);
    phone->sendRaw(QByteArray("binary"));
    phone->sendRaw(QStringLiteral("not json"));
    phone->sendRaw(QStringLiteral("[1,2]"));
    EXPECT_EQ(ask(*phone, "ping").size(), 1u);
    EXPECT_EQ(phone->types(), QStringList({"ack"}));
}

} // namespace
} // namespace ostrel
