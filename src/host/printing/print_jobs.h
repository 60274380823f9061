#pragma once

#include "core/async/lock_chain.h"
#include "host/printing/mono_bitmap.h"
#include "host/printing/print_settings.h"
#include "host/printing/ticket.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace ostrel {

class HostEventBus;

// Draws a ticket at a width in dots.
using DrawTicket = std::function<MonoBitmap(const Ticket&, int widthDots)>;
// Delivers bytes to a printer's address and port, each step within the time-out.
using SendToPrinter = std::function<QCoro::Task<>(QString address, int port, QByteArray bytes,
                                                  std::chrono::milliseconds timeout)>;

// The print jobs of the host: one chain per printer address and port, so jobs to one printer
// never overlap while different printers print at once. Shared with the jobs themselves, so a
// job queued before the print service is disposed still finishes.
class PrintJobs {
public:
    static constexpr std::chrono::milliseconds kRetryGap{2000};

    PrintJobs(HostEventBus& events, DrawTicket draw, SendToPrinter send);

    // Prints one ticket after the printer's earlier jobs; never fails. With an alert table the
    // ticket is tried twice and a failure raises a printer alert for staff.
    QCoro::Task<bool> print(PrinterConfig printer, Ticket ticket, std::optional<QString> alertTable);

    [[nodiscard]] const DrawTicket& draw() const { return m_draw; }
    [[nodiscard]] bool disposed() const { return m_disposed; }
    // Later failures raise no alerts.
    void dispose() { m_disposed = true; }

private:
    QCoro::Task<bool> attempt(PrinterConfig printer, Ticket ticket, int attempts);

    HostEventBus& m_events;
    DrawTicket m_draw;
    SendToPrinter m_send;
    bool m_disposed = false;
    // By printer key; entries are never removed.
    std::map<QString, LockChain> m_chains;
};

} // namespace ostrel
