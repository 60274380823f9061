/*
 * Checks how FloorService takes and cancels payments on a visit: the amounts it accepts, who may
 * cancel, and until when. The fixture seats a party at table 7 before a test body runs. The tests
 * then store orders and earlier payments through helpers, call the service, and read back the
 * rows, log entries and change messages. Those helpers neither log nor announce, so what logged()
 * and announced() return comes from the service calls. Reading announced() also empties it, so a
 * later read sees just what happened since.
 */
#include "core/refused_action.h"

#include "host/services/floor/visit_fixture.h"

namespace ostrel {
namespace {

using test::refusal;
using test::runTask;
using Part = FloorService::PaymentPart;
using Parts = std::vector<Part>;

const QString kCash = QStringLiteral("cash");
const QString kCard = QStringLiteral("card");

class PaymentsTest : public test::VisitFixture {
protected:
    // Members are initialised in declaration order, so table has to stay above visitId, which is
    // opened on it.
    std::int64_t table = addTable("7");
    std::int64_t visitId = openVisit(table);

    QString payRefusal(Parts parts, std::optional<std::int64_t> guest = std::nullopt)
    {
        return refusal<RefusedAction>([&] { runTask(floor.addPayments(visitId, parts, guest)); });
    }
    QString voidRefusal(std::int64_t payment, std::optional<std::int64_t> actor, const char* reason = "wrong table")
    {
        return refusal<RefusedAction>([&] { runTask(floor.voidPayment(payment, QString::fromUtf8(reason), actor)); });
    }
};

TEST_F(PaymentsTest, PartsAreTakenUpToWhatIsLeftToPay)
{
    order("o1", visitId, table, 30000);
    addPayment(visitId, 10000);
    // 30000 ordered less 10000 paid leaves 20000, so 20001 is one too many. The next line reaches
    // the same sum with two parts that would each fit alone: the limit applies to their total.
    EXPECT_EQ(payRefusal({{20001, kCash}}), QStringLiteral("The payment is more than what is left to pay"));
    EXPECT_EQ(payRefusal({{15000, kCard}, {5001, kCash}}), QStringLiteral("The payment is more than what is left to pay"));
    // The card part of 15000 would have fitted, but a refused call stores none of its parts.
    EXPECT_EQ(payments(visitId).size(), 1u);

    // 15000 + 5000 is exactly the 20000 left, so paying right up to the limit is accepted.
    runTask(floor.addPayments(visitId, {{15000, kCard}, {5000, kCash}}, std::nullopt, 3));
    const auto rows = payments(visitId);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].method, kCard);
    EXPECT_EQ(rows[1].amount, 15000);
    EXPECT_EQ(rows[1].staffId, 3);
    EXPECT_EQ(rows[1].createdAt, now);
    EXPECT_EQ(rows[2].amount, 5000);
    EXPECT_EQ(loggedDetails("payment"), (std::vector<QString>{QStringLiteral("card 15000"), QStringLiteral("cash 5000")}));
    EXPECT_EQ(logged("payment")[0].table, QStringLiteral("7"));
    // Two parts give two log entries but a single change message for the table.
    EXPECT_EQ(announced(), std::vector<std::string>{changed(table)});
    EXPECT_EQ(payRefusal({{1, kCash}}), QStringLiteral("The payment is more than what is left to pay"));
}

TEST_F(PaymentsTest, InvalidPartsAreRefusedBeforeAnythingIsRead)
{
    // After the empty list come a zero amount, a negative amount behind a valid one, a method in
    // the wrong case, an unknown method and a negative guest number.
    const std::vector<std::pair<Parts, std::optional<std::int64_t>>> cases{
        {{}, std::nullopt},
        {{{0, kCash}}, std::nullopt},
        {{{100, kCash}, {-5, kCard}}, std::nullopt},
        {{{100, QStringLiteral("Cash")}}, std::nullopt},
        {{{100, QStringLiteral("cheque")}}, std::nullopt},
        {{{100, kCash}}, -1},
    };
    for (const auto& [parts, guest] : cases) {
        // No visit 999 was opened, yet the error is invalid_argument and not the RefusedAction for
        // a missing visit, so the arguments are checked first.
        EXPECT_EQ(refusal<std::invalid_argument>([&] { runTask(floor.addPayments(999, parts, guest)); }),
                  QStringLiteral("Invalid payment"));
    }
}

TEST_F(PaymentsTest, ClosedOrMissingVisitsTakeNoPayment)
{
    order("o1", visitId, table, 30000);
    EXPECT_EQ(refusal<RefusedAction>([&] { runTask(floor.addPayments(visitId + 1, {{100, kCash}})); }),
              QStringLiteral("This visit no longer exists"));
    closeVisit(visitId, now);
    // 100 fits easily into the unpaid 30000, so it is the closed visit that causes this refusal.
    EXPECT_EQ(payRefusal({{100, kCash}}), QStringLiteral("This table is already closed"));
    EXPECT_TRUE(payments(visitId).empty());
    EXPECT_TRUE(logged("payment").empty());
}

