/*
 * Runs the print service with real drawing and real TCP connections to printers on the local
 * machine. Orders go through the floor service, the print service draws and sends their tickets,
 * and the tests decode the received bytes and compare them with the bitmaps kept at drawing time.
 * The last test leaves the service out and calls the sending function directly.
 */
#include "print_fixture.h"
#include "test_printer.h"

#include "host/printing/printer_connection.h"
#include "host/services/staff/error_log.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;
using test::TestPrinter;

// The print service with its real drawing and real connections, the drawings kept.
class PrinterOnTheNetwork : public test::PrintFixture {
protected:
    TestPrinter kitchenPrinter;
    TestPrinter barPrinter;
    // Filled together with the tickets below, so the same index in both lists means the same
    // drawing.
    std::vector<MonoBitmap> bitmaps;
    std::vector<Ticket> tickets;

    PrinterOnTheNetwork()
    {
        // Replaces the service the base fixture built on its fakes. No send function is passed, so
        // the service falls back on its own.
        service = std::make_unique<PrintService>(settings, menu, floor, bus, activity, [this](const Ticket& t, int width) {
            tickets.push_back(t);
            bitmaps.push_back(TicketRenderer().render(t, width));
            return bitmaps.back();
        });
    }
    // The bar makes a category that holds none of the dishes.
    PrinterConfig barConfig() const { return barPrinter.config("Bar", {999}); }
    void setUpPrinters(KitchenPrintTrigger trigger) { setUp(trigger, {kitchenPrinter.config("Kitchen"), barConfig()}); }
    // Whether the bar got nothing but a test ticket sent behind every job already queued for it.
    bool barGotOnlyATestTicket()
    {
        runTask(service->testPrint(barConfig()));
        // Takes the latest drawing as the test ticket, so no other ticket may be drawn meanwhile.
        const MonoBitmap test = bitmaps.back();
        runUntil([&] { return !barPrinter.tickets.empty(); });
        // An earlier job for the bar would make a second ticket or put another picture first.
        return barPrinter.tickets.size() == 1 && test::decodeEscPos(barPrinter.tickets[0]) == test;
    }
};

TEST_F(PrinterOnTheNetwork, OnArrivalAPhoneOrderPrintsItsKitchenTicketAsDrawn)
{
    setUpPrinters(KitchenPrintTrigger::onArrival);
    order("o1", {{soup, 2}, {tea, 1}});
    ASSERT_TRUE(runUntil([&] { return kitchenPrinter.tickets.size() == 1; }));
    // One drawing for two printers: nothing is drawn for a printer that takes none of the dishes.
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].width, 576);
    EXPECT_EQ(test::decodeEscPos(kitchenPrinter.tickets[0]), bitmaps[0]);
    EXPECT_TRUE(barGotOnlyATestTicket());
}

TEST_F(PrinterOnTheNetwork, OnAcceptNothingUntilTheFirstAcceptThenAVoidAfterAReject)
{
    setUpPrinters(KitchenPrintTrigger::onAccept);
    const Order o = order("o1", {{soup, 2}, {tea, 1}});
    // Staff orders print on arrival, behind anything the phone's order printed.
    order("s1", {{soup, 1}}, OrderSource::staff);
    ASSERT_TRUE(runUntil([&] { return kitchenPrinter.tickets.size() == 1; }));
    // The first ticket drawn is the staff order's, which shows that the phone's order drew nothing
    // before it.
    EXPECT_TRUE(test::describe(tickets[0]).contains(QStringLiteral("text normal regular left: Entered by staff")));

    runTask(floor.setLineStatus(o.lines[0].id, LineStatus::accepted));
    ASSERT_TRUE(runUntil([&] { return kitchenPrinter.tickets.size() == 2; }));
    // The order is on paper by now, so rejecting a line has to tell the kitchen.
    runTask(floor.setLineStatus(o.lines[1].id, LineStatus::rejected));
    ASSERT_TRUE(runUntil([&] { return kitchenPrinter.tickets.size() == 3; }));
    EXPECT_EQ(test::describe(tickets[2]).mid(0, 1), QStringList{"text large bold center: VOID"});
    EXPECT_EQ(test::decodeEscPos(kitchenPrinter.tickets[2]), bitmaps[2]);
    EXPECT_TRUE(barGotOnlyATestTicket());
}

TEST_F(PrinterOnTheNetwork, AClosedPortLogsTwoFailuresTwoSecondsApartThenAlertsStaff)
{
    QTemporaryDir logDir;
    ErrorLog& log = ErrorLog::open(logDir.path());
    // Taken while the server still listens, so it names a port that refuses connections once
    // closed.
    PrinterConfig gone = kitchenPrinter.config("Kitchen");
    kitchenPrinter.server.close();
    setUp(KitchenPrintTrigger::onArrival, {gone});

    order("o1", {{soup, 1}});
    const QRegularExpression failure(QStringLiteral(R"((\S+)  Kitchen \(127\.0\.0\.1:(\d+)\) did not print: (.+))"));
    std::vector<QDateTime> times;
    ASSERT_TRUE(runUntil(
        [&] {
            // Each poll reads the whole log again, so times found earlier would be counted twice.
            times.clear();
            auto lines = failure.globalMatch(log.read());
            while (lines.hasNext())
                times.push_back(QDateTime::fromString(lines.next().captured(1), Qt::ISODateWithMs));
            return times.size() == 2 && !alerts.empty();
        }))
        << log.read().toStdString() << alerts.size();
    const auto gap = times[0].msecsTo(times[1]);
    // The 10 ms below two seconds leave room for rounding in timers and timestamps.
    EXPECT_GE(gap, 1990);
    EXPECT_LT(gap, 3500);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].table, "5");
    EXPECT_EQ(alerts[0].text, "Kitchen");
}

TEST(SendToPrinter, APrinterThatTakesNoDataFailsOnceTheFlushTimesOut)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Declared after the server so that it is destroyed first. The server is the socket's parent
    // and would otherwise delete it before this pointer does.
    std::unique_ptr<QTcpSocket> accepted;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        accepted.reset(server.nextPendingConnection());
        // With room for one byte, the socket stops taking data from the kernel, whose buffers then
        // fill up until the sender stalls.
        accepted->setReadBufferSize(1);
    });
    // More than the kernel's buffers on both ends hold.
    const QByteArray bytes(16 * 1024 * 1024, 'x');
    // Kept in a variable because a closed server reports port 0.
    const int port = server.serverPort();
    EXPECT_THROW(runTask(sendToPrinter(QStringLiteral("127.0.0.1"), port, bytes, std::chrono::milliseconds(500))), PrinterError);
    server.close();
    EXPECT_THROW(runTask(sendToPrinter(QStringLiteral("127.0.0.1"), port, "x")), PrinterError);
}

} // namespace
} // namespace ostrel
