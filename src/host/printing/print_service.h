#pragma once

#include "core/async/detached_work.h"
#include "core/async/stream.h"
#include "core/models/orders.h"
#include "host/printing/print_jobs.h"
#include "host/printing/print_settings.h"
#include "host/printing/printer_connection.h"
#include "host/printing/ticket.h"
#include "host/printing/ticket_renderer.h"
#include "host/services/host_events.h"
#include "host/services/reports/report_records.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

class ActivityLog;
class FloorService;
class HostEventBus;
class MenuService;
class SettingsService;

// The host's only way to print. By itself it prints kitchen tickets as orders arrive or are
// accepted, and change tickets as lines of a printed order change; on request it prints
// reprints, pre-bills, the day summary, test tickets and prepared cards. Refusals are
// RefusedAction with the English staff text.
class PrintService {
public:
    // Orders remembered as printed; the oldest is forgotten first.
    static constexpr std::size_t kMaxRemembered = 500;
    static constexpr int kPictureWidthDots = 576;

    PrintService(SettingsService& settings, MenuService& menu, FloorService& floor, HostEventBus& events,
                 ActivityLog& activity, DrawTicket draw = defaultDraw(), SendToPrinter send = sendToPrinter);
    ~PrintService();
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    // The "printing" value; a value that is not a JSON object fails.
    [[nodiscard]] QCoro::Task<PrintSettings> settings();
    [[nodiscard]] Stream<PrintSettings> watchSettings();
    QCoro::Task<> saveSettings(PrintSettings settings);

    // Staff reprint of an order's kitchen tickets: to the printers that failed it, else to all.
    QCoro::Task<> printOrder(QString orderId);
    // The table's pre-bill on the bill printer; no other printer stands in.
    QCoro::Task<> printBill(std::int64_t tableId);
    QCoro::Task<> printCloseReport(DailyReport report);
    QCoro::Task<> testPrint(PrinterConfig printer);
    // One after another on the bill printer, else the first printer; stops at the first failure.
    QCoro::Task<> printTickets(std::vector<Ticket> tickets);
    // The ticket as PNG, as the printer would draw it; nothing is sent.
    [[nodiscard]] QByteArray picture(const Ticket& ticket, int widthDots = kPictureWidthDots, int scale = 1) const;

    // Stops listening and waits for the prints that orders already started; queued jobs still
    // run but raise no alerts.
    QCoro::Task<> dispose();

    [[nodiscard]] static DrawTicket defaultDraw();

private:
    // What the service remembers of an order's kitchen tickets.
    struct Printed {
        QSet<QString> printed;
        QSet<QString> failed;
        // The order's latest kitchen batch; absent until one has started.
        std::optional<QFuture<void>> pending;
    };
    struct OrderPrint {
        // Staff asked: refusals instead of silence, no alert, every printer again.
        bool reprint = false;
        // The order was printed before the memory began, so its ticket carries the mark.
        bool printedBefore = false;
    };

    QCoro::Task<PrintSettings> readSettings(std::optional<QString> stored);
    QCoro::Task<bool> printOrderStep(Order order, PrintSettings settings, OrderPrint how);
    QCoro::Task<> printChanges(Order order, std::vector<LineChange> changes, PrintSettings settings);
    QCoro::Task<bool> job(PrinterConfig printer, Ticket ticket, std::optional<QString> alertTable = std::nullopt);
    // A requested ticket on one printer; refuses when it did not print.
    QCoro::Task<> printRequested(PrinterConfig printer, Ticket ticket);

    void onEvent(const HostEvent& event);
    void stopListening();
    QCoro::Task<> onOrderPlaced(Order order);
    QCoro::Task<> onLinesChanged(OrderLinesChanged event);
    QCoro::Task<> handled(QCoro::Task<> handling);

    std::shared_ptr<Printed> remembered(const QString& orderId) const;
    std::shared_ptr<Printed> remember(const QString& orderId);
    void forget(const QString& orderId);

    SettingsService& m_settings;
    MenuService& m_menu;
    FloorService& m_floor;
    ActivityLog& m_activity;
    std::shared_ptr<PrintJobs> m_jobs;
    QHash<QString, std::shared_ptr<Printed>> m_printed;
    std::deque<QString> m_printedOrder;
    // The handling of orders' events, which must end before the service goes.
    DetachedWork m_handling;
    Subscription m_subscription;
};

} // namespace ostrel