TEST_F(PaymentsTest, PayingAGuestsWholeShareSettlesTheGuest)
{
    order("o1", visitId, table, 10000, 1);
    order("o2", visitId, table, 12000, 2);
    order("o3", visitId, table, 8000, 2);

    // Guest 2 owes 12000 + 8000 = 20000. These 5000 cover part of that, so settledItems stays
    // empty.
    runTask(floor.addPayments(visitId, {{5000, kCash}}, 2));
    EXPECT_EQ(payments(visitId).back().settledItems, std::nullopt);
    EXPECT_EQ(payments(visitId).back().guestNo, 2);

    runTask(floor.addPayments(visitId, {{10000, kCard}, {5000, kCash}}, 2));
    const auto rows = payments(visitId);
    ASSERT_EQ(rows.size(), 3u);
    // 5000 + 10000 + 5000 completes the 20000. Both rows of the completing call carry the whole
    // share, not their own amount, so summing settledItems over rows would count it twice.
    EXPECT_EQ(rows[1].settledItems, 20000);
    EXPECT_EQ(rows[2].settledItems, 20000);
    const auto shares = runTask(floor.tableState(table)).shares;
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].paid, 20000);
    EXPECT_EQ(shares[0].amount, 10000);
}

TEST_F(PaymentsTest, AGuestWithoutAShareIsRecordedUnsettled)
{
    order("o1", visitId, table, 10000, 1);
    runTask(floor.addPayments(visitId, {{10000, kCash}}, 1));
    EXPECT_EQ(payments(visitId).back().guestNo, 1);
    // The payment covers the full 10000 of the one guest who ordered, yet it is not marked as
    // settling a share.
    EXPECT_EQ(payments(visitId).back().settledItems, std::nullopt);
}

TEST_F(PaymentsTest, OnlyActiveOwnersAndManagersCancel)
{
    order("o1", visitId, table, 30000);
    const auto payment = addPayment(visitId, 10000);
    const QString managersOnly = QStringLiteral("Only an owner or a manager can cancel a payment");
    EXPECT_EQ(voidRefusal(payment, std::nullopt, "  "), QStringLiteral("Enter a reason"));

    const auto inactiveManager = addStaff("manager", false);
    EXPECT_EQ(voidRefusal(payment, inactiveManager), managersOnly);
    const auto waiter = addStaff("waiter", true);
    EXPECT_EQ(voidRefusal(payment, waiter), managersOnly);
    // With no actor given, the service falls back on the current staff member. None is set yet,
    // and an active waiter exists, so the call is refused.
    EXPECT_EQ(voidRefusal(payment, std::nullopt), managersOnly);
    EXPECT_EQ(voidRefusal(payment, 999), managersOnly);
    activity.setCurrentStaffId(waiter);
    EXPECT_EQ(voidRefusal(payment, std::nullopt), managersOnly);
    EXPECT_EQ(payments(visitId)[0].voidedAt, std::nullopt);

    const auto manager = addStaff("manager", true);
    activity.setCurrentStaffId(manager);
    // The manager is now the current staff member and no actor is passed, so voidedBy below proves
    // the fallback. The reason is stored without its outer spaces.
    runTask(floor.voidPayment(payment, QStringLiteral("  wrong table "), std::nullopt));
    const Payment voided = payments(visitId)[0];
    EXPECT_EQ(voided.voidedAt, now);
    EXPECT_EQ(voided.voidReason, QStringLiteral("wrong table"));
    EXPECT_EQ(voided.voidedBy, manager);
    const ActivityEntry entry = onlyEntry("payment_voided");
    EXPECT_EQ(entry.details, QStringLiteral("cash 10000 · wrong table"));
    EXPECT_EQ(entry.staffId, manager);
    EXPECT_EQ(entry.table, QStringLiteral("7"));
    EXPECT_EQ(announced(), std::vector<std::string>{changed(table)});
}

TEST_F(PaymentsTest, WithoutStaffSetUpAnyoneCancelsAndACancelledPaymentCountsNoMore)
{
    order("o1", visitId, table, 30000);
    const auto payment = addPayment(visitId, 30000);
    EXPECT_EQ(payRefusal({{1, kCash}}), QStringLiteral("The payment is more than what is left to pay"));
    // An inactive owner does not count as staff being set up, so a cancellation without an actor
    // goes through.
    addStaff("owner", false);
    runTask(floor.voidPayment(payment, QStringLiteral("twice"), std::nullopt));
    // Drops the message of the first cancellation, so that the check below sees just the second.
    announced();

    // Cancelling twice is not an error: nothing is announced or logged, and the first reason
    // stays.
    runTask(floor.voidPayment(payment, QStringLiteral("again"), std::nullopt));
    EXPECT_TRUE(announced().empty());
    EXPECT_EQ(logged("payment_voided").size(), 1u);
    EXPECT_EQ(payments(visitId)[0].voidReason, QStringLiteral("twice"));

    runTask(floor.addPayments(visitId, {{30000, kCard}}));
    // The service leaves the cancelled payment out, while the payments() helper above still
    // returns its row.
    EXPECT_EQ(runTask(floor.paymentsForVisit(visitId)).size(), 1u);
}

TEST_F(PaymentsTest, AClosedVisitsPaymentsCanBeCancelledForADay)
{
    const auto early = addPayment(visitId, 1000);
    const auto late = addPayment(visitId, 2000);
    closeVisit(visitId, now);
    // Exactly at the end of the window, counted from closing, cancelling still works; one second
    // later it is refused.
    now = now.addSecs(FloorService::kVoidWindowSecs);
    runTask(floor.voidPayment(late, QStringLiteral("refund")));
    now = now.addSecs(1);
    EXPECT_EQ(voidRefusal(early, std::nullopt), QStringLiteral("This payment is too old to cancel"));
    EXPECT_EQ(voidRefusal(late + 1, std::nullopt), QStringLiteral("That payment no longer exists"));
    EXPECT_EQ(payments(visitId)[0].voidedAt, std::nullopt);
}

} // namespace
} // namespace ostrel
