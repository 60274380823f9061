// Sessions, nicknames, presence, blocks, mutes, the idle sweep and party moves.
#include "social_fixture.h"

namespace ostrel {
namespace {

using test::Events;
using test::runTask;
using test::runUntil;

// Plays a table's social session against the service: entering, going idle, ending and moving with
// a party. A test arranges tables, visits and messages through the fixture's helpers, acts, then
// compares the announced events, in order, and the state read back. heardNow() hands over the
// events gathered since its last call, so a bare call drops those of the setup before the step
// under test. Time is the fixture's now, which a test can move by hand. Presence lists are
// flattened to id:label:active:nickname:muted entries, so one string comparison covers a whole
// list.
std::string presenceText(const std::vector<TablePresence>& list)
{
    std::string out;
    for (const TablePresence& p : list)
        out += utf8(QStringLiteral("%1:%2:%3:%4:%5 ").arg(p.tableId).arg(p.label).arg(p.active).arg(p.nickname).arg(p.muted));
    return out;
}

class SocialSessionsTest : public test::SocialFixture {
protected:
    // Members are initialised in the order declared, so these tables get ids 1, 2 and 3. Expected
    // strings such as "ChatCleared 1" spell the ids out, so a table added above these would break
    // them.
    std::int64_t t1 = addTable("1");
    std::int64_t t2 = addTable("2");
    std::int64_t t3 = addTable("3");

