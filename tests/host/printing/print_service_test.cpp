/*
 * Drives the print service through the floor, menu and settings services and checks what reaches
 * the fake printers: which orders print and where, which tickets are marked as reprints, and what
 * follows a failure. Printing set off by events runs in the background, so those tests wait for a
 * number of tickets or an alert. Calls made on the service itself are run to their end and checked
 * at once. Where nothing should print, the test lets events settle first and then compares counts.
 */
#include "print_fixture.h"

#include "core/refused_action.h"

namespace ostrel {
namespace {

using test::describe;
using test::refusal;
using test::runTask;

// Builds the top of an order ticket as expected: the optional reprint mark, three lines of
// heading, then the given dishes. Table 5 and 19:30 are fixed, so it suits only orders from the
// fixture's table that print with that time.
QStringList kitchenHead(const char* printer, QStringList lines, bool reprint = false)
{
    QStringList out;
    if (reprint)
        out << "text normal bold center: REPRINT";
    out << "text huge bold center: TABLE 5" << QStringLiteral("row normal regular: %1 | 19:30").arg(QString::fromUtf8(printer))
        << "divider dashed";
    return out + lines;
}

class PrintServiceTest : public test::PrintFixture {};

TEST_F(PrintServiceTest, OnArrivalEveryOrderPrintsAndChangesFollowOnThePrintersThatTakeTheLine)
{
    setUp(KitchenPrintTrigger::onArrival, {kitchen, bar});
    const Order o = order("o1", {{soup, 1}, {tea, 2}});
    // The kitchen has no category filter and takes both dishes, the bar takes the tea: two
    // tickets.
    ASSERT_TRUE(printedAtLeast(2));
    EXPECT_EQ(ticketsOn(kitchen, 5),
              std::vector{kitchenHead("Kitchen", {"text large bold left: 1 × Soup", "text large bold left: 2 × Tea"})});
    EXPECT_EQ(ticketsOn(bar, 4), std::vector{kitchenHead("Bar", {"text large bold left: 2 × Tea"})});

    runTask(floor.setLineQty(o.lines[1].id, 3));
    // Both printers had the tea, so one change makes two more tickets.
    ASSERT_TRUE(printedAtLeast(4));
    EXPECT_EQ(ticketsOn(bar).back().mid(0, 1), QStringList{"text large bold center: CHANGED"});
    EXPECT_EQ(ticketsOn(bar).back().at(4), "text large bold left: 2 → 3 × Tea");
    runTask(floor.setLineQty(o.lines[0].id, 0));
    ASSERT_TRUE(printedAtLeast(5));
    EXPECT_EQ(ticketsOn(kitchen).back().at(4), "text large bold left: VOID: 1 × Soup");
    // The fifth ticket ends the wait above, so a stray sixth for the bar needs time to show up.
    settle();
    EXPECT_EQ(ticketsOn(bar).size(), 2u) << "the bar never made soup";

    // Without the menu item the tea's category is unknown, and only a printer without a filter
    // still matches it.
    runTask(menu.deleteItem(tea));
    runTask(floor.setLineQty(o.lines[1].id, 4));
    ASSERT_TRUE(printedAtLeast(6));
    settle();
    EXPECT_EQ(ticketsOn(kitchen).back().at(4), "text large bold left: 3 → 4 × Tea");
    EXPECT_EQ(ticketsOn(bar).size(), 2u) << "a dish gone from the menu has no category";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(PrintServiceTest, OnAcceptTheFirstAcceptPrintsEveryLiveLine)
{
    setUp(KitchenPrintTrigger::onAccept, {kitchen});
    const Order o = order("o1", {{soup, 1}, {tea, 2}});
    // A second order that never gets printed, to show that changes to it stay silent.
    const Order unprinted = order("o2", {{soup, 4}});
    settle();
    EXPECT_EQ(printedCount(), 0u);

    // The kitchen never saw this order, so no void may print. One would come before the ticket
    // checked below.
    runTask(floor.setLineStatus(unprinted.lines[0].id, LineStatus::rejected));
    runTask(floor.setLineStatus(o.lines[0].id, LineStatus::accepted));
    ASSERT_TRUE(printedAtLeast(1));
    // Only the soup was accepted, yet the tea prints too: the first accept releases the whole
    // order.
    EXPECT_EQ(ticketsOn(kitchen, 5),
              std::vector{kitchenHead("Kitchen", {"text large bold left: 1 × Soup", "text large bold left: 2 × Tea"})});

    runTask(floor.setLineStatus(o.lines[1].id, LineStatus::accepted));
    settle();
    EXPECT_EQ(printedCount(), 1u) << "accepting more lines changes no quantity";
    // The tea is on the kitchen's ticket, so rejecting it prints a void with the quantity of 2.
    runTask(floor.setLineStatus(o.lines[1].id, LineStatus::rejected));
    ASSERT_TRUE(printedAtLeast(2));
    EXPECT_EQ(ticketsOn(kitchen).back().mid(0, 1), QStringList{"text large bold center: VOID"});
    EXPECT_EQ(ticketsOn(kitchen).back().at(4), "text large bold left: VOID: 2 × Tea");

    order("s1", {{soup, 1}}, OrderSource::staff);
    ASSERT_TRUE(printedAtLeast(3)) << "staff orders print on arrival";
    EXPECT_EQ(describe(printed.value(kitchen.key()).back()).at(2), "text normal regular left: Entered by staff");
}

TEST_F(PrintServiceTest, AfterARestartAnOrderAlreadyTakenOnPrintsMarkedAsAReprint)
{
    setUp(KitchenPrintTrigger::onAccept, {kitchen});
    const Order o = order("o1", {{soup, 1}, {tea, 1}});
    const Order fresh = order("o2", {{soup, 2}});
    runTask(floor.setLineStatus(o.lines[0].id, LineStatus::accepted));
    ASSERT_TRUE(printedAtLeast(1));

    // Ends the old service's work first, because the assignment below builds the new service
    // before it destroys the old one.
    runTask(service->dispose());
    service = makeService();
    // This order had an accepted line before the restart. The new service has not printed it
    // itself, but takes that line as a sign that the kitchen may have it.
    runTask(floor.setLineStatus(o.lines[1].id, LineStatus::accepted));
    runTask(floor.setLineStatus(fresh.lines[0].id, LineStatus::accepted));
    ASSERT_TRUE(printedAtLeast(3));
    // Six lines hold the longest case: the reprint mark, three lines of heading and two dishes.
    const auto tickets = ticketsOn(kitchen, 6);
    // Skips the ticket from before the restart, which has the same soup line but no mark.
    // Searching by dish leaves open which of the two later tickets came first.
    const auto find = [&](const char* line) {
        return *std::find_if(tickets.begin() + 1, tickets.end(), [&](const QStringList& t) { return t.contains(QString::fromUtf8(line)); });
    };
    EXPECT_EQ(find("text large bold left: 1 × Soup").at(0), "text normal bold center: REPRINT")
        << "the kitchen must not cook it twice";
    EXPECT_EQ(find("text large bold left: 2 × Soup").at(0), "text huge bold center: TABLE 5")
        << "never taken on before: a first ticket";
}

TEST_F(PrintServiceTest, ManualPrintsNothingUntilStaffPrintTheOrder)
{
    setUp(KitchenPrintTrigger::manual, {kitchen, bar});
    const Order o = order("o1", {{soup, 1}});
    // Nothing is on paper yet, so this prints no change; the first ticket below simply shows 2.
    runTask(floor.setLineQty(o.lines[0].id, 2));
    settle();
    EXPECT_EQ(printedCount(), 0u);

    runTask(service->printOrder(o.id));
    EXPECT_EQ(ticketsOn(kitchen, 4), std::vector{kitchenHead("Kitchen", {"text large bold left: 2 × Soup"})})
        << "the first print of an order is not marked";
    EXPECT_EQ(logged("order_printed").size(), 1u);
    // Once an order has been printed, its changes print by themselves even in manual mode.
    runTask(floor.setLineQty(o.lines[0].id, 3));
    ASSERT_TRUE(printedAtLeast(2));
    EXPECT_EQ(ticketsOn(kitchen).back().at(4), "text large bold left: 2 → 3 × Soup");
}

TEST_F(PrintServiceTest, AFailedPrinterIsTriedTwiceThenAlertsAndAReprintGoesOnlyThere)
{
    setUp(KitchenPrintTrigger::onArrival, {kitchen, bar});
    down.insert(kitchen.key());
    const Order o = order("o1", {{soup, 1}, {tea, 1}});
    // The alert comes after the second failed try, so both attempts can be counted by then.
    ASSERT_TRUE(test::runUntil([&] { return !alerts.empty(); }));
    EXPECT_EQ(attempts.count(kitchen.key()), 2);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].table, "5");
    EXPECT_EQ(alerts[0].text, "Kitchen");
    EXPECT_EQ(ticketsOn(bar).size(), 1u);

