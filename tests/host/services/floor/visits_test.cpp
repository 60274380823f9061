/*
 * Checks what seating, changing the guest count and closing do to visits, joined tables and
 * service requests. A test prepares its tables through the fixture, runs the floor call, and then
 * compares the stored rows, the announcements in their exact order and the activity log. Calls
 * that are refused or find nothing to do must leave both the announcements and the log untouched.
 */
#include "core/refused_action.h"

#include "host/services/floor/visit_fixture.h"

namespace ostrel {
namespace {

using test::refusal;
using test::runTask;
using Strings = std::vector<std::string>;

class VisitsTest : public test::VisitFixture {};

TEST_F(VisitsTest, SeatingAJoinedTableSeatsTheGroupOnce)
{
    const auto main = addTable("4");
    const auto joined = addTable("5");
    join(joined, main);

    // The guests are seated through the joined table, but the visit belongs to the main one, and
    // only that one is announced.
    const Visit seated = runTask(floor.openVisit(joined, 3));
    EXPECT_EQ(seated.tableId, main);
    EXPECT_EQ(seated.guests, 3);
    EXPECT_EQ(seated.openedAt, now);
    EXPECT_EQ(announced(), Strings{changed(main)});

    // Opening a group that is already seated keeps its visit and changes the guest count from 3 to
    // 5. It is logged as "guests", so "seat" keeps its single entry.
    const Visit again = runTask(floor.openVisit(main, 5));
    EXPECT_EQ(again.id, seated.id);
    EXPECT_EQ(again.guests, 5);
    EXPECT_EQ(visit(seated.id).guests, 5);
    EXPECT_EQ(announced(), Strings{changed(main)});
    EXPECT_EQ(loggedDetails("seat"), std::vector<QString>{QStringLiteral("3")});
    EXPECT_EQ(loggedDetails("guests"), std::vector<QString>{QStringLiteral("5")});
    EXPECT_EQ(logged("seat")[0].table, QStringLiteral("4"));
}

TEST_F(VisitsTest, SeatingAGoneTableIsRefusedAndClosingAnUnknownOneDoesNothing)
{
    const auto seated = addTable("1");
    const auto visit = openVisit(seated);
    const auto archived = addTable("9");
    archive(archived);
    // An archived table and an id that was never used get the same refusal.
    for (const std::int64_t id : {archived, std::int64_t{99}})
        EXPECT_EQ(refusal<RefusedAction>([&] { runTask(floor.openVisit(id, 2)); }), QStringLiteral("This table no longer exists"));
    EXPECT_NO_THROW(runTask(floor.closeVisit(99)));
    EXPECT_EQ(openVisitAt(archived), std::nullopt);
    EXPECT_EQ(openVisitAt(seated)->id, visit);
    EXPECT_TRUE(announced().empty());
    EXPECT_TRUE(logged("seat").empty());
}

TEST_F(VisitsTest, GuestCountChangesOnClosedVisitsAndRefusesMissingOnes)
{
    const auto table = addTable("1");
    const auto id = openVisit(table);
    // The visit is closed first, to show that setGuests finds it by id whether or not it is still
    // open.
    closeVisit(id, now);
    runTask(floor.setGuests(id, 6));
    EXPECT_EQ(visit(id).guests, 6);
    EXPECT_EQ(announced(), Strings{changed(table)});

    // Only one visit is stored, so the next id is free.
    EXPECT_EQ(refusal<RefusedAction>([&] { runTask(floor.setGuests(id + 1, 2)); }), QStringLiteral("This visit no longer exists"));
    EXPECT_TRUE(announced().empty());
    EXPECT_EQ(logged("guests").size(), 1u);
}

TEST_F(VisitsTest, ClosingThroughAJoinedTableClosesTheGroupWithItsTotalsLogged)
{
    const auto main = addTable("A");
    const auto second = addTable("B");
    const auto third = addTable("C");
    const auto left = addTable("D");
    join(second, main);
    join(third, main);
    const auto id = openVisit(main);
    order("o1", id, main, 45000);
    addPayment(id, 40000);
    // The two requests that carry the visit id are handled on closing, even the one at D, which is
    // outside the group. The third is also at D but has no visit, so it stays open.
    const auto atGroup = request(second, id);
    const auto atLeftTable = request(left, id);
    const auto elsewhere = request(left, std::nullopt);

    // Moves the clock on ten minutes, so the closing time cannot be mistaken for the opening time.
    now = now.addSecs(600);
    runTask(floor.closeVisit(second, 7));

    EXPECT_EQ(visit(id).closedAt, now);
    EXPECT_EQ(tableRow(second).joinedTo, std::nullopt);
    EXPECT_EQ(tableRow(third).joinedTo, std::nullopt);
    EXPECT_EQ(requestRow(atGroup).handledAt, now);
    EXPECT_EQ(requestRow(atLeftTable).handledAt, now);
    EXPECT_EQ(requestRow(elsewhere).handledAt, std::nullopt);
    // The main table comes first, and each table of the group is closed and then changed. D is
    // only changed: a request there was handled, but the table was not part of the group.
    EXPECT_EQ(announced(), (Strings{"TableClosed " + std::to_string(main), changed(main),
                                    "TableClosed " + std::to_string(second), changed(second),
                                    "TableClosed " + std::to_string(third), changed(third), changed(left)}));
    const ActivityEntry entry = onlyEntry("close_table");
    // The order total, then the amount paid. The 5000 still owed does not stop the closing.
    EXPECT_EQ(entry.details, QStringLiteral("45000 40000"));
    EXPECT_EQ(entry.table, QStringLiteral("A+B+C"));
    EXPECT_EQ(entry.staffId, 7);
}

TEST_F(VisitsTest, ClosingAFreeGroupOnlySeparatesIt)
{
    const auto main = addTable("A");
    const auto second = addTable("B");
    join(second, main);
    // Without a visit the tables are still separated and announced as closed, but there is no bill
    // to log. The second call below finds nothing joined and stays silent.
    runTask(floor.closeVisit(main));
    EXPECT_EQ(tableRow(second).joinedTo, std::nullopt);
    EXPECT_EQ(announced(), (Strings{"TableClosed " + std::to_string(main), changed(main),
                                    "TableClosed " + std::to_string(second), changed(second)}));
    EXPECT_TRUE(logged("close_table").empty());

    runTask(floor.closeVisit(main));
    EXPECT_TRUE(announced().empty());
}

TEST_F(VisitsTest, ASecondCloseAtTheSameTimeDoesNothing)
{
    const auto table = addTable("1");
    openVisit(table);
    // Both calls are started before either is waited for, so the second must notice that the first
    // has already closed the visit.
    auto first = floor.closeVisit(table);
    auto second = floor.closeVisit(table);
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(announced(), (Strings{"TableClosed " + std::to_string(table), changed(table)}));
    EXPECT_EQ(logged("close_table").size(), 1u);
}

} // namespace
} // namespace ostrel
