// The print service: automatic kitchen and change tickets, and the prints staff ask for.

#include "host/printing/print_service.h"

#include "core/async/lock_chain.h"
#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/printing/bill_tickets.h"
#include "host/printing/kitchen_tickets.h"
#include "host/printing/prepared_tickets.h"
#include "host/printing/ticket_texts.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/error_log.h"
#include "host/services/staff/settings_service.h"

#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QHash>
#include <QPromise>

#include <algorithm>

namespace ostrel {

namespace {

const char* const kNoAnswer = "The printer did not answer. Check that it is switched on and on the same network.";
const char* const kNothingToPrint = "Nothing to print";
const char* const kNoPrinter = "No printer is set up";

// A pending line counts as live, so it is printed along with the accepted ones.
bool isLive(LineStatus status)
{
    return status != LineStatus::rejected && status != LineStatus::cancelled;
}

// A refused or cancelled line counts as 0 whatever quantity it still carries, so 2 pending to 2
// rejected is a change from 2 to 0.
std::int64_t effectiveQty(LineStatus status, std::int64_t qty)
{
    return isLive(status) ? qty : 0;
}

// Dish id -> category id on the current menu.
QHash<std::int64_t, std::int64_t> categoriesOf(const MenuSnapshot& menu)
{
    QHash<std::int64_t, std::int64_t> out;
    for (const MenuItem& item : menu.items)
        out.insert(item.id, item.categoryId);
    return out;
}

bool takes(const PrinterConfig& printer, const QHash<std::int64_t, std::int64_t>& categories, const OrderLine& line)
{
    // A dish that is no longer on the menu has no category here; it is passed on as none, and the
    // printer's own rule decides whether to take it.
    const auto found = categories.constFind(line.itemId);
    return printer.takes(found == categories.cend() ? std::nullopt : std::optional(*found));
}

// Keeps the jobs alive for as long as one of them runs, even past the service.
QCoro::Task<bool> runJob(std::shared_ptr<PrintJobs> jobs, PrinterConfig printer, Ticket ticket,
                         std::optional<QString> alertTable)
{
    auto printing = jobs->print(std::move(printer), std::move(ticket), std::move(alertTable));
    co_return co_await printing;
}

} // namespace

// The listener captures this, so the subscription must be cancelled before the service goes; the
// destructor sees to that.
PrintService::PrintService(SettingsService& settings, MenuService& menu, FloorService& floor, HostEventBus& events,
                           ActivityLog& activity, DrawTicket draw, SendToPrinter send)
    : m_settings(settings),
      m_menu(menu),
      m_floor(floor),
      m_activity(activity),
      m_jobs(std::make_shared<PrintJobs>(events, std::move(draw), std::move(send))),
      m_subscription(events.stream().listen([this](const HostEvent& event) { onEvent(event); }))
{
}

// Stops new work but cannot wait for handlers that are still running; dispose() is the call that
// waits.
PrintService::~PrintService()
{
    stopListening();
}

DrawTicket PrintService::defaultDraw()
{
    // Makes a fresh renderer for every ticket, so drawings share no state.
    return [](const Ticket& ticket, int widthDots) { return TicketRenderer().render(ticket, widthDots); };
}

// Runs a second time when the destructor follows dispose(). Jobs already queued go on printing,
// only without raising alerts.
void PrintService::stopListening()
{
    m_jobs->dispose();
    m_subscription.cancel();
}

QCoro::Task<> PrintService::dispose()
{
    stopListening();
    // Covers the handlers started by onEvent, including the print jobs they await. Prints asked
    // for by staff do not run through m_handling, so their callers have to wait for them.
    auto settling = m_handling.idle();
    co_await settling;
}

// ---- Settings ----

QCoro::Task<PrintSettings> PrintService::readSettings(std::optional<QString> stored)
{
    // The restaurant's default language decides the ticket language handed to parse together with
    // the stored text.
    auto reading = m_settings.restaurant();
    const RestaurantSettings restaurant = co_await reading;
    co_return PrintSettings::parse(stored, defaultTicketLanguage(restaurant.defaultLanguage));
}

// Reads the store on every call and keeps no copy, so each print follows the settings last saved.
QCoro::Task<PrintSettings> PrintService::settings()
{
    auto fetching = m_settings.getValue(QString::fromLatin1(PrintSettings::kKey));
    auto stored = co_await fetching;
    auto reading = readSettings(std::move(stored));
    co_return co_await reading;
}

Stream<PrintSettings> PrintService::watchSettings()
{
    return Stream<PrintSettings>([this](StreamSink<PrintSettings> sink) {
        // Each value is read with an awaited default language; the chain keeps them in order.
        auto order = std::make_shared<LockChain>();
        // The end of the stream goes through the chain too, so it cannot overtake a value that is
        // still being read; an error from the source is passed on at once. The subscription is
        // shared with the cancel function returned below.
        auto values = std::make_shared<Subscription>(m_settings.watchValue(QString::fromLatin1(PrintSettings::kKey)).listen(
            [this, sink, order](const std::optional<QString>& stored) {
                spawn(order->locked([this, sink, stored]() -> QCoro::Task<> {
                    try {
                        auto reading = readSettings(stored);
                        sink.data(co_await reading);
                    } catch (...) {
                        sink.error(std::current_exception());
                    }
                }));
            },
            [sink](std::exception_ptr error) { sink.error(error); },
            [sink, order] { spawn(order->locked([sink]() -> QCoro::Task<> { sink.done(); co_return; })); }));
        return [values] { values->cancel(); };
    });
}

QCoro::Task<> PrintService::saveSettings(PrintSettings settings)
{
    // Stored first and logged after, so a failed save leaves no entry in the activity log.
    auto storing = m_settings.setValue(QString::fromLatin1(PrintSettings::kKey), fromUtf8(dumpJson(settings.toJson())));
    co_await storing;
    QStringList names;
    for (const PrinterConfig& printer : settings.printers)
        names.push_back(printer.name);
    auto logging = m_activity.staff(QStringLiteral("printers_saved"), {.details = names.join(QStringLiteral(", "))});
    co_await logging;
}

// ---- The printed memory ----

std::shared_ptr<PrintService::Printed> PrintService::remembered(const QString& orderId) const
{
    // Null when the order was never printed in this run, was forgotten, or was pushed out by newer
    // orders.
    return m_printed.value(orderId);
}

// Call it only for an order without a record: a second call would replace the record and list the
// id twice.
std::shared_ptr<PrintService::Printed> PrintService::remember(const QString& orderId)
{
    auto record = std::make_shared<Printed>();
    m_printed.insert(orderId, record);
    m_printedOrder.push_back(orderId);
    // Drops the oldest orders above the limit. A step still holding a dropped record can go on
    // using it, since the record is shared.
    while (m_printedOrder.size() > kMaxRemembered) {
        m_printed.remove(m_printedOrder.front());
        m_printedOrder.pop_front();
    }
    return record;
}

// Clears both containers. An id left behind in the queue would be listed twice once the order is
// remembered again, and its older entry would push out the new record too early.
void PrintService::forget(const QString& orderId)
{
    m_printed.remove(orderId);
    m_printedOrder.erase(std::remove(m_printedOrder.begin(), m_printedOrder.end(), orderId), m_printedOrder.end());
}

// ---- Jobs ----

QCoro::Task<bool> PrintService::job(PrinterConfig printer, Ticket ticket, std::optional<QString> alertTable)
{
    // Hands over a share of the jobs object, so the running task does not depend on the service.
    return runJob(m_jobs, std::move(printer), std::move(ticket), std::move(alertTable));
}

QCoro::Task<> PrintService::printRequested(PrinterConfig printer, Ticket ticket)
{
    // No alert table: one attempt and no alert, because the failure goes straight back to the
    // person who asked.
    auto printing = job(std::move(printer), std::move(ticket));
    if (!co_await printing)
        throw RefusedAction(kNoAnswer);
}

// ---- Kitchen and change tickets ----

QCoro::Task<bool> PrintService::printOrderStep(Order order, PrintSettings settings, OrderPrint how)
{
    // Sends the order's live lines to the kitchen printers and notes the result of each in the
    // order's record. The result is true when nothing was left to print or every ticket came out.
    const std::vector<PrinterConfig> kitchen = settings.kitchenPrinters();
    // Without a kitchen printer an automatic print has simply nothing to do; only staff who asked
    // for it are told.
    if (kitchen.empty()) {
        if (how.reprint)
            throw RefusedAction("No kitchen printer is set up");
        co_return true;
    }
    auto record = remembered(order.id);
    const bool existed = record != nullptr;
    if (existed && !how.reprint)
        co_return true;
    // Recorded before the first co_await, so a second automatic print of the same order that
    // arrives during the menu read finds the record and stops.
    if (!existed)
        record = remember(order.id);

    // Past the check above, an existing record means a reprint. If some printer failed before,
    // this run serves those printers only.
    const bool retryFailed = existed && std::any_of(kitchen.begin(), kitchen.end(), [&](const PrinterConfig& p) {
                                 return record->failed.contains(p.id);
                             });
    // Decides the REPRINT heading. A first print has none, nor does a retry of failed printers; a
    // repeat after success has it, and so does an order that was printed before the host
    // restarted.
    const bool mark = (existed && !retryFailed) || how.printedBefore;

    QHash<std::int64_t, std::int64_t> categories;
    try {
        auto fetching = m_menu.snapshot();
        categories = categoriesOf(co_await fetching);
    } catch (...) {
        // Nothing was sent: the order must not count as printed.
        if (!existed)
            forget(order.id);
        throw;
    }
    std::vector<OrderLine> live;
    std::copy_if(order.lines.begin(), order.lines.end(), std::back_inserter(live),
                 [](const OrderLine& line) { return isLive(line.status); });

    // An automatic print names the table for an alert and so gets two attempts; a reprint gets
    // one, and its caller reports the failure.
    const auto alertTable = how.reprint ? std::nullopt : std::optional(order.serveAtLabel());
    std::vector<QCoro::Task<bool>> jobs;
    for (const PrinterConfig& printer : kitchen) {
        // If the kitchen printed and the bar failed, asking again prints at the bar only.
        if (retryFailed && !record->failed.contains(printer.id))
            continue;
        std::vector<OrderLine> lines;
        std::copy_if(live.begin(), live.end(), std::back_inserter(lines),
                     [&](const OrderLine& line) { return takes(printer, categories, line); });
        // A printer that makes none of these dishes gets no ticket, and so never enters the
        // record.
        if (lines.empty())
            continue;
        auto printing = job(printer, kitchenTicket(order, lines, settings.language, printer.name, mark), alertTable);
        // The lambda captures nothing and takes all it needs as parameters. Those are copied into
        // the coroutine's frame, while captures would be gone with the temporary lambda at the
        // first suspension.
        jobs.push_back([](QCoro::Task<bool> printing, std::shared_ptr<Printed> record, QString id) -> QCoro::Task<bool> {
            const bool printed = co_await printing;
            if (printed) {
                record->failed.remove(id);
                record->printed.insert(id);
            } else {
                // An id already in the printed set stays there, so a printer that got an earlier
                // ticket still receives change tickets.
                record->failed.insert(id);
            }
            co_return printed;
        }(std::move(printing), record, printer.id));
    }

    // Nothing was sent, so a record made by this call is dropped and a later request counts as a
    // first print.
    if (jobs.empty()) {
        if (!existed)
            forget(order.id);
        if (!how.reprint)
            co_return true;
        throw RefusedAction(live.empty() ? kNothingToPrint : "None of the printers makes these items");
    }

    // Lets printChanges wait until this batch is settled, since only then does the record tell
    // which printers have a ticket to correct.
    QPromise<void> batch;
    batch.start();
    record->pending = batch.future();
    bool allPrinted = true;
    // The jobs are already running, so different printers work side by side and this loop only
    // collects results. It goes on after a failure, so that every job is settled before the batch
    // is finished.
    for (auto& printing : jobs) {
        if (!co_await printing)
            allPrinted = false;
    }
    batch.finish();
    co_return allPrinted;
}

QCoro::Task<> PrintService::printChanges(Order order, std::vector<LineChange> changes, PrintSettings settings)
{
    const auto record = remembered(order.id);
    if (record && record->pending) {
        // Copied out of the record because a reprint may put a new future there during the wait.
        auto waiting = *record->pending;
        co_await waiting;
    }
    // Drops changes the kitchen would not notice: 2 pending to 2 accepted stays 2, and cancelled
    // to rejected stays 0. Pending to rejected goes from 2 to 0 and is kept.
    std::erase_if(changes, [](const LineChange& c) {
        return effectiveQty(c.fromStatus, c.fromQty) == effectiveQty(c.toStatus, c.toQty);
    });
    if (changes.empty())
        co_return;

    // Tells whether the kitchen can already have this line on paper, as a change ticket makes no
    // sense otherwise. On arrival that holds for every line. On accept it takes a record, a staff
    // order or a line that was past pending. With manual printing only a record counts.
    const auto printedBefore = [&](const LineChange& change) {
        switch (settings.trigger) {
        case KitchenPrintTrigger::onArrival:
            return true;
        case KitchenPrintTrigger::onAccept:
            return record || order.source == u"staff" || change.fromStatus != LineStatus::pending;
        case KitchenPrintTrigger::manual:
            return record != nullptr;
        }
        return false;
    };

    auto fetching = m_menu.snapshot();
    const auto categories = categoriesOf(co_await fetching);
    std::vector<QCoro::Task<bool>> jobs;
    for (const PrinterConfig& printer : settings.kitchenPrinters()) {
        // With a record, only printers that did print the order get the change. Without one, every
        // kitchen printer is considered and the lines alone decide.
        if (record && !record->printed.contains(printer.id))
            continue;
        std::vector<ChangeEntry> entries;
        for (const LineChange& change : changes) {
            if (!printedBefore(change))
                continue;
            // The change holds only ids, states and quantities; the name and options come from the
            // order. A line that is no longer in the order is left out.
            const auto line = std::find_if(order.lines.begin(), order.lines.end(),
                                           [&](const OrderLine& l) { return l.id == change.lineId; });
            if (line == order.lines.end() || !takes(printer, categories, *line))
                continue;
            entries.push_back({effectiveQty(change.fromStatus, change.fromQty), *line,
                               effectiveQty(change.toStatus, change.toQty)});
        }
        if (entries.empty())
            continue;
        // The table label gives a change ticket two attempts and an alert on failure, as nobody is
        // waiting for it.
        jobs.push_back(job(printer,
                           changeTicket(order, entries, settings.language, printer.name, QDateTime::currentDateTime()),
                           order.serveAtLabel()));
    }
    // The results are not needed: a failed job has already logged its error and raised its alert.
    for (auto& printing : jobs)
        co_await printing;
}

// ---- Events ----

void PrintService::onEvent(const HostEvent& event)
{
    // Other kinds of event are ignored. The handlers take their data by value, so they keep a copy
    // of their own after the event is gone.
    if (const auto* placed = std::get_if<OrderPlaced>(&event))
        m_handling.run(handled(onOrderPlaced(*placed->order)));
    else if (const auto* changed = std::get_if<OrderLinesChanged>(&event))
        m_handling.run(handled(onLinesChanged(*changed)));
}

// Ends an event handler's failure in the error log, as no caller is there to receive it. Once the
// service is disposed, errors are dropped silently.
QCoro::Task<> PrintService::handled(QCoro::Task<> handling)
{
    QString failure;
    try {
        co_await handling;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty() && !m_jobs->disposed())
        ErrorLog::report(failure);
}

QCoro::Task<> PrintService::onOrderPlaced(Order order)
{
    auto reading = settings();
    const PrintSettings settings = co_await reading;
    // An order entered by staff needs no accepting, so the accept trigger prints it on arrival as
    // well. The manual trigger prints nothing here.
    const bool prints = settings.trigger == KitchenPrintTrigger::onArrival ||
                        (settings.trigger == KitchenPrintTrigger::onAccept && order.source == u"staff");
    if (!prints)
        co_return;
    auto printing = printOrderStep(std::move(order), settings, {});
    co_await printing;
}

QCoro::Task<> PrintService::onLinesChanged(OrderLinesChanged event)
{
    auto reading = settings();
    const PrintSettings settings = co_await reading;
    // The event brings only the order's id and its changes, so the order is read again and the
    // tickets show it as it is now.
    auto fetching = m_floor.order(event.orderId);
    const std::optional<Order> order = co_await fetching;
    if (!order)
        co_return;
    // True for a line taken on by this change. One going from pending to rejected or cancelled
    // does not count and cannot start a first ticket.
    const auto accepts = [](const LineChange& c) {
        return c.fromStatus == LineStatus::pending && c.toStatus != LineStatus::pending && isLive(c.toStatus);
    };
    // The first accepted line prints the whole order, pending lines included. Once there is a
    // record, later accepts do not print it again.
    if (settings.trigger == KitchenPrintTrigger::onAccept && !remembered(order->id) &&
        std::any_of(event.changes.begin(), event.changes.end(), accepts)) {
        // Without a memory of it, an order whose lines were taken on before this change, or
        // that staff entered, was printed before the host restarted: the kitchen must see that.
        const auto movedNow = [&](const OrderLine& line) {
            return std::any_of(event.changes.begin(), event.changes.end(), [&](const LineChange& c) {
                return c.lineId == line.id && c.fromStatus == LineStatus::pending;
            });
        };
        const bool printedBefore =
            order->source == u"staff" || std::any_of(order->lines.begin(), order->lines.end(), [&](const OrderLine& line) {
                return isLive(line.status) && line.status != LineStatus::pending && !movedNow(line);
            });
        auto printing = printOrderStep(*order, settings, {.printedBefore = printedBefore});
        co_await printing;
    }
    auto changing = printChanges(*order, std::move(event.changes), settings);
    co_await changing;
}

// ---- Prints staff ask for ----

QCoro::Task<> PrintService::printOrder(QString orderId)
{
    auto fetching = m_floor.order(orderId);
    const std::optional<Order> order = co_await fetching;
    if (!order)
        throw RefusedAction(kNothingToPrint);
    auto reading = settings();
    const PrintSettings settings = co_await reading;
    // An order that was never printed gets a plain first ticket here, since the heading depends on
    // the record and not on the request.
    auto printing = printOrderStep(*order, settings, {.reprint = true});
    // One failed printer is enough for this message. Asking again then serves only the printers
    // that failed.
    if (!co_await printing)
        throw RefusedAction(kNoAnswer);
    auto logging = m_activity.staff(QStringLiteral("order_printed"), {.table = order->tableLabel});
    co_await logging;
}

QCoro::Task<> PrintService::printBill(std::int64_t tableId)
{
    auto reading = settings();
    const PrintSettings settings = co_await reading;
    // Checked before the table is read, so a missing printer is reported even when the table has
    // no orders.
    const auto printer = settings.billPrinter();
    if (!printer)
        throw RefusedAction("No printer is set up for bills");
    auto fetching = m_floor.tableState(tableId);
    const TableState state = co_await fetching;
    if (state.orders.empty())
        throw RefusedAction(kNothingToPrint);
    auto restaurantReading = m_settings.restaurant();
    const RestaurantSettings restaurant = co_await restaurantReading;
    // A table without a visit has no guest count, which is passed on as none.
    const BillContent bill{state.visit ? state.visit->guests : std::nullopt, state.orders, state.paid,
                           state.table.label, state.totals};
    // Throws when the printer fails, so the activity log below lists only bills that came out.
    auto printing = printRequested(*printer, billTicket(bill, settings.language, restaurant, QDateTime::currentDateTime()));
    co_await printing;
    auto logging = m_activity.staff(QStringLiteral("bill_printed"), {.table = bill.tableLabel});
    co_await logging;
}

QCoro::Task<> PrintService::printCloseReport(DailyReport report)
{
    auto reading = settings();
    const PrintSettings settings = co_await reading;
    const auto printer = settings.reportPrinter();
    if (!printer)
        throw RefusedAction(kNoPrinter);
    auto restaurantReading = m_settings.restaurant();
    const RestaurantSettings restaurant = co_await restaurantReading;
    auto printing = printRequested(
        *printer, closeReportTicket(settings.language, report, restaurant, QDateTime::currentDateTime()));
    co_await printing;
    // Refers into the report parameter, which lives in the coroutine's frame and so stays valid
    // across the waits.
    const QDate& d = report.date;
    auto logging = m_activity.staff(QStringLiteral("close_report_printed"),
                                    {.details = QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day())});
    co_await logging;
}