    down.clear();
    // The kitchen never got its ticket, so this is its first one and carries no mark.
    runTask(service->printOrder(o.id));
    EXPECT_EQ(ticketsOn(kitchen, 1), std::vector{QStringList{"text huge bold center: TABLE 5"}});
    EXPECT_EQ(ticketsOn(bar).size(), 1u) << "the bar printed it already";
    // Now both printers have the order, so both get it again, marked.
    runTask(service->printOrder(o.id));
    EXPECT_EQ(ticketsOn(kitchen, 1).back(), QStringList{"text normal bold center: REPRINT"});
    EXPECT_EQ(ticketsOn(bar, 1).back(), QStringList{"text normal bold center: REPRINT"});

    down.insert(bar.key());
    // The kitchen still answers, but one printer failing is enough to refuse the request.
    EXPECT_EQ(refusal<RefusedAction>([&] { runTask(service->printOrder(o.id)); }),
              "The printer did not answer. Check that it is switched on and on the same network.");
    // One try on arrival, one for the reprint and one for the refused request make three.
    EXPECT_EQ(attempts.count(bar.key()), 3) << "a requested ticket is tried once";
    EXPECT_EQ(alerts.size(), 1u) << "and raises no alert";
}

TEST_F(PrintServiceTest, DisposeWaitsForAKitchenTicketStillBeingTried)
{
    setUp(KitchenPrintTrigger::onArrival, {kitchen});
    down.insert(kitchen.key());
    order("o1", {{soup, 1}});
    // Waits for the first failed try, so that dispose is called with the second still to come.
    ASSERT_TRUE(test::runUntil([&] { return attempts.count(kitchen.key()) == 1; }));
    runTask(service->dispose());
    EXPECT_EQ(attempts.count(kitchen.key()), 2) << "the second try ends before the service goes";
    EXPECT_TRUE(alerts.empty()) << "a disposed service raises no alert";
    // Already disposed; without a service the fixture's destructor has nothing left to dispose.
    service.reset();
}

TEST_F(PrintServiceTest, StaffReprintRefusals)
{
    const Order o = order("o1", {{soup, 1}});
    const auto refused = [&](const QString& id) { return refusal<RefusedAction>([&] { runTask(service->printOrder(id)); }); };
    // The order exists, so the missing printer alone causes this refusal.
    EXPECT_EQ(refused(o.id), "No kitchen printer is set up");
    setUp(KitchenPrintTrigger::manual, {kitchen, bar});
    EXPECT_EQ(refused(QStringLiteral("nope")), "Nothing to print");
    // The bar takes drinks only and the order holds just soup, so no printer matches.
    setUp(KitchenPrintTrigger::manual, {bar});
    EXPECT_EQ(refused(o.id), "None of the printers makes these items");
    runTask(floor.setLineStatus(o.lines[0].id, LineStatus::cancelled));
    // The bar still does not match, yet the answer differs: an order without live lines is refused
    // before printers are matched.
    EXPECT_EQ(refused(o.id), "Nothing to print");
    EXPECT_EQ(printedCount(), 0u);
}

TEST_F(PrintServiceTest, BillsGoOnlyToTheBillPrinter)
{
    setUp(KitchenPrintTrigger::manual, {kitchen});
    const auto refused = [&] { return refusal<RefusedAction>([&] { runTask(service->printBill(table)); }); };
    EXPECT_EQ(refused(), "No printer is set up for bills");
    setUp(KitchenPrintTrigger::manual, {kitchen, bar});
    EXPECT_EQ(refused(), "Nothing to print");
    order("o1", {{soup, 2}});
    runTask(service->printBill(table));
    ASSERT_EQ(ticketsOn(bar).size(), 1u);
    // Two soups at 5,000 each give 10,000.
    EXPECT_TRUE(ticketsOn(bar, 20)[0].contains("row normal regular: 2 × Soup | 10,000₮"));
    EXPECT_EQ(logged("bill_printed").at(0).table, "5");
}

TEST_F(PrintServiceTest, SummaryAndCardsGoToTheBillPrinterElseTheFirst)
{
    const auto summary = [&] { runTask(service->printCloseReport(DailyReport{.date = QDate(2024, 3, 7)})); };
    EXPECT_EQ(refusal<RefusedAction>(summary), "No printer is set up");
    PrinterConfig other = kitchen;
    other.id = QStringLiteral("k2");
    other.port = 9101;
    // Neither printer is set up for bills, so the first in the list gets the summary.
    setUp(KitchenPrintTrigger::manual, {other, kitchen});
    summary();
    EXPECT_EQ(ticketsOn(other).size(), 1u);
    // Month and day are logged without leading zeros.
    EXPECT_EQ(logged("close_report_printed").at(0).details, "2024-3-7");

    const Ticket card{{TicketText{QStringLiteral("card")}}};
    // The bar comes second but prints bills, so it goes before the kitchen.
    setUp(KitchenPrintTrigger::manual, {kitchen, bar});
    runTask(service->printTickets({card, card}));
    EXPECT_EQ(ticketsOn(bar).size(), 2u);
    EXPECT_EQ(logged("cards_printed").at(0).details, "2");

    bar.port = 9200;
    setUp(KitchenPrintTrigger::manual, {bar});
    down.insert(bar.key());
    attempts.clear();
    EXPECT_FALSE(refusal<RefusedAction>([&] { runTask(service->printTickets({card, card, card})); }).isEmpty());
    EXPECT_EQ(attempts.size(), 1) << "nothing after the first failure";
    // Still the entry from the two cards above: a batch that fails is not logged.
    EXPECT_EQ(logged("cards_printed").size(), 1u);
}

TEST_F(PrintServiceTest, TestTicketsPrintOnTheGivenPrinterAtItsPaperWidth)
{
    PrinterConfig unsaved = bar;
    unsaved.port = 9300;
    // No printer is saved, so the address can only come from the config passed in.
    setUp(KitchenPrintTrigger::manual, {});
    runTask(service->testPrint(unsaved));
    ASSERT_EQ(ticketsOn(unsaved).size(), 1u);
    EXPECT_EQ(ticketsOn(unsaved)[0][0], "text huge bold center: TEST PRINT");
    EXPECT_EQ(ticketsOn(unsaved)[0][3], "row normal regular: Address | 10.0.0.2:9300");
}

TEST_F(PrintServiceTest, SavedSettingsAreLoggedAndWatched)
{
    // Declared before the subscription, so that they outlive the callbacks that write to them.
    std::vector<PrintSettings> seen;
    int failures = 0;
    const Subscription watching = service->watchSettings().listen([&](const PrintSettings& s) { seen.push_back(s); },
                                                                  [&](std::exception_ptr) { ++failures; });
    // The current settings arrive on listening, before anything has been saved.
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0].language, "mn") << "the restaurant's language";
    setUp(KitchenPrintTrigger::onArrival, {kitchen, bar});
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1].printers.size(), 2u);
    EXPECT_EQ(logged("printers_saved").at(0).details, "Kitchen, Bar");
    // Valid JSON but not in the form of print settings. Both a direct read and the running watch
    // have to report it.
    runTask(settings.setValue(QStringLiteral("printing"), QStringLiteral("[]")));
    EXPECT_THROW(runTask(service->settings()), JsonFormatError);
    EXPECT_TRUE(test::runUntil([&] { return failures == 1; }));
}

