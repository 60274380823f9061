// The phones of a party that staff move to another table: their sockets, their reloads, and the
// phones left behind.
#include "protocol_fixture.h"

namespace ostrel {
namespace {

using test::MemoryPhoneLink;
using test::runTask;
using test::runUntil;

class GuestMovedPartyTest : public test::ProtocolFixture {
protected:
    // A socket of the phone whose own id is `me`, opened with table 1's card.
    std::optional<GuestCaller> fromOldCard(const QString& tab, const QString& me)
    {
        return identify("table=" + codeOf(table1) + "&guest=" + tab + "&me=" + me);
    }
    std::shared_ptr<MemoryPhoneLink> connect(const GuestCaller& caller)
    {
        auto link = std::make_shared<MemoryPhoneLink>();
        runTask(protocol->connect(caller, link));
        return link;
    }
    std::int64_t visitOf(const char* orderId) { return runTask(core->floor.order(QString::fromLatin1(orderId)))->visitId; }
    static QString lastLabel(const MemoryPhoneLink& phone)
    {
        const auto states = phone.framesOf("table.state");
        return states.empty() ? QString() : fromUtf8(states.back()["payload"]["table"]["label"].get<std::string>());
    }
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
    EXPECT_EQ(runTask(core->floor.order(QStringLiteral("after")))->tableId, table2);

    // Another tab of the same phone, or a reload, reaches the party from the old card; a new
    // guest at the freed table does not.
    EXPECT_EQ(fromOldCard("tab-bbbbbbbb", "phone-aaaaaaaa")->tableId, table2);
    EXPECT_EQ(fromOldCard("tab-cccccccc", "phone-cccccccc")->tableId, table1);

    runTask(core->floor.closeVisit(table2));
    settle();
    EXPECT_EQ(fromOldCard("tab-bbbbbbbb", "phone-aaaaaaaa")->tableId, table1);
}

TEST_F(GuestMovedPartyTest, APhoneLeftBehindIsToldWhereThePartyWentAndOpensNoBillOnTheOldTable)
{
    auto member = connect(*fromOldCard("tab-aaaaaaaa", "phone-aaaaaaaa"));
    ASSERT_EQ(ask(*member, "order.submit", {{"order", orderOf("before")}})["orderId"], "before");
    const std::int64_t visit = visitOf("before");
    member->drop();
    runTask(core->floor.moveTable(table1, table2));
    settle();

    // Not known as one of the party's phones (none the host told of its visit), with an order
    // queued under that visit.
    auto behind = connect(*fromOldCard("tab-dddddddd", "phone-dddddddd"));
    const Json refused = ask(*behind, "order.submit", {{"order", orderOf("late")}, {"visitId", visit}});
    EXPECT_EQ(refused["code"], "table_moved");
    EXPECT_EQ(refused["details"].dump(), R"({"label":"2"})");
    EXPECT_FALSE(runTask(core->floor.order(QStringLiteral("late"))));
    EXPECT_FALSE(runTask(core->floor.hasOpenVisit(table1)));
}

} // namespace
} // namespace ostrel
