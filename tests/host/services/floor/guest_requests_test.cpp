/*
 * Checks how a guest's request to staff is stored, refused, announced and finished, using the
 * fixture's floor service and database. Tests ask through `request` and then look at the stored
 * rows, the events and the activity log. Reading `events()` also empties it, so a bare call throws
 * away what the setup caused. Time is the fixture's `now`, which tests move by hand.
 */
#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using test::phoneRefusal;

class GuestRequestsTest : public test::FloorFixture {
protected:
    std::int64_t table = addTable("T1");

    ServiceRequest request(std::int64_t at, const char* type, const QString& note = {},
                           qsizetype maxNote = FloorService::kMaxRequestNote)
    {
        return test::runTask(floor.addRequest(at, QString::fromUtf8(type), note, maxNote));
    }
    std::vector<ServiceRequestRow> rows()
    {
        return onDb([](Connection& c) { return selectRows<ServiceRequestRow>(c, "ORDER BY id"); });
    }
};

TEST_F(GuestRequestsTest, ARepeatGivesTheOpenRequestBackWithOneAlert)
{
    const ServiceRequest first = request(table, "waiter", QStringLiteral("  by the window "));
    // Thirty seconds pass so that a second row would carry another `createdAt`; equal ids and
    // times show that the open request itself came back.
    now = now.addSecs(30);
    const ServiceRequest again = request(table, "waiter", QStringLiteral("by the window"));
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.createdAt, first.createdAt);
    EXPECT_EQ(first.tableLabel, QStringLiteral("T1"));
    EXPECT_EQ(first.note, QStringLiteral("by the window"));
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1", "StaffAlert request T1 waiter"}));
    const auto entries = logged("request");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].byGuest);
    EXPECT_EQ(entries[0].details, QStringLiteral("waiter · by the window"));
    EXPECT_EQ(entries[0].table, QStringLiteral("T1"));
}

TEST_F(GuestRequestsTest, FiveOpenRequestsHoldOffANewKindButNotARepeat)
{
    const auto neighbour = addTable("T2");
    join(neighbour, table);
    request(neighbour, "water"); // another table of the group does not count
    for (const char* type : {"waiter", "napkins", "ice", "straw", "plate"})
        request(table, type);
    // T1 has five open kinds, so a sixth kind is refused, while asking for ice again gives no
    // refusal and no new row. Six rows remain: five of T1 and one of T2.
    EXPECT_EQ(phoneRefusal([&] { request(table, "utensils"); }),
              "too_fast: Staff are still on their way to your other requests");
    EXPECT_EQ(phoneRefusal([&] { request(table, "ice"); }), "");
    EXPECT_EQ(rows().size(), 6u);
}

TEST_F(GuestRequestsTest, ABillRequestMarksTheGroupsOpenVisit)
{
    request(table, "bill");
    EXPECT_FALSE(rows().back().visitId.has_value()) << "no visit: stored without one";

    const auto neighbour = addTable("T2");
    // T2 joins T1, where the visit is then opened. The request keeps T2 as its table and the alert
    // names T2, but the visit it links to and marks is the one on T1.
    join(neighbour, table);
    const auto visit = openVisit(table);
    events();
    const ServiceRequest fromJoined = request(neighbour, "bill");
    EXPECT_EQ(fromJoined.tableId, neighbour);
    EXPECT_EQ(fromJoined.visitId, visit);
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 2", "StaffAlert request T2 bill"}));
    EXPECT_TRUE(onDb([=](Connection& c) { return selectRows<Visit>(c, "WHERE id = ?", {visit}).front(); }).billRequested);
}

TEST_F(GuestRequestsTest, NotesAreTrimmedAndCut)
{
    const QString longNote(130, u'x');
    EXPECT_EQ(request(table, "other", longNote).note, longNote.left(120));
    // The cut follows the caller's limit: 130 characters become 120 by default, while a limit of
    // 600 lets all 600 through. A blank note trims to nothing, and the log then drops the
    // separator too.
    EXPECT_EQ(request(table, "celebration", QString(600, u'y'), 600).note.size(), 600);
    EXPECT_EQ(request(table, "water", QStringLiteral("   ")).note, QString());
    EXPECT_EQ(logged("request").back().details, QStringLiteral("water"));
}

TEST_F(GuestRequestsTest, AMissingOrArchivedTableCannotAsk)
{
    const auto gone = addTable("Gone");
    archive(gone);
    // An archived id and an unknown one get the same refusal, and neither leaves a row or an
    // event.
    for (const std::int64_t id : {gone, std::int64_t{99}})
        EXPECT_EQ(phoneRefusal([&] { request(id, "waiter"); }), "no_table: This table no longer exists");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(events().empty());
}

TEST_F(GuestRequestsTest, HandlingIsDoneOnce)
{
    const ServiceRequest asked = request(table, "water", QStringLiteral("no ice"));
    events();
    now = now.addSecs(90);
    test::runTask(floor.handleRequest(asked.id, 5));
    // The second call finds the request already handled and the third finds no request. Both pass
    // silently, so staff 5 and the first handling time stay.
    test::runTask(floor.handleRequest(asked.id, 6));
    test::runTask(floor.handleRequest(999));
    EXPECT_EQ(events(), std::vector<std::string>{"TableChanged 1"});
    const auto done = logged("request_done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].staffId, 5);
    EXPECT_EQ(done[0].details, QStringLiteral("water · no ice"));
    EXPECT_EQ(done[0].table, QStringLiteral("T1"));
    EXPECT_EQ(rows().front().handledAt, now);
    EXPECT_EQ(rows().front().handledBy, 5);
}

TEST_F(GuestRequestsTest, OpenRequestsAreListedOldestFirstAndWatched)
{
    const auto other = addTable("T2");
    std::vector<std::vector<std::int64_t>> seen;
    auto watching = floor.watchOpenRequests().listen([&](const std::vector<ServiceRequest>& list) {
        std::vector<std::int64_t> tables;
        for (const ServiceRequest& r : list)
            tables.push_back(r.tableId);
        seen.push_back(tables);
    });
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 1; }));
    request(other, "waiter");
    now = now.addSecs(-60); // asked earlier, stored later
    // This row has the higher id but the earlier time, so the expected order can only come from
    // `createdAt`. The wait for three counts the list given on listening plus one for each
    // request.
    const ServiceRequest earlier = request(table, "water");
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen.back(), (std::vector<std::int64_t>{table, other}));

    test::runTask(floor.handleRequest(earlier.id));
    const auto open = test::runTask(floor.openRequests());
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].tableLabel, QStringLiteral("T2"));
}

} // namespace
} // namespace ostrel