TEST_F(PrintServiceTest, TheOldestOf501RememberedOrdersCountsAsNeverPrinted)
{
    setUp(KitchenPrintTrigger::onArrival, {kitchen});
    // Puts the event straight on the bus without storing an order, which keeps 501 orders cheap
    // and lets the same id be placed again.
    const auto placed = [&](int n) {
        auto o = std::make_shared<Order>(Order{.id = QString::number(n), .tableLabel = QStringLiteral("5")});
        o->lines.push_back(OrderLine{.id = n, .itemId = soup, .qty = 1});
        bus.emit(OrderPlaced{o});
    };
    // One at a time, so the orders are remembered in this order.
    for (int n = 1; n <= 501; ++n) {
        placed(n);
        ASSERT_TRUE(printedAtLeast(n));
    }
    // Order 2 is still remembered and prints nothing. Order 1 was dropped when order 501 came in,
    // so it prints again as ticket 502.
    placed(2);
    placed(1);
    ASSERT_TRUE(printedAtLeast(502));
    settle();
    // A count of 503 would mean that order 2 had been forgotten as well.
    EXPECT_EQ(printedCount(), 502u);
    EXPECT_EQ(describe(printed.value(kitchen.key()).back()).last(2).first(), "text normal regular right: #1");
}

} // namespace
} // namespace ostrel
