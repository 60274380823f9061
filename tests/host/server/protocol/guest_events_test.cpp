// Host events reaching the phones they concern.
#include "protocol_fixture.h"

#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/services/host_event_bus.h"

#include <set>

namespace ostrel {
namespace {

using test::MemoryPhoneLink;
using test::runTask;
using test::runUntil;

using Phones = std::vector<std::shared_ptr<MemoryPhoneLink>>;

class GuestEventsTest : public test::ProtocolFixture {
protected:
    static constexpr std::int64_t kMarker = -1;
    std::int64_t table3 = runTask(core->floor.addTable(QStringLiteral("3"), 4, false));
    Phones at1{phoneAt(table1), phoneAt(table1)};
    Phones at2{phoneAt(table2)};
    Phones at3{phoneAt(table3)};

    void emit(HostEvent event) { core->events.emit(std::move(event)); }
    [[nodiscard]] Phones everyone() const
    {
        Phones all = at1;
        all.insert(all.end(), at2.begin(), at2.end());
        all.insert(all.end(), at3.begin(), at3.end());
        return all;
    }
    // Emits a marker and runs the loop until every phone has it, so all that came before is in.
    void drain()
    {
        emit(ChatCleared{kMarker});
        const auto marked = [](const QString& frame) { return frame.contains(R"("payload":{"tableId":-1})"); };
        const Phones all = everyone();
        ASSERT_TRUE(runUntil([&] {
            return std::all_of(all.begin(), all.end(),
                               [&](const auto& p) { return p->closed || std::any_of(p->sent.begin(), p->sent.end(), marked); });
        }));
        for (const auto& p : all)
            std::erase_if(p->sent, marked);
    }
    static QStringList typesOf(const Phones& phones)
    {
        QStringList out;
        for (const auto& p : phones)
            out.push_back(p->types().join(u','));
        return out;
    }
    static void clear(const Phones& phones)
    {
        for (const auto& p : phones)
            p->clear();
    }
};

TEST_F(GuestEventsTest, ATableChangeReachesThePhonesOfItsWholeGroup)
{
    runTask(core->database.run([this](Connection& c) {
        updateRows(c, DiningTablesCompanion().set<&DiningTableRow::joinedTo>(table1), "id = ?", {table2});
    }));
    emit(TableChanged{table2});
    ASSERT_TRUE(runUntil([&] { return at2.front()->types().contains("table.state"); }));
    drain();
    EXPECT_EQ(typesOf(at1), QStringList({"table.state", "table.state"}));
    EXPECT_EQ(typesOf(at2), QStringList({"table.state"}));
    EXPECT_EQ(typesOf(at3), QStringList({""}));
    EXPECT_EQ(at2.front()->frames().front()["payload"]["table"]["label"], "1+2");
}

TEST_F(GuestEventsTest, ChatGiftsAndCelebrationsReachOnlyTheTablesTheyConcern)
{
    const auto message = [](std::int64_t from, std::optional<std::int64_t> to, bool staff) {
        return std::make_shared<const ChatMessage>(ChatMessage{.id = 7, .fromTableId = from, .toTableId = to, .text = "hi", .staff = staff});
    };
    const auto gift = std::make_shared<const Gift>(Gift{.id = "g", .fromTableId = table1, .toTableId = table2});
    const struct {
        const char* name;
        HostEvent event;
        QStringList expected;  // per phone: the two at table 1, then table 2, then table 3
    } cases[] = {
        {"private", ChatPosted{message(table1, table2, false)}, {"chat.message", "chat.message", "chat.message", ""}},
        {"public", ChatPosted{message(table3, std::nullopt, false)}, {"chat.message", "chat.message", "chat.message", "chat.message"}},
        {"staff thread", ChatPosted{message(table2, std::nullopt, true)}, {"", "", "chat.message", ""}},
        {"gift", GiftChanged{gift}, {"gift.update", "gift.update", "gift.update", ""}},
        {"own celebration", CelebrationStarted{table3, "3", "birthday", "Bo", false}, {"", "", "", "celebration"}},
        {"announced", CelebrationStarted{table3, "3", "birthday", "Bo", true}, {"celebration", "celebration", "celebration", "celebration"}},
        {"order placed", OrderPlaced{std::make_shared<const Order>()}, {"", "", "", ""}},
        {"staff alert", StaffAlert{}, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emit(c.event);
        drain();
        EXPECT_EQ(typesOf(everyone()), c.expected);
        clear(everyone());
    }
}

TEST_F(GuestEventsTest, EventsForEveryPhoneCarryTheirPayloads)
{
    const struct {
        const char* name;
        HostEvent event;
        const char* type;
        std::string payload;
    } cases[] = {
        {"broadcast", BroadcastMessage{"Kitchen closes soon"}, "broadcast", R"({"text":"Kitchen closes soon"})"},
        {"deleted", ChatDeleted{12}, "chat.deleted", R"({"id":12})"},
        {"cleared", ChatCleared{4}, "chat.cleared", R"({"tableId":4})"},
        {"songs", SongsChanged{}, "songs.state", R"({"songs":[],"library":false})"},
        {"celebration", CelebrationStarted{5, "5", "birthday", "Bo", true}, "celebration",
         R"({"tableId":5,"label":"5","occasion":"birthday","name":"Bo"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        emit(c.event);
        drain();
        for (const auto& p : everyone()) {
            ASSERT_EQ(p->types(), QStringList{c.type});
            EXPECT_EQ(p->frames().front()["payload"].dump(), c.payload);
        }
        clear(everyone());
    }
}

TEST_F(GuestEventsTest, AMenuChangeIsFollowedByEachPhonesSocialState)
{
    emit(MenuChanged{42});
    ASSERT_TRUE(runUntil([&] { return at3.front()->types().size() == 2; }));
    for (const auto& p : everyone()) {
        EXPECT_EQ(p->types(), QStringList({"menu.changed", "social.state"}));
        EXPECT_EQ(p->frames().front()["payload"].dump(), R"({"version":42})");
    }
}

TEST_F(GuestEventsTest, TablesInTheSameSocialStateShareOneFrame)
{
    ASSERT_TRUE(runUntil([&] { return core->social.presence().size() == 3; }));
    std::vector<std::pair<std::int64_t, std::shared_ptr<MemoryPhoneLink>>> all;
    for (int i = 0; i < 9; ++i) {
        const std::int64_t table = std::array{table1, table2, table3}[std::size_t(i % 3)];
        all.emplace_back(table, phoneAt(table));
    }
    core->social.setMuted(table2, true);
    ASSERT_TRUE(runUntil([&] { return std::all_of(all.begin(), all.end(), [](const auto& p) { return !p.second->sent.empty(); }); }));
    std::map<std::int64_t, std::set<std::string>> idsOf;
    for (const auto& [table, phone] : all) {
        const Json frame = phone->frames().front();
        ASSERT_EQ(frame["type"], "social.state");
        EXPECT_EQ(frame["payload"]["muted"], table == table2);
        idsOf[table].insert(frame["id"]);
    }
    // Tables 1 and 3 share one frame; the muted table 2 has its own.
    EXPECT_EQ(idsOf[table1].size(), 1u);
    EXPECT_EQ(idsOf[table1], idsOf[table3]);
    EXPECT_EQ(idsOf[table2].size(), 1u);
    EXPECT_NE(idsOf[table2], idsOf[table1]);
}

// While a broadcast is under way, further changes are sent once, after it, with the newest state.
TEST_F(GuestEventsTest, ABurstOfSocialChangesReachesEachPhoneAsTwoStates)
{
    ASSERT_TRUE(runUntil([&] { return core->social.presence().size() == 3; }));
    Phones all = everyone();
    while (all.size() < 250)
        all.push_back(phoneAt(table3));
    const auto statesOf = [](const auto& phone) { return phone->framesOf("social.state").size(); };
    for (int i = 0; i < 5; ++i)
        emit(SocialChanged{});
    ASSERT_TRUE(runUntil([&] { return std::all_of(all.begin(), all.end(), [&](const auto& p) { return statesOf(p) >= 2; }); }));
    settle();
    for (const auto& phone : all)
        EXPECT_EQ(statesOf(phone), 2u);
}

// Phones open before a table was seated may then send it a gift; seating it tells them.
TEST_F(GuestEventsTest, ATableSeatedLaterReachesEveryPhonesSocialStateAsActive)
{
    const auto table3Active = [&] {
        for (const QString& frame : at1.front()->sent)
            if (frame.contains(R"("type":"social.state")")) {
                const Json tables = parseJson(utf8(frame))["payload"]["tables"];
                for (const Json& table : tables)
                    if (table["tableId"] == table3 && table["active"] == true)
                        return true;
            }
        return false;
    };
    ASSERT_TRUE(runUntil([&] { return core->social.presence().size() == 3; }));
    drain();
    clear(everyone());
    runTask(core->floor.openVisit(table3, 2));
    ASSERT_TRUE(runUntil(table3Active));
    drain();
    EXPECT_TRUE(typesOf(at2).front().contains(u"social.state"));
}

TEST_F(GuestEventsTest, ARenewedCodeClosesOnlyThatTablesPhonesAfterTellingThem)
{
    const QString old = codeOf(table1);
    runTask(core->guests.renew(table1));
    ASSERT_TRUE(runUntil([&] { return at1[0]->closed && at1[1]->closed; }));
    EXPECT_EQ(typesOf(at1), QStringList({"code.changed", "code.changed"}));
    EXPECT_FALSE(at2.front()->closed);
    EXPECT_FALSE(at3.front()->closed);
    EXPECT_EQ(protocol->connectedPhones().size(), 2u);
    EXPECT_FALSE(identify("table=" + old));
}

TEST_F(GuestEventsTest, ClosingMovingAndArchivingTellTheTablesPhones)
{
    emit(TableClosed{table1});
    emit(TableMoved{table2, "7", table3});
    drain();
    // The social service follows the same events with social changes of its own.
    for (const auto& p : at1)
        EXPECT_EQ(p->framesOf("table.closed").size(), 1u);
    ASSERT_EQ(at2.front()->framesOf("table.moved").size(), 1u);
    EXPECT_EQ(at2.front()->framesOf("table.moved").front()["payload"].dump(), R"({"label":"7"})");
    EXPECT_FALSE(at3.front()->types().contains("table.closed") || at3.front()->types().contains("table.moved"));

    runTask(core->floor.archiveTable(table3));
    ASSERT_TRUE(runUntil([&] { return at3.front()->closed; }));
    EXPECT_EQ(at3.front()->types().back(), "code.changed");
}

} // namespace
} // namespace ostrel
