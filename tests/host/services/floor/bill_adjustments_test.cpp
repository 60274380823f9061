/*
 * Runs discounts, tips and guest ratings through the floor service and compares the stored visit,
 * the activity log and the announced events after them. Staff actions (discounts, clearing a tip)
 * are checked for who acts and for a visit that is closed or missing, while guest actions (setting
 * a tip, rating) are read through phoneRefusal, which gives a code with the message. Set-up such
 * as tips, closing times and seating times is written directly with updateVisit and closeVisit, so
 * a test can reach a state without passing the rules it is about to check. Reading announced()
 * also empties it, so the order of those reads matters.
 */
#include "core/refused_action.h"

#include "host/services/floor/visit_fixture.h"

namespace ostrel {
namespace {

using test::phoneRefusal;
using test::refusal;
using test::runTask;
using Strings = std::vector<std::string>;

class BillAdjustmentsTest : public test::VisitFixture {
protected:
    // Must stay above visitId: members are initialised in declaration order, and opening the visit
    // needs the table's id.
    std::int64_t table = addTable("7");
    std::int64_t visitId = openVisit(table);

    // Gives the message of the refusal that setDiscount ends in. An id of 0 stands for the
    // fixture's own open visit, so a case table can name another visit while the other callers
    // leave it out.
    QString discountRefusal(std::int64_t amount, std::int64_t percent, const char* reason,
                            std::optional<std::int64_t> actor = std::nullopt, std::int64_t id = 0)
    {
        return refusal<std::exception>([&] {
            runTask(floor.setDiscount(id ? id : visitId, amount, percent, QString::fromUtf8(reason), actor));
        });
    }
    // Saves settings that are all defaults except the tips switch, then throws away whatever that
    // save announced, so a later announced() holds just the events of the step under test.
    void enableTips()
    {
        runTask(settings.saveRestaurant(RestaurantSettings{.tipsEnabled = true}));
        announced();
    }
};

TEST_F(BillAdjustmentsTest, DiscountIsStoredAndLoggedWithItsParts)
{
    // The percentage is taken from the full sum and the fixed amount comes off beside it: 60000 -
    // 6000 - 5000 = 49000. Taking the 5000 off first would give 49500, so the expected total also
    // pins the order.
    order("o1", visitId, table, 60000);
    runTask(floor.setDiscount(visitId, 5000, 10, QStringLiteral("  Regular guest "), std::nullopt));
    const Visit stored = visit(visitId);
    EXPECT_EQ(stored.discountPercent, 10);
    EXPECT_EQ(stored.discountAmount, 5000);
    EXPECT_EQ(stored.discountReason, QStringLiteral("Regular guest"));
    EXPECT_EQ(runTask(floor.tableState(table)).totals.total, 49000);
    const QString money = RestaurantSettings{}.money()(5000);
    // The log text puts the percentage first, then the amount as formatted money, then the trimmed
    // reason.
    EXPECT_EQ(loggedDetails("discount"), std::vector<QString>{QStringLiteral("10% · ") + money + QStringLiteral(" · Regular guest")});
    EXPECT_EQ(announced(), Strings{changed(table)});

    // A second call replaces both parts instead of adding to them, and an amount of zero is left
    // out of the log text.
    runTask(floor.setDiscount(visitId, 0, 15, QStringLiteral("Birthday"), std::nullopt));
    EXPECT_EQ(loggedDetails("discount").back(), QStringLiteral("15% · Birthday"));

    // Zero for both parts removes the discount. This is the one form that needs no reason, and it
    // is logged as an action of its own with empty details.
    runTask(floor.setDiscount(visitId, 0, 0, QString(), std::nullopt));
    EXPECT_EQ(visit(visitId).discountPercent, 0);
    EXPECT_EQ(visit(visitId).discountAmount, 0);
    EXPECT_EQ(visit(visitId).discountReason, QString());
    ASSERT_EQ(logged("discount_removed").size(), 1u);
    EXPECT_EQ(logged("discount_removed")[0].details, QString());
}

TEST_F(BillAdjustmentsTest, DiscountRefusals)
{
    // The closed visit has the highest visit id in this fresh database, so other + 1 below names a
    // visit that does not exist.
    const auto other = openVisit(addTable("8"));
    closeVisit(other, now);
    struct Case {
        std::int64_t amount;
        std::int64_t percent;
        const char* reason;
        std::int64_t visit;
        const char* refusal;
    };
    // The first two rows pair bad numbers with the closed visit and still expect "Invalid
    // discount", which pins that the numbers are checked before the state of the visit.
    const Case cases[] = {
        {0, 101, "x", other, "Invalid discount"},
        {-1, 0, "x", other, "Invalid discount"},
        {0, -1, "x", visitId, "Invalid discount"},
        {1'000'000'000'001, 0, "x", visitId, "Invalid discount"},
        {500, 0, "   ", visitId, "Enter a reason for the discount"},
        {500, 0, "x", other, "This table is already closed"},
        {500, 0, "x", other + 1, "This visit no longer exists"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(discountRefusal(c.amount, c.percent, c.reason, std::nullopt, c.visit), QString::fromUtf8(c.refusal)) << c.refusal;
    EXPECT_EQ(visit(other).discountAmount, 0);
    // Opening and closing visits in the set-up raises no events, so anything heard here would come
    // from a refused discount.
    EXPECT_TRUE(announced().empty());
    // The upper limit is inclusive: this amount passes, and the row above with one more is
    // refused.
    runTask(floor.setDiscount(visitId, 1'000'000'000'000, 0, QStringLiteral("x"), std::nullopt));
    EXPECT_EQ(visit(visitId).discountAmount, 1'000'000'000'000) << "the largest discount is taken";
}

TEST_F(BillAdjustmentsTest, OnlyActiveOwnersAndManagersChangeADiscount)
{
    const QString managersOnly = QStringLiteral("Only an owner or a manager can change a discount");
    // Adding active staff switches the rule on. The earlier tests pass no actor and succeed
    // because they have no staff at all.
    const auto waiter = addStaff("waiter", true);
    const auto formerManager = addStaff("manager", false);
    // The four actors are a wrong role, a right role that is no longer active, an id with no staff
    // row, and nobody.
    for (const std::optional<std::int64_t> actor : {std::optional<std::int64_t>(waiter), std::optional<std::int64_t>(formerManager),
                                                     std::optional<std::int64_t>(999), std::optional<std::int64_t>()})
        EXPECT_EQ(discountRefusal(0, 10, "x", actor), managersOnly);
    // With no actor given, the signed-in member counts as the one acting. The call asks for
    // removal, so taking a discount away is held to the same rule as giving one.
    activity.setCurrentStaffId(waiter);
    EXPECT_EQ(discountRefusal(0, 0, "", std::nullopt), managersOnly);
    EXPECT_EQ(visit(visitId).discountPercent, 0);
    EXPECT_TRUE(logged("discount").empty());

    const auto owner = addStaff("owner", true);
    // The waiter is still signed in here. The actor passed explicitly wins over that, both for the
    // permission and for the name in the log.
    runTask(floor.setDiscount(visitId, 0, 10, QStringLiteral("x"), owner));
    EXPECT_EQ(visit(visitId).discountPercent, 10);
    EXPECT_EQ(logged("discount")[0].staffId, owner);
}

TEST_F(BillAdjustmentsTest, ClearingATip)
{
    // There is no tip to clear yet, so the call succeeds quietly and tells nobody.
    runTask(floor.clearTip(visitId));
    EXPECT_TRUE(announced().empty());

    // Written straight into the row, because setTip would need tips enabled and an order to hold
    // the tip against.
    updateVisit(visitId, VisitsCompanion().set<&Visit::tip>(1500));
    const auto manager = addStaff("manager", true);
    runTask(floor.clearTip(visitId, manager));
    EXPECT_EQ(visit(visitId).tip, 0);
    EXPECT_EQ(loggedDetails("tip_cleared"), std::vector<QString>{QStringLiteral("1500")});
    EXPECT_EQ(logged("tip_cleared")[0].staffId, manager);
    EXPECT_EQ(announced(), Strings{changed(table)});

    // The tip is already 0 by now, yet the call is refused: the closed check comes before the
    // quiet return for a visit without a tip.
    closeVisit(visitId, now);
    EXPECT_EQ(refusal<RefusedAction>([&] { runTask(floor.clearTip(visitId, manager)); }), QStringLiteral("This table is already closed"));
    EXPECT_EQ(refusal<RefusedAction>([&] { runTask(floor.clearTip(visitId + 1, manager)); }), QStringLiteral("This visit no longer exists"));
}

TEST_F(BillAdjustmentsTest, OnlyActiveOwnersAndManagersRemoveATip)
{
    updateVisit(visitId, VisitsCompanion().set<&Visit::tip>(1500));
    const auto waiter = addStaff("waiter", true);
    // An owner who is no longer active has the right role but must still be refused.
    const auto formerOwner = addStaff("owner", false);
    for (const std::optional<std::int64_t> actor : {std::optional<std::int64_t>(waiter), std::optional<std::int64_t>(formerOwner),
                                                     std::optional<std::int64_t>()})
        EXPECT_EQ(refusal<RefusedAction>([&] { runTask(floor.clearTip(visitId, actor)); }),
                  QStringLiteral("Only an owner or a manager can remove a tip"));
    activity.setCurrentStaffId(waiter);
    EXPECT_EQ(refusal<RefusedAction>([&] { runTask(floor.clearTip(visitId)); }),
              QStringLiteral("Only an owner or a manager can remove a tip"))
        << "without an actor the signed-in waiter acts";
    EXPECT_EQ(visit(visitId).tip, 1500);
    EXPECT_TRUE(logged("tip_cleared").empty());
    EXPECT_TRUE(announced().empty());
}

TEST_F(BillAdjustmentsTest, TipsAreHeldToTheBill)
{
    // The limit for a tip is the bill after the discount: 20000 less 10% is 18000, so 18000 is
    // accepted below and 18001 is not.
    order("o1", visitId, table, 20000);
    updateVisit(visitId, VisitsCompanion().set<&Visit::discountPercent>(10));
    EXPECT_EQ(phoneRefusal([&] { runTask(floor.setTip(table, 100)); }), "bad_request: Tips are turned off");
    enableTips();

    EXPECT_EQ(phoneRefusal([&] { runTask(floor.setTip(table, 18001)); }), "tip_too_high: That tip is more than the bill");
    EXPECT_EQ(phoneRefusal([&] { runTask(floor.setTip(table, -1)); }), "bad_request: Invalid tip");
    // A later tip replaces the earlier one. Added together, 5000 and 18000 would pass the bill,
    // but the stored tip ends at 18000 with both calls logged.
    runTask(floor.setTip(table, 5000));
    runTask(floor.setTip(table, 18000));
    EXPECT_EQ(visit(visitId).tip, 18000);
    EXPECT_EQ(loggedDetails("tip"), (std::vector<QString>{QStringLiteral("5000"), QStringLiteral("18000")}));
    EXPECT_TRUE(logged("tip")[0].byGuest);
    // The total includes the tip: 18000 for the food and 18000 on top.
    EXPECT_EQ(runTask(floor.tableState(table)).totals.total, 36000);

    // A table without a visit is refused even for a tip of 0.
    EXPECT_EQ(phoneRefusal([&] { runTask(floor.setTip(addTable("8"), 0)); }), "bad_request: Nothing ordered yet");
}

TEST_F(BillAdjustmentsTest, TheLargestTipAndATipThroughAJoinedTable)
{
    enableTips();
    const auto joined = addTable("7b");
    join(joined, table);
    // The bill has to be at least kMaxTip, or the largest tip would be refused as more than the
    // bill and the fixed limit would go untested.
    order("o1", visitId, table, 20'000'000);
    EXPECT_EQ(phoneRefusal([&] { runTask(floor.setTip(joined, FloorService::kMaxTip + 1)); }), "bad_request: Invalid tip");
    announced();
    // The tip lands on the main table's visit, while the event and the log entry name the joined
    // table the guest tipped from.
    runTask(floor.setTip(joined, FloorService::kMaxTip));
    EXPECT_EQ(visit(visitId).tip, FloorService::kMaxTip);
    EXPECT_EQ(announced(), Strings{changed(joined)});
    EXPECT_EQ(logged("tip")[0].table, QStringLiteral("7b"));
}

TEST_F(BillAdjustmentsTest, ARatingSoonAfterANewPartySatDownIsThePreviousPartys)
{
    const auto previous = visitId;
    // The earlier party left half an hour ago, recently enough for its visit to still take a
    // rating.
    closeVisit(previous, now.addSecs(-30 * 60));
    const auto current = openVisit(table);

    struct Case {
        std::int64_t seatedSecsAgo;
        std::int64_t rated;
    };
    // Two minutes after the new party sat down the rating goes to the previous visit, and after
    // twenty minutes to the current one. The exact switch between the two is not pinned here.
    for (const Case& c : {Case{120, previous}, Case{20 * 60, current}}) {
        updateVisit(current, VisitsCompanion().set<&Visit::openedAt>(now.addSecs(-c.seatedSecsAgo)));
        // Both ratings are cleared in every round, so the result of the first round cannot pass
        // for that of the second.
        updateVisit(previous, VisitsCompanion().set<&Visit::rating>(std::nullopt));
        updateVisit(current, VisitsCompanion().set<&Visit::rating>(std::nullopt));
        runTask(floor.setFeedback(table, 4, QString()));
        EXPECT_EQ(visit(c.rated).rating, 4) << c.seatedSecsAgo;
        EXPECT_EQ(visit(c.rated == previous ? current : previous).rating, std::nullopt) << c.seatedSecsAgo;
    }
    EXPECT_EQ(loggedDetails("rating"), (std::vector<QString>{QStringLiteral("4/5"), QStringLiteral("4/5")}));
}

TEST_F(BillAdjustmentsTest, ANamedVisitIsRatedWithinAnHourOfItsCloseAndOnlyFromItsGroup)
{
    const auto joined = addTable("7b");
    join(joined, table);
    // One second inside the hour in which a closed visit can still be rated by id; 3601 below is
    // one second outside it.
    closeVisit(visitId, now.addSecs(-3599));
    runTask(floor.setFeedback(joined, 5, QStringLiteral("Great"), visitId));
    EXPECT_EQ(visit(visitId).rating, 5);
    EXPECT_EQ(visit(visitId).feedback, QStringLiteral("Great"));
    const ActivityEntry entry = onlyEntry("rating");
    EXPECT_EQ(entry.details, QStringLiteral("5/5 · Great"));
    // Unlike a tip, a rating sent from the joined table is logged and announced under the visit's
    // own table.
    EXPECT_EQ(entry.table, QStringLiteral("7"));
    EXPECT_EQ(announced(), Strings{changed(table)});

    closeVisit(visitId, now.addSecs(-3601));
    EXPECT_EQ(phoneRefusal([&] { runTask(floor.setFeedback(table, 3, QString(), visitId)); }), "bad_request: Nothing to rate yet");
    const auto stranger = addTable("9");
    const auto strangersVisit = openVisit(stranger);
    // One visit is open but belongs to a table outside the group, the other id does not exist.
    // Both get the same answer, so a phone cannot tell them apart.
    for (const std::int64_t id : {strangersVisit, strangersVisit + 1})
        EXPECT_EQ(phoneRefusal([&] { runTask(floor.setFeedback(table, 3, QString(), id)); }), "bad_request: Nothing to rate yet");
    EXPECT_EQ(visit(strangersVisit).rating, std::nullopt);
    EXPECT_EQ(phoneRefusal([&] { runTask(floor.setFeedback(addTable("10"), 3, QString())); }), "bad_request: Nothing to rate yet");
}

TEST_F(BillAdjustmentsTest, StarsOutsideTheScaleAndLongComments)
{
    // The nearest values outside the scale of 1 to 5 on either side.
    for (const std::int64_t stars : {0, 6})
        EXPECT_EQ(phoneRefusal([&] { runTask(floor.setFeedback(table, stars, QString())); }), "bad_request: Rating must be 1–5");
    // Spaces are trimmed before the cut to 300 characters. Cutting first would spend two places on
    // the leading spaces and keep 298 letters.
    const QString words = QString(350, u'a');
    runTask(floor.setFeedback(table, 2, QStringLiteral("  ") + words + QStringLiteral("  ")));
    EXPECT_EQ(visit(visitId).feedback, QString(300, u'a'));
    EXPECT_EQ(visit(visitId).rating, 2);
}

} // namespace
} // namespace ostrel
