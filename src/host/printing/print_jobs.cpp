// Print jobs: one chain per printer, the attempts with their retry gap, and the printer alert.

#include "host/printing/print_jobs.h"

#include "host/printing/esc_pos.h"
#include "host/printing/printer_connection.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/error_log.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace ostrel {

PrintJobs::PrintJobs(HostEventBus& events, DrawTicket draw, SendToPrinter send)
    : m_events(events), m_draw(std::move(draw)), m_send(std::move(send))
{
}

QCoro::Task<bool> PrintJobs::print(PrinterConfig printer, Ticket ticket, std::optional<QString> alertTable)
{
    // An alert table marks a job nobody is waiting for, so it gets a second try; a print that
    // staff asked for fails at once and they can ask again.
    const int attempts = alertTable ? 2 : 1;
    auto running = m_chains[printer.key()].locked(
        [this, printer, ticket = std::move(ticket), attempts] { return attempt(printer, ticket, attempts); });
    const bool printed = co_await running;
    // The flag is read after the wait, so a job that outlives dispose() no longer touches the
    // event bus.
    if (!printed && alertTable && !m_disposed)
        m_events.emit(StaffAlert{AlertKind::printer, *alertTable, printer.name});
    co_return printed;
}

QCoro::Task<bool> PrintJobs::attempt(PrinterConfig printer, Ticket ticket, int attempts)
{
    QByteArray bytes;
    try {
        // Drawn once, before the loop, so both tries send the same bytes. A drawing error ends the
        // job without a retry, as it would only happen again.
        bytes = EscPos::ticket(m_draw(ticket, printer.widthDots()));
    } catch (const std::exception& error) {
        ErrorLog::report(QStringLiteral("Could not draw a ticket: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
    for (int attempt = 1;; ++attempt) {
        QString failure;
        try {
            auto sending = m_send(printer.address, printer.port, bytes, kPrinterTimeout);
            co_await sending;
            co_return true;
        } catch (const std::exception& error) {
            // Only the text is kept here, because C++ does not allow co_await inside a catch block
            // and the gap below has to be awaited.
            failure = QString::fromUtf8(error.what());
        }
        ErrorLog::report(QStringLiteral("%1 (%2:%3) did not print: %4")
                             .arg(printer.name, printer.address, QString::number(printer.port), failure));
        // With two attempts there is one gap, between them; the last failure returns without
        // waiting.
        if (attempt >= attempts)
            co_return false;
        // A coarse timer may fire a little early; the gap is a promise to the printer.
        QTimer gap;
        gap.setTimerType(Qt::PreciseTimer);
        gap.setSingleShot(true);
        gap.start(kRetryGap);
        co_await gap;
    }
}

} // namespace ostrel
