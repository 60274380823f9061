#pragma once

#include "host/printing/print_service.h"
#include "host/printing/ticket_texts.h"
#include "host/services/floor/floor_fixture.h"

#include "printing_support.h"

#include <QMap>
#include <QSet>

namespace ostrel::test {

// A print service over the floor fixture's services, a kitchen printer for every dish and a
// bar printer for drinks only. Tea is a drink, soup is not.
class PrintFixture : public FloorFixture {
protected:
    std::int64_t table = addTable("5");
    std::int64_t soup = addItem("Soup", 5000);
    std::int64_t tea = addItem("Tea", 2000);
    PrinterConfig kitchen{QStringLiteral("k"), QStringLiteral("Kitchen"), QStringLiteral("10.0.0.1"), 9100, 80, true, {}, false};
    PrinterConfig bar{QStringLiteral("b"), QStringLiteral("Bar"), QStringLiteral("10.0.0.2"), 9100, 58, true, {item(tea).categoryId}, true};

    std::vector<StaffAlert> alerts;
    Subscription alertListening = bus.stream().listen([this](const HostEvent& e) {
        if (const auto* alert = std::get_if<StaffAlert>(&e); alert && alert->kind == AlertKind::printer)
            alerts.push_back(*alert);
    });

    // Every drawn ticket; the fake bitmap's height tells the send which ticket it carries.
    std::vector<Ticket> drawn;
    QSet<QString> down;
    QStringList attempts;
    QMap<QString, std::vector<Ticket>> printed;

    DrawTicket draw = [this](const Ticket& ticket, int widthDots) {
        drawn.push_back(ticket);
        const int height = int(drawn.size());
        return MonoBitmap{widthDots, height, QByteArray(qsizetype(height) * widthDots / 8, '\0')};
    };
    SendToPrinter send = [this](QString address, int port, QByteArray bytes, std::chrono::milliseconds) -> QCoro::Task<> {
        const QString key = address + u':' + QString::number(port);
        attempts.push_back(key);
        if (down.contains(key))
            throw PrinterError("Connection refused");
        printed[key].push_back(drawn.at(decodeEscPos(bytes).height - 1));
        co_return;
    };
    std::unique_ptr<PrintService> service = makeService();

    // A handler still waiting for the database would resume into the next test's time and a
    // service that is gone.
    ~PrintFixture() override
    {
        if (service)
            runTask(service->dispose());
    }

    std::unique_ptr<PrintService> makeService()
    {
        return std::make_unique<PrintService>(settings, menu, floor, bus, activity, draw, send);
    }

    void setUp(KitchenPrintTrigger trigger, std::vector<PrinterConfig> printers)
    {
        runTask(service->saveSettings(PrintSettings{std::move(printers), trigger, QStringLiteral("en")}));
    }
    Order order(const char* id, std::vector<std::pair<std::int64_t, std::int64_t>> lines, OrderSource source = OrderSource::table)
    {
        OrderRequest request{.id = QString::fromUtf8(id)};
        for (const auto& [itemId, qty] : lines)
            request.lines.push_back({.itemId = itemId, .qty = qty});
        return runTask(floor.submitOrder(table, request, {.source = source}));
    }
    // The first lines of each ticket printed on the printer, as text.
    std::vector<QStringList> ticketsOn(const PrinterConfig& printer, int lines = 7)
    {
        std::vector<QStringList> out;
        for (const Ticket& ticket : printed.value(printer.key()))
            out.push_back(describe(ticket).mid(0, lines));
        return out;
    }
    std::size_t printedCount() const
    {
        std::size_t n = 0;
        for (const auto& tickets : printed)
            n += tickets.size();
        return n;
    }
    // Lets event handling run its course when nothing is expected to print.
    static void settle() { runUntil([] { return false; }, std::chrono::milliseconds(300)); }
    bool printedAtLeast(std::size_t n)
    {
        return runUntil([&] { return printedCount() >= n; });
    }
};

} // namespace ostrel::test
