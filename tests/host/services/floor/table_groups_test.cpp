/*
 * Checks how FloorService joins tables into a group, moves a party to another table and separates
 * a joined table again. A joined table points to its main table through joinedTo, and the group
 * shares one visit held by the main table, while each order keeps the table it was placed at.
 * Joining therefore merges two visits into one, and separating uses the tables on the orders to
 * divide them again. The tests build a starting state with fixture helpers, make one or more
 * service calls, then compare rows, log entries and change messages. Refused calls are also
 * checked for leaving the tables as they were.
 */
#include "core/refused_action.h"

#include "host/services/floor/visit_fixture.h"

namespace ostrel {
namespace {

using test::refusal;
using test::runTask;
using Strings = std::vector<std::string>;

// Adds gift rows and a shorter refusal check to the visit fixture, as moving a table also has to
// update gifts.
class TableGroupsTest : public test::VisitFixture {
protected:
    void giftTo(std::int64_t from, std::int64_t to, const char* id, GiftStatus status)
    {
        // at = now copies the clock into the callback. With [=] alone, now would be read through
        // this when the callback runs, as it is a member.
        onDb([=, at = now](Connection& c) {
            insertRow(c, GiftsCompanion()
                             .set<&GiftRow::id>(QString::fromUtf8(id))
                             .set<&GiftRow::fromTableId>(from)
                             .set<&GiftRow::toTableId>(to)
                             .set<&GiftRow::line>(QStringLiteral("{}"))
                             .set<&GiftRow::itemName>(test::kDumplings)
                             .set<&GiftRow::qty>(1)
                             .set<&GiftRow::total>(1000)
                             .set<&GiftRow::status>(status)
                             .set<&GiftRow::createdAt>(at));
        });
    }
    GiftRow gift(const char* id)
    {
        // The gift must exist, because front() on an empty result is undefined.
        return onDb([=](Connection& c) { return selectRows<GiftRow>(c, "WHERE id = ?", {std::string(id)}).front(); });
    }
    // Takes a callable and not a finished task, so that the service call itself is also made
    // inside the refusal check.
    QString refused(auto call)
    {
        return refusal<RefusedAction>([&] { runTask(call()); });
    }
};

TEST_F(TableGroupsTest, JoiningMergesTheBillsAndNumbersTheGuestsOnward)
{
    const auto four = addTable("4");
    const auto five = addTable("5");
    const auto kept = openVisit(four);
    updateVisit(kept, VisitsCompanion().set<&Visit::guests>(3).set<&Visit::discountReason>(QStringLiteral("Regulars")));
    order("k1", kept, four, 10000, 1);
    order("k2", kept, four, 10000, 2);
    order("k3", kept, four, 10000, 3);
    const auto merged = openVisit(five);
    updateVisit(merged, VisitsCompanion()
                            .set<&Visit::guests>(2)
                            .set<&Visit::tip>(1000)
                            .set<&Visit::discountPercent>(10)
                            .set<&Visit::discountReason>(QStringLiteral(" Birthday "))
                            .set<&Visit::billRequested>(true));
    order("m1", merged, five, 12000, 1);
    order("m2", merged, five, 8000, 2);
    // A rejected order with guest number 0, used twice below: it must stay out of the discount
    // base, and 0 must not be renumbered.
    order("m3", merged, five, 5000, 0, LineStatus::rejected);
    const auto payment = pay(merged, 3000, 2);
    const auto water = request(five, merged);

    runTask(floor.joinTables(four, {five}, 2));

    const Visit result = visit(kept);
    // 3 guests at the kept table and 2 at the other make 5.
    EXPECT_EQ(result.guests, 5);
    EXPECT_EQ(result.tip, 1000);
    // The merged bill's 10 % becomes a fixed amount of its own dishes: 10 % of 12000 + 8000 is
    // 2000, with the rejected 5000 left out. Kept as a percentage, it would also reduce the other
    // party's dishes.
    EXPECT_EQ(result.discountAmount, 2000);
    EXPECT_EQ(result.discountPercent, 0);
    // The kept bill's reason comes first, and the added one loses its outer spaces.
    EXPECT_EQ(result.discountReason, QStringLiteral("Regulars · Birthday"));
    EXPECT_TRUE(result.billRequested);
    // The merged visit's row is gone, so its orders, payments and requests must all point to the
    // kept visit by now.
    EXPECT_EQ(findVisit(merged), std::nullopt);
    // The kept bill already has guests 1 to 3, so the joined guests 1 and 2 become 4 and 5. Guest
    // number 0 stays 0.
    EXPECT_EQ(orderRow("m1").guestNo, 4);
    EXPECT_EQ(orderRow("m2").guestNo, 5);
    EXPECT_EQ(orderRow("m3").guestNo, 0);
    EXPECT_EQ(orderRow("m1").visitId, kept);
    // The order changes its visit but keeps its table, which is what lets a later separation find
    // the dishes of table 5.
    EXPECT_EQ(orderRow("m1").tableId, five);
    EXPECT_EQ(payments(kept).at(0).id, payment);
    // Payments are renumbered along with the orders, so guest 2's money stays with guest 2's
    // dishes, now under number 5.
    EXPECT_EQ(payments(kept).at(0).guestNo, 5);
    EXPECT_EQ(requestRow(water).visitId, kept);
    EXPECT_EQ(tableRow(five).joinedTo, four);

    // 50000 of dishes, less 2000, plus the tip; 3000 paid.
    const TableState bill = runTask(floor.tableState(five));
    EXPECT_EQ(bill.totals.total, 49000);
    EXPECT_EQ(bill.paid, 3000);
    EXPECT_EQ(announced(), (Strings{changed(four), changed(five)}));
    const ActivityEntry entry = onlyEntry("tables_joined");
    EXPECT_EQ(entry.table, QStringLiteral("4+5"));
    EXPECT_EQ(entry.staffId, 2);
}

TEST_F(TableGroupsTest, APercentOnTheKeptBillBecomesAnAmountOfItsOwnDishes)
{
    const auto four = addTable("4");
    const auto five = addTable("5");
    const auto kept = openVisit(four);
    updateVisit(kept, VisitsCompanion()
                          .set<&Visit::discountPercent>(15)
                          .set<&Visit::discountAmount>(500)
                          .set<&Visit::discountReason>(QStringLiteral("Regulars"))
                          .set<&Visit::rating>(4)
                          .set<&Visit::feedback>(QStringLiteral("kept")));
    // The kept bill's percentage is worked out on these 3333 alone. Applied after the merge, 15 %
    // of 23333 would give 3500 instead of 500.
    order("k1", kept, four, 3333);
    const auto merged = openVisit(five);
    updateVisit(merged, VisitsCompanion()
                            .set<&Visit::discountReason>(QStringLiteral("Regulars"))
                            .set<&Visit::rating>(2)
                            .set<&Visit::feedback>(QStringLiteral("other")));
    order("m1", merged, five, 20000);

    runTask(floor.joinTables(four, {five}));
    const Visit result = visit(kept);
    // 15 % of 3333 is 499.95, rounded to 500.
    EXPECT_EQ(result.discountAmount, 1000);
    EXPECT_EQ(result.discountPercent, 0);
    // Both bills give the same reason, so it is written once and not joined to itself.
    EXPECT_EQ(result.discountReason, QStringLiteral("Regulars"));
    // Both parties left a rating, and the kept visit's rating and feedback win.
    EXPECT_EQ(result.rating, 4);
    EXPECT_EQ(result.feedback, QStringLiteral("kept"));
    // Neither visit has a guest count, so the result stays unknown instead of becoming 0.
    EXPECT_EQ(result.guests, std::nullopt);
}

TEST_F(TableGroupsTest, JoinedDiscountsStopAtTheLargestAmountInsteadOfWrapping)
{
    // Amounts this large come only from files written before discounts had a ceiling.
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    const auto four = addTable("4");
    const auto five = addTable("5");
    const auto kept = openVisit(four);
    // The sum already passes the limit within this one bill: 10 % of 3000 adds 300 to max - 1. The
    // second bill would add 200 and another max - 1.
    updateVisit(kept, VisitsCompanion().set<&Visit::discountPercent>(10).set<&Visit::discountAmount>(max - 1));
    order("k1", kept, four, 3000);
    const auto merged = openVisit(five);
    updateVisit(merged, VisitsCompanion().set<&Visit::discountPercent>(10).set<&Visit::discountAmount>(max - 1));
    order("m1", merged, five, 2000);

    runTask(floor.joinTables(four, {five}));
    EXPECT_EQ(visit(kept).discountAmount, max);
    const BillTotals totals = runTask(floor.tableState(four)).totals;
    // The stored amount stays at max, but the bill takes off no more than its dishes, 3000 + 2000,
    // so the total ends at 0 and not below.
    EXPECT_EQ(totals.discount, 5000);
    EXPECT_EQ(totals.total, 0);
}

TEST_F(TableGroupsTest, ARatingOfTheJoinedPartyIsCarriedOver)
{
    const auto four = addTable("4");
    const auto five = addTable("5");
    const auto kept = openVisit(four);
    const auto merged = openVisit(five);
    updateVisit(merged, VisitsCompanion().set<&Visit::rating>(5).set<&Visit::feedback>(QStringLiteral("lovely")));
    // The kept visit has no rating of its own, so the joined party's rating and feedback are taken
    // over.
    runTask(floor.joinTables(four, {five}));
    EXPECT_EQ(visit(kept).rating, 5);
    EXPECT_EQ(visit(kept).feedback, QStringLiteral("lovely"));
}

TEST_F(TableGroupsTest, JoiningToAFreeTableMovesTheSeatedPartysVisit)
{
    const auto four = addTable("4");
    const auto five = addTable("5");
    const auto seated = openVisit(five);
    runTask(floor.joinTables(four, {five}));
    // With no visit at table 4 there is nothing to merge. The same visit row is kept and moves to
    // the main table.
    EXPECT_EQ(visit(seated).tableId, four);
    EXPECT_EQ(tableRow(five).joinedTo, four);
    // The visit now sits at table 4, so this answer for table 5 has to come through its group.
    EXPECT_TRUE(runTask(floor.hasOpenVisit(five)));
}

TEST_F(TableGroupsTest, AWholeGroupJoinsAndTheLogNamesItInSortOrder)
{
    const auto four = addTable("4");
    const auto five = addTable("5");
    const auto six = addTable("6");
    join(six, five);
    // Joining a table to itself does nothing: no error, no message and no log entry.
    runTask(floor.joinTables(four, {four}));
    EXPECT_TRUE(announced().empty());
    EXPECT_TRUE(logged("tables_joined").empty());

    runTask(floor.joinTables(four, {five}));
    // Only table 5 was named in the call, yet table 6 comes along because it was joined to it.
    EXPECT_EQ(runTask(floor.groupOf(six)), (std::vector<std::int64_t>{four, five, six}));
    EXPECT_EQ(logged("tables_joined").at(0).table, QStringLiteral("4+5+6"));
    EXPECT_EQ(announced(), (Strings{changed(four), changed(five), changed(six)}));
}

TEST_F(TableGroupsTest, JoiningTablesThatAreGoneIsRefused)
{
    const auto four = addTable("4");
    const auto five = addTable("5");
    const auto archived = addTable("6");
    archive(archived);
    EXPECT_EQ(refused([&] { return floor.joinTables(99, {four}); }), QStringLiteral("That table no longer exists"));
    EXPECT_EQ(refused([&] { return floor.joinTables(four, {five, archived}); }), QStringLiteral("That table no longer exists"));
    EXPECT_EQ(refused([&] { return floor.joinTables(four, {99}); }), QStringLiteral("That table no longer exists"));
    // Table 5 was valid and stood first in the list, but the archived table beside it stops the
    // whole call before 5 is joined.
    EXPECT_EQ(tableRow(five).joinedTo, std::nullopt);
    EXPECT_TRUE(announced().empty());
}

TEST_F(TableGroupsTest, AMovedPartyTakesItsOrdersRequestsAndPendingGifts)
{
    const auto from = addTable("1");
    const auto to = addTable("2");
    const auto other = addTable("3");
    const auto party = openVisit(from);
    order("own", party, from, 1000);
    const auto water = request(from, party);
    const auto otherVisit = openVisit(other);
    order("gift-coming", otherVisit, other, 1000, 0, LineStatus::preparing);
    order("gift-served", otherVisit, other, 1000, 0, LineStatus::served);
    onDb([=](Connection& c) {
        // Both orders belong to another party and are to be brought to the table that is about to
        // move.
        updateRows(c, OrdersCompanion().set<&OrderRow::deliverTo>(from), "id IN ('gift-coming', 'gift-served')");
    });
    giftTo(from, other, "sent", GiftStatus::pending);
    giftTo(other, from, "received", GiftStatus::pending);
    giftTo(other, from, "accepted", GiftStatus::accepted);

    runTask(floor.moveTable(from, to, 5));

    EXPECT_EQ(visit(party).tableId, to);
    EXPECT_EQ(orderRow("own").tableId, to);
    EXPECT_EQ(requestRow(water).tableId, to);
    // The order still being prepared follows the party to its new table. The served one has
    // already been delivered, so it keeps the old table.
    EXPECT_EQ(orderRow("gift-coming").deliverTo, to);
    EXPECT_EQ(orderRow("gift-served").deliverTo, from);
    // Pending gifts follow the party whether it sent or receives them; the accepted gift keeps its
    // old table.
    EXPECT_EQ(gift("sent").fromTableId, to);
    EXPECT_EQ(gift("received").toTableId, to);
    EXPECT_EQ(gift("accepted").toTableId, from);
    EXPECT_FALSE(runTask(floor.hasOpenVisit(from)));
    // The move itself is announced first, then the changes at both tables.
    EXPECT_EQ(announced(), (Strings{"TableMoved " + std::to_string(from) + ">" + std::to_string(to) + " 2", changed(from),
                                    changed(to)}));
    const ActivityEntry entry = onlyEntry("table_moved");
    // The entry is filed under the new table, and the details name the old one.
    EXPECT_EQ(entry.table, QStringLiteral("2"));
    EXPECT_EQ(entry.details, QStringLiteral("1"));
}

TEST_F(TableGroupsTest, MoveRefusals)
{
    const auto seated = addTable("1");
    const auto free = addTable("2");
    const auto busy = addTable("3");
    const auto main = addTable("4");
    const auto joined = addTable("5");
    const auto archived = addTable("6");
    const auto empty = addTable("7");
    archive(archived);
    join(joined, main);
    const auto party = openVisit(seated);
    openVisit(busy);
    openVisit(main);

    // The cases cover a missing or archived table, a source that belongs to a group, a target that
    // is taken, and a source without a visit. The table called joined has no visit of its own but
    // counts as taken, since its group has one.
    const std::pair<std::pair<std::int64_t, std::int64_t>, const char*> cases[] = {
        {{99, free}, "That table no longer exists"},
        {{seated, archived}, "That table no longer exists"},
        {{main, free}, "Separate the joined tables first"},
        {{joined, free}, "Separate the joined tables first"},
        {{seated, joined}, "The other table must be free"},
        {{seated, main}, "The other table must be free"},
        {{seated, busy}, "The other table must be free"},
        {{empty, free}, "There are no guests at this table"},
    };
    for (const auto& [tables, text] : cases)
        EXPECT_EQ(refused([&] { return floor.moveTable(tables.first, tables.second); }), QString::fromUtf8(text)) << text;
    // After all the refusals the party still sits where it was, and nothing was announced.
    EXPECT_EQ(visit(party).tableId, seated);
    EXPECT_TRUE(announced().empty());
}

TEST_F(TableGroupsTest, ASeparatedTableGetsItsDishesBackWhileNothingIsPaid)
{
    const auto main = addTable("4");
    const auto joined = addTable("5");
    join(joined, main);
    const auto group = openVisit(main);
    order("main-1", group, main, 1000);
    const QDateTime firstOrder = now;
    order("joined-1", group, joined, 2000);
    // The second order is five minutes later, so the check on openedAt can tell the first order's
    // time from the current time.
    now = now.addSecs(300);
    order("joined-2", group, joined, 3000, 0, LineStatus::cancelled);
    const auto water = request(joined, group);
    // A cancelled payment, which must not stop the dishes from going back to their table.
    addPayment(group, 500, true);
    // Asks ahead of time whether the dishes would stay on the group's bill. It changes nothing,
    // and the separation below acts in line with its answer.
    EXPECT_FALSE(runTask(floor.separateKeepsDishes(joined)));

    // Returns true when the table gets a visit of its own.
    EXPECT_TRUE(runTask(floor.separateTable(joined, 3)));
    const auto own = openVisitAt(joined);
    ASSERT_TRUE(own);
    // The new visit starts at the table's earliest order, not at the moment of separation.
    EXPECT_EQ(own->openedAt, firstOrder);
    // How many of the group's guests sat here is not known, so the count is left empty.
    EXPECT_EQ(own->guests, std::nullopt);
    EXPECT_EQ(orderRow("joined-1").visitId, own->id);
    // The cancelled order moves as well, so the table's order history stays together.
    EXPECT_EQ(orderRow("joined-2").visitId, own->id);
    EXPECT_EQ(orderRow("main-1").visitId, group);
    EXPECT_EQ(requestRow(water).visitId, own->id);
    EXPECT_EQ(payments(group).size(), 1u);
    EXPECT_EQ(tableRow(joined).joinedTo, std::nullopt);
    EXPECT_EQ(announced(), (Strings{changed(joined), changed(main)}));
    const ActivityEntry entry = onlyEntry("table_separated");
    EXPECT_EQ(entry.table, QStringLiteral("5"));
    EXPECT_EQ(entry.details, QStringLiteral("4"));
}

TEST_F(TableGroupsTest, APaymentOrADiscountKeepsTheDishesOnTheGroupsBill)
{
    const auto main = addTable("4");
    const auto joined = addTable("5");
    const auto group = openVisit(main);
    order("joined-1", group, joined, 2000);
    // Needs the table to be joined beforehand. Separating clears the link even when the dishes
    // stay behind, so each use below starts with a new join.
    const auto expectKept = [&](const char* why) {
        EXPECT_TRUE(runTask(floor.separateKeepsDishes(joined))) << why;
        EXPECT_FALSE(runTask(floor.separateTable(joined))) << why;
        EXPECT_EQ(orderRow("joined-1").visitId, group) << why;
        EXPECT_EQ(openVisitAt(joined), std::nullopt) << why;
        EXPECT_EQ(tableRow(joined).joinedTo, std::nullopt) << why;
    };

    join(joined, main);
    const auto payment = addPayment(group, 500);
    expectKept("a payment");

    join(joined, main);
    onDb([=, at = now](Connection& c) {
        // Cancels the payment directly in the database, which leaves the discount as the one
        // reason to keep the dishes in the second round.
        updateRows(c, PaymentsCompanion().set<&Payment::voidedAt>(at), "id = ?", {payment});
    });
    updateVisit(group, VisitsCompanion().set<&Visit::discountPercent>(5));
    expectKept("a discount");
}

TEST_F(TableGroupsTest, ATableWhoseDishesWereAllRefusedGetsNoVisit)
{
    const auto main = addTable("4");
    const auto joined = addTable("5");
    join(joined, main);
    const auto group = openVisit(main);
    order("joined-1", group, joined, 2000, 0, LineStatus::rejected);
    // Both answers are false here: no dishes are held back, but a single rejected order is no
    // ground for a new visit either. The two calls are therefore not simply opposites.
    EXPECT_FALSE(runTask(floor.separateKeepsDishes(joined)));
    EXPECT_FALSE(runTask(floor.separateTable(joined)));
    EXPECT_EQ(openVisitAt(joined), std::nullopt);

    // The first separation removed the link although no visit was made, so a second one is
    // refused.
    EXPECT_EQ(refused([&] { return floor.separateTable(joined); }), QStringLiteral("This table is not joined to another"));
    EXPECT_EQ(refused([&] { return floor.separateTable(99); }), QStringLiteral("That table no longer exists"));
}

} // namespace
} // namespace ostrel