// Uses the printer as passed in, not a saved one, so settings can be tried before they are stored.
// The stored settings supply only the ticket language.
QCoro::Task<> PrintService::testPrint(PrinterConfig printer)
{
    auto reading = settings();
    const PrintSettings settings = co_await reading;
    auto printing = printRequested(printer, testTicket(printer, settings.language, QDateTime::currentDateTime()));
    co_await printing;
}

QCoro::Task<> PrintService::printTickets(std::vector<Ticket> tickets)
{
    auto reading = settings();
    const PrintSettings settings = co_await reading;
    const auto printer = settings.reportPrinter();
    if (!printer)
        throw RefusedAction(kNoPrinter);
    // One ticket at a time: the first failure throws and the rest are not sent. Those already
    // printed stay out, and nothing is logged.
    for (Ticket& ticket : tickets) {
        auto printing = printRequested(*printer, std::move(ticket));
        co_await printing;
    }
    // Moving the tickets out leaves the vector's size as it was, so the count is still right.
    auto logging = m_activity.staff(QStringLiteral("cards_printed"), {.details = QString::number(tickets.size())});
    co_await logging;
}

QByteArray PrintService::picture(const Ticket& ticket, int widthDots, int scale) const
{
    // Draws with the same function as the print jobs, so the preview shows the dots the printer
    // would get at this width.
    return m_jobs->draw()(ticket, widthDots).toPng(scale);
}

} // namespace ostrel