    void SetUp() override
    {
        tablesRead(3);
        heardNow();
    }
};

TEST_F(SocialSessionsTest, ASessionStartsOnceAndANicknameIsCutFilteredAndAnnouncedOnlyWhenItChanges)
{
    enter(t1);
    EXPECT_EQ(heardNow(), Events{"SocialChanged"});
    enter(t1);
    EXPECT_EQ(heardNow(), Events{});
    EXPECT_EQ(social.nicknameOf(t1), QString());

    const QString thirty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    // The rows depend on their order, because announced compares with the nickname the row before
    // left behind. Trimming precedes the cut to 24: cutting first would leave 22 letters of the
    // padded text. 23 letters and an emoji make 25 UTF-16 units, and the emoji is dropped whole
    // rather than split at 24. "rude" also matches "Rude", and a blank name clears the nickname.
    const struct {
        QString given;
        QString stored;
        bool announced;
    } cases[] = {
        {QStringLiteral("  ") + thirty + QStringLiteral(" "), thirty.left(24), true},
        {thirty, thirty.left(24), false},
        {QString(23, u'a') + QStringLiteral("\U0001F37B"), QString(23, u'a'), true},
        {QStringLiteral("Rude table"), QStringLiteral("**** table"), true},
        {QStringLiteral("   "), QString(), true},
    };
    changeSettings([](RestaurantSettings& s) { s.blockedWords = {QStringLiteral("rude")}; });
    heardNow();
    for (const auto& c : cases) {
        runTask(social.setSession(t1, c.given));
        EXPECT_EQ(social.nicknameOf(t1), c.stored) << utf8(c.given);
        EXPECT_EQ(heardNow(), c.announced ? Events{"SocialChanged"} : Events{}) << utf8(c.given);
    }
}

TEST_F(SocialSessionsTest, PresenceListsEveryTableInUseWithItsPhonesVisitAndMute)
{
    // Added and then archived, this table must be missing from the presence compared below, which
    // ends at table 3.
    const auto gone = addTable("4");
    tablesRead(4);
    archive(gone);
    tablesRead(3);
    std::vector<std::vector<TablePresence>> watched;
    const Subscription watching = social.watchPresence().listen([&](const auto& list) { watched.push_back(list); });
    ASSERT_EQ(watched.size(), 1u) << "the presence at once";

    enter(t2, "Ana");
    social.setMuted(t1, true);
    openVisit(t3);
    // The visit reaches the presence some time after openVisit() returns. Presence is ordered by
    // table, so back() is table 3.
    ASSERT_TRUE(runUntil([&] { return social.presence().back().active; }));
    EXPECT_EQ(presenceText(social.presence()), "1:1:0::1 2:2:1:Ana:0 3:3:1::0 ");
    EXPECT_EQ(presenceText(watched.back()), presenceText(social.presence()));
    // A mute alone doesn't make table 1 active; table 2 counts through its session and table 3
    // through its visit.
    EXPECT_EQ(runTask(social.activeTableIds()), (std::set<std::int64_t>{t2, t3}));

    changeSettings([](RestaurantSettings& s) {
        s.privateChatEnabled = false;
        s.songRequestsEnabled = true;
    });
    social.setBlocked(t2, t3, true);
    const SocialState state = runTask(social.stateFor(t2));
    // The table list is the same for whoever asks, even though table 2 has just blocked table 3;
    // blocks travel in the separate blocked list.
    EXPECT_EQ(state.toJson()["tables"], runTask(social.stateFor(t1)).toJson()["tables"]);
    EXPECT_EQ(state.tables.size(), 3u);
    EXPECT_TRUE(state.chatEnabled);
    EXPECT_FALSE(state.privateChatEnabled);
    EXPECT_TRUE(state.songsEnabled);
    EXPECT_FALSE(state.muted);
    EXPECT_EQ(state.blocked, std::vector<std::int64_t>{t3});
    EXPECT_TRUE(runTask(social.stateFor(t1)).muted);
}

TEST_F(SocialSessionsTest, BlocksAndMutesTakeOnlyTablesInUse)
{
    // An unknown table or a table blocking itself is ignored without an error, an event or a
    // stored block.
    social.setBlocked(t1, 999, true);
    social.setBlocked(t1, t1, true);
    social.setMuted(999, true);
    EXPECT_EQ(heardNow(), Events{});
    EXPECT_TRUE(runTask(social.stateFor(t1)).blocked.empty());

    social.setBlocked(t1, t2, true);
    social.setBlocked(t1, t3, true);
    social.setBlocked(t1, t3, false);
    EXPECT_EQ(runTask(social.stateFor(t1)).blocked, std::vector<std::int64_t>{t2});
    activity.setCurrentStaffId(5);
    social.setMuted(t2, true);
    social.setMuted(t2, false);
    // Three block changes and two mute changes give five events, one per call, with nothing
    // merged.
    EXPECT_EQ(heardNow(), (Events{"SocialChanged", "SocialChanged", "SocialChanged", "SocialChanged", "SocialChanged"}));
    // Log entries arrive later, so the test waits for the last one before it reads the earlier
    // mute entry.
    ASSERT_TRUE(runUntil([&] { return logged("table_unmuted").size() == 1; }));
    EXPECT_EQ(logged("table_muted").at(0).table, QStringLiteral("2"));
    EXPECT_EQ(logged("table_muted").at(0).staffId, 5);
}

TEST_F(SocialSessionsTest, TheSweepEndsSessionsIdleForThreeHoursUnlessTheirGroupHasAnOpenVisit)
{
    const QDateTime start = now;
    enter(t1, "Ana");
    enter(t2);
    join(t2, t3);
    openVisit(t3);
    social.setMuted(t1, true);
    social.setBlocked(t2, t1, true);
    // Four messages cover the kinds the sweep must tell apart: to everyone, private from table 1,
    // table 1's staff thread, and private between two other tables.
    const auto everyone = storeMessage(t1, std::nullopt, start);
    storeMessage(t1, t2, start);
    storeMessage(t1, std::nullopt, start, true);
    const auto toThree = storeMessage(t2, t3, start);
    heardNow();

    now = start.addSecs(SocialService::kIdleSessionSecs);
    runTask(social.expireIdleSessions());
    EXPECT_EQ(heardNow(), Events{}) << "idle exactly 3 hours";

    // The limit is exclusive: a session idle for exactly the limit survives, and one second more
    // ends it.
    now = start.addSecs(SocialService::kIdleSessionSecs + 1);
    runTask(social.expireIdleSessions());
    EXPECT_EQ(heardNow(), (Events{"ChatCleared 1", "SocialChanged"}));
    EXPECT_EQ(social.nicknameOf(t1), QString());
    EXPECT_FALSE(runTask(social.stateFor(t1)).muted);
    EXPECT_TRUE(runTask(social.stateFor(t2)).blocked.empty());
    std::vector<std::int64_t> left;
    for (const ChatMessageRow& row : messageRows())
        left.push_back(row.id);
    // Ending table 1's session removed its private message and its staff thread, while its message
    // to everyone stayed.
    EXPECT_EQ(left, (std::vector<std::int64_t>{everyone, toThree}));

    now = start.addSecs(5 * 60 * 60);
    runTask(social.expireIdleSessions());
    EXPECT_EQ(heardNow(), Events{}) << "table 2's main table has an open visit";
    EXPECT_EQ(runTask(social.activeTableIds()), (std::set<std::int64_t>{t2, t3}));

    runTask(social.endSession(t1));
    EXPECT_EQ(heardNow(), Events{"SocialChanged"}) << "no session and nothing left to delete";
}

TEST_F(SocialSessionsTest, AMovedPartyTakesItsNicknameMuteBlocksAndMessagesToTheNewTable)
{
    const auto four = addTable("4");
    const auto nine = addTable("9");
    tablesRead(5);
    // Sent two hours before the visit opens, so it belongs to an earlier party and must not move.
    const auto earlier = storeMessage(four, std::nullopt, now.addSecs(-2 * 60 * 60));
    openVisit(four);
    enter(four, "Ana");
    social.setMuted(four, true);
    social.setBlocked(t1, four, true);
    const auto everyone = storeMessage(four, std::nullopt, now);
    const auto toFour = storeMessage(t1, four, now);
    const auto staffThread = storeMessage(four, std::nullopt, now, true);
    heardNow();
    int chatWrites = 0;
    const Subscription counting = db.changes().listen([&](const TableNames& names) {
        chatWrites += names.contains("chat_messages") ? 1 : 0;
    });

    runTask(floor.moveTable(four, nine));
    // This looks into said without emptying it, so heardNow() below still returns the whole
    // sequence.
    ASSERT_TRUE(runUntil([&] { return std::find(said.begin(), said.end(), "SocialChanged") != said.end(); }));
    EXPECT_EQ(heardNow(), (Events{"TableMoved 4 5", "TableChanged 4", "TableChanged 5", "SocialChanged"}));
    EXPECT_EQ(chatWrites, 1) << "both re-pointings in one transaction";

    EXPECT_EQ(social.nicknameOf(nine), QStringLiteral("Ana"));
    EXPECT_EQ(social.nicknameOf(four), QString());
    EXPECT_TRUE(runTask(social.stateFor(nine)).muted);
    EXPECT_FALSE(runTask(social.stateFor(four)).muted);
    // Table 1 set this block and didn't move, yet its entry now names the party's new table.
    EXPECT_EQ(runTask(social.stateFor(t1)).blocked, std::vector<std::int64_t>{nine});
    std::map<std::int64_t, std::pair<std::int64_t, std::optional<std::int64_t>>> rows;
    for (const ChatMessageRow& row : messageRows())
        rows[row.id] = {row.fromTableId, row.toTableId};
    EXPECT_EQ(rows[earlier].first, four) << "the earlier party's message stays";
    EXPECT_EQ(rows[everyone].first, nine);
    EXPECT_EQ(rows[toFour].second, nine);
    EXPECT_EQ(rows[staffThread].first, nine);
}

} // namespace
} // namespace ostrel
