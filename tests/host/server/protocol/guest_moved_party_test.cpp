// The phones of a party that staff move to another table: their sockets, their reloads, restarts
// of the host, the phones left behind and those that were at the new table first.
#include "protocol_fixture.h"

namespace ostrel {
namespace {

using test::MemoryPhoneLink;
using test::runTask;
using test::runUntil;

class GuestMovedPartyTest : public test::ProtocolFixture {
protected:
    // The phone whose own id is `me`, with a tab of its own, admitted by the table's card.
    std::optional<GuestCaller> fromCard(std::int64_t table, const QString& tab, const QString& me)
    {
        return identify("table=" + codeOf(table) + "&guest=" + tab + "&me=" + me);
    }
    std::optional<GuestCaller> fromOldCard(const QString& tab, const QString& me) { return fromCard(table1, tab, me); }
    std::shared_ptr<MemoryPhoneLink> connect(const GuestCaller& caller)
    {
        auto link = std::make_shared<MemoryPhoneLink>();
        runTask(protocol->connect(caller, link));
        return link;
    }
    std::int64_t visitOf(const char* orderId) { return runTask(core->floor.order(QString::fromLatin1(orderId)))->visitId; }
    std::int64_t tableOf(const char* orderId) { return runTask(core->floor.order(QString::fromLatin1(orderId)))->tableId; }
    static QString lastLabel(const MemoryPhoneLink& phone)
    {
        const auto states = phone.framesOf("table.state");
        return states.empty() ? QString() : fromUtf8(states.back()["payload"]["table"]["label"].get<std::string>());
    }
    // Whether any frame the phone got names the visit or one of its orders.
    static bool sawVisit(const MemoryPhoneLink& phone, std::int64_t visitId)
    {
        for (const Json& state : phone.framesOf("table.state"))
            if (state["payload"]["visit"].is_object() && state["payload"]["visit"]["id"] == visitId)
                return true;
        return false;
    }
    std::int64_t addTable(const char* label) { return runTask(core->floor.addTable(QString::fromLatin1(label), 4, false)); }
};

TEST_F(GuestMovedPartyTest, ThePartysPhonesOrderOntoItsVisitAtTheNewTableAndAReloadFindsIt)
{
    auto phone = connect(*fromOldCard("tab-aaaaaaaa", "phone-aaaaaaaa"));
    ASSERT_EQ(ask(*phone, "order.submit", {{"order", orderOf("before")}})["orderId"], "before");
    const std::int64_t visit = visitOf("before");

    runTask(core->floor.moveTable(table1, table2));
    ASSERT_TRUE(runUntil([&] { return lastLabel(*phone) == u"2"; }));
    EXPECT_EQ(phone->framesOf("table.moved").size(), 1u);
    const Json bill = phone->framesOf("table.state").back()["payload"];
    EXPECT_EQ(bill["visit"]["id"], visit);
    EXPECT_EQ(bill["orders"].size(), 1u);

    // The order still names the visit the phone knew, as one queued before the move does.
    EXPECT_EQ(ask(*phone, "order.submit", {{"order", orderOf("after")}, {"visitId", visit}})["orderId"], "after");
    EXPECT_EQ(visitOf("after"), visit);
    EXPECT_FALSE(runTask(core->floor.hasOpenVisit(table1)));
    EXPECT_EQ(tableOf("after"), table2);

    // Another tab of the same phone, or a reload, reaches the party from the old card; a new
    // guest at the freed table does not.
    EXPECT_EQ(fromOldCard("tab-bbbbbbbb", "phone-aaaaaaaa")->tableId, table2);
    EXPECT_EQ(fromOldCard("tab-cccccccc", "phone-cccccccc")->tableId, table1);

    runTask(core->floor.closeVisit(table2));
    settle();
    EXPECT_EQ(fromOldCard("tab-bbbbbbbb", "phone-aaaaaaaa")->tableId, table1);
}

TEST_F(GuestMovedPartyTest, AfterARestartThePartysPhonesReachItFromTheOldCardEvenWithANewPartyThere)
{
    const std::int64_t eleven = addTable("11");
    const std::int64_t twelve = addTable("12");
    auto orderer = connect(*fromCard(eleven, "tab-aaaaaaaa", "phone-aaaaaaaa"));
    // Open at the table with the party, never ordering.
    auto looker = connect(*fromCard(eleven, "tab-bbbbbbbb", "phone-bbbbbbbb"));
    ASSERT_EQ(ask(*orderer, "order.submit", {{"order", orderOf("first")}})["orderId"], "first");
    const std::int64_t visit = visitOf("first");
    runTask(core->floor.moveTable(eleven, twelve));
    ASSERT_TRUE(runUntil([&] { return lastLabel(*looker) == u"12"; }));

    restartHost();
    EXPECT_TRUE(orderer->closed);
    // A new party at the old table changes nothing for them.
    auto newcomer = connect(*fromCard(eleven, "tab-cccccccc", "phone-cccccccc"));
    ASSERT_EQ(ask(*newcomer, "order.submit", {{"order", orderOf("newcomer")}})["orderId"], "newcomer");
    EXPECT_NE(visitOf("newcomer"), visit);

    for (const char* me : {"phone-aaaaaaaa", "phone-bbbbbbbb"}) {
        SCOPED_TRACE(me);
        const auto caller = fromCard(eleven, "tab-dddddddd", me);
        ASSERT_TRUE(caller);
        EXPECT_EQ(caller->tableId, twelve);
        auto phone = connect(*caller);
        EXPECT_EQ(lastLabel(*phone), "12");
        EXPECT_TRUE(sawVisit(*phone, visit));
    }
    auto back = connect(*fromCard(eleven, "tab-eeeeeeee", "phone-bbbbbbbb"));
    ASSERT_EQ(ask(*back, "order.submit", {{"order", orderOf("again")}, {"visitId", visit}})["orderId"], "again");
    EXPECT_EQ(visitOf("again"), visit);
    EXPECT_EQ(tableOf("again"), twelve);
    EXPECT_EQ(runTask(core->floor.order(QStringLiteral("newcomer")))->tableId, eleven);
}

TEST_F(GuestMovedPartyTest, APhoneOpenAtTheFreeTableAPartyMovesToIsNotCarriedAndSeesNothingOfIt)
{
    const std::int64_t five = addTable("5");
    const std::int64_t seven = addTable("7");
    auto waiting = connect(*fromCard(five, "tab-ssssssss", "phone-ssssssss"));
    auto member = connect(*fromOldCard("tab-aaaaaaaa", "phone-aaaaaaaa"));
    ASSERT_EQ(ask(*member, "order.submit", {{"order", orderOf("party")}})["orderId"], "party");
    const std::int64_t visit = visitOf("party");
    waiting->clear();

    runTask(core->floor.moveTable(table1, five));
    ASSERT_TRUE(runUntil([&] { return lastLabel(*member) == u"5"; }));
    settle();
    EXPECT_TRUE(waiting->framesOf("table.state").empty());
    EXPECT_TRUE(waiting->framesOf("table.moved").empty());
    for (const Json& payload : {Json{{"order", orderOf("stranger")}}, Json{{"order", orderOf("named")}, {"visitId", visit}}})
        EXPECT_EQ(ask(*waiting, "order.submit", payload)["code"], "stale_visit");
    EXPECT_EQ(ask(*waiting, "tip.set", {{"amount", 500}})["code"], "stale_visit");
    EXPECT_EQ(runTask(core->floor.tableState(five)).visit->tip, 0);

    runTask(core->floor.moveTable(five, seven));
    ASSERT_TRUE(runUntil([&] { return lastLabel(*member) == u"7"; }));
    ASSERT_TRUE(runUntil([&] { return lastLabel(*waiting) == u"5"; }));
    EXPECT_FALSE(sawVisit(*waiting, visit));
    EXPECT_TRUE(waiting->framesOf("table.moved").empty());
    EXPECT_EQ(fromCard(five, "tab-ssssssss", "phone-ssssssss")->tableId, five);
    EXPECT_EQ(runTask(core->floor.tableState(seven)).visit->phones, QStringList{"phone-aaaaaaaa"});
    // The table is free again: the phone orders there as any guest would.
    ASSERT_EQ(ask(*waiting, "order.submit", {{"order", orderOf("own")}})["orderId"], "own");
    EXPECT_NE(visitOf("own"), visit);
    EXPECT_EQ(tableOf("own"), five);
    EXPECT_EQ(runTask(core->floor.order(QStringLiteral("stranger"))), std::nullopt);
}

TEST_F(GuestMovedPartyTest, OnlyThePartysOwnPhoneIsToldWhereItWentAndOtherTablesVisitsAreStale)
{
    auto member = connect(*fromOldCard("tab-aaaaaaaa", "phone-aaaaaaaa"));
    ASSERT_EQ(ask(*member, "order.submit", {{"order", orderOf("before")}})["orderId"], "before");
    const std::int64_t visit = visitOf("before");
    member->drop();
    // Admitted just before the move, registered at the old table just after it.
    const GuestCaller late = *fromOldCard("tab-bbbbbbbb", "phone-aaaaaaaa");
    runTask(core->floor.moveTable(table1, table2));
    settle();

    auto own = connect(late);
    const Json moved = ask(*own, "order.submit", {{"order", orderOf("own")}, {"visitId", visit}});
    EXPECT_EQ(moved["code"], "table_moved");
    EXPECT_EQ(moved["details"].dump(), R"({"label":"2"})");

    // Not one of the party's phones, with an order queued under that visit; and a stranger at a
    // third table counting up visit ids while other parties sit.
    auto other = connect(*fromOldCard("tab-dddddddd", "phone-dddddddd"));
    const std::int64_t third = addTable("3");
    runTask(core->floor.openVisit(third, 2));
    const std::int64_t fourth = addTable("4");
    runTask(core->floor.openVisit(fourth, 2));
    auto counter = connect(*fromCard(addTable("9"), "tab-eeeeeeee", "phone-eeeeeeee"));
    const std::vector<std::pair<MemoryPhoneLink*, std::int64_t>> asks{
        {other.get(), visit}, {counter.get(), visit}, {counter.get(), visit + 1}, {counter.get(), visit + 2}};
    int n = 0;
    for (const auto& [phone, named] : asks) {
        SCOPED_TRACE(named);
        const std::string id = "guess-" + std::to_string(++n);
        const Json refused = ask(*phone, "order.submit", {{"order", orderOf(id.c_str())}, {"visitId", named}});
        EXPECT_EQ(refused["code"], "stale_visit");
        EXPECT_FALSE(refused.contains("details") && !refused["details"].is_null()) << refused.dump();
        EXPECT_FALSE(runTask(core->floor.order(QString::fromStdString(id))));
    }
    EXPECT_FALSE(runTask(core->floor.hasOpenVisit(table1)));
}

TEST_F(GuestMovedPartyTest, AfterASeparateTheSeparatedTablesPhoneOrdersAtItsOwnTable)
{
    const std::int64_t fourteen = addTable("14");
    const std::int64_t fifteen = addTable("15");
    runTask(core->floor.joinTables(fifteen, {fourteen}));
    auto phone = connect(*fromCard(fourteen, "tab-aaaaaaaa", "phone-aaaaaaaa"));
    ASSERT_EQ(ask(*phone, "order.submit", {{"order", orderOf("joined")}})["orderId"], "joined");
    const std::int64_t group = visitOf("joined");

    runTask(core->floor.separateTable(fourteen));
    ASSERT_TRUE(runUntil([&] { return lastLabel(*phone) == u"14"; }));
    // Queued under the group's visit before the separate.
    const Json refused = ask(*phone, "order.submit", {{"order", orderOf("queued")}, {"visitId", group}});
    EXPECT_EQ(refused["code"], "stale_visit");
    EXPECT_FALSE(refused.contains("details") && !refused["details"].is_null()) << refused.dump();

    // Sent again as the phone sees its table now.
    const Json state = phone->framesOf("table.state").back()["payload"];
    Json again{{"order", orderOf("queued")}};
    if (state["visit"].is_object())
        again["visitId"] = state["visit"]["id"];
    ASSERT_EQ(ask(*phone, "order.submit", again)["orderId"], "queued");
    EXPECT_EQ(tableOf("queued"), fourteen);
    EXPECT_NE(visitOf("queued"), group);
    EXPECT_EQ(visitOf("queued"), runTask(core->floor.tableState(fourteen)).visit->id);
}

} // namespace
} // namespace ostrel
