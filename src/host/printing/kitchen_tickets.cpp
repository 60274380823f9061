// Kitchen tickets and change tickets for the kitchen and bar printers.

#include "host/printing/kitchen_tickets.h"

#include "core/text.h"
#include "host/printing/ticket_texts.h"

#include <QStringList>

#include <algorithm>

namespace ostrel {

namespace {

// Characters of the order's id that the footer shows: an id starting "3f9a1c7e-52" prints as
// "#3f9a1c7e".
constexpr qsizetype kShortIdLength = 8;
// The spaces belong to the constant, so changeTicket can join two bare numbers with it and get "3
// → 1".
const QString kArrow = QStringLiteral(" → ");
const QString kIndent = QStringLiteral("    ");

QString shortOrderId(const Order& order)
{
    return u'#' + firstChars(order.id, kShortIdLength);
}

// The heading lines both tickets share: the table in huge letters, then the printer and time.
void addTableHeading(Ticket& ticket, const Order& order, const QString& language, const QString& printerName,
                     const QDateTime& time)
{
    // The heading names the table the food goes to, which for a gift is not the table that
    // ordered; kitchenTicket names the ordering table on a line of its own.
    ticket.lines.push_back(TicketText{ticketText(language, QStringLiteral("TABLE {table}"), {{"table", order.serveAtLabel()}}),
                                      TicketSize::huge, true, TicketAlign::center});
    // The caller picks the time: a kitchen ticket passes the order's creation time, a change
    // ticket the moment it is made.
    ticket.lines.push_back(TicketRow{printerName, ticketClock(time), TicketSize::normal, false});
}

void addOptions(Ticket& ticket, const OrderLine& line, const QString& language)
{
    // A line without options adds nothing, so no bare indent is printed.
    if (!line.modifiers.empty())
        ticket.lines.push_back(TicketText{kIndent + optionNames(line, language)});
}

void addFooter(Ticket& ticket, const Order& order)
{
    ticket.lines.push_back(TicketDivider{false});
    ticket.lines.push_back(TicketText{shortOrderId(order), TicketSize::normal, false, TicketAlign::right});
    ticket.lines.push_back(TicketGap{16});
}

} // namespace

QString optionNames(const OrderLine& line, const QString& language)
{
    // Names keep the order in which the line holds its options; a line without options gives an
    // empty string.
    QStringList names;
    for (const SelectedModifier& option : line.modifiers)
        names.push_back(option.name.of(language));
    return names.join(QStringLiteral(", "));
}

// Prints the lines exactly as given, without filtering by status or printer: the caller must
// already have dropped refused lines and dishes that other printers make.
Ticket kitchenTicket(const Order& order, const std::vector<OrderLine>& lines, const QString& language,
                     const QString& printerName, bool reprint)
{
    Ticket ticket;
    if (reprint)
        ticket.lines.push_back(TicketText{ticketText(language, QStringLiteral("REPRINT")), TicketSize::normal, true,
                                          TicketAlign::center});
    // The creation time, not the current one, so a reprint carries the same time as the first
    // ticket.
    addTableHeading(ticket, order, language, printerName, order.createdAt);
    if (order.deliverToTableId)
        ticket.lines.push_back(TicketText{
            ticketText(language, QStringLiteral("Gift from table {table}"), {{"table", order.tableLabel}}),
            TicketSize::normal, true});
    if (order.source == u"staff")
        ticket.lines.push_back(TicketText{ticketText(language, QStringLiteral("Entered by staff"))});
    ticket.lines.push_back(TicketDivider{true});
    for (const OrderLine& line : lines) {
        ticket.lines.push_back(
            TicketText{QString::number(line.qty) + kTimes + line.name.of(language), TicketSize::large, true});
        addOptions(ticket, line, language);
        if (!line.note.isEmpty())
            ticket.lines.push_back(TicketText{kIndent + u'“' + line.note + u'”', TicketSize::normal, true});
    }
    if (!order.note.isEmpty()) {
        ticket.lines.push_back(TicketDivider{true});
        ticket.lines.push_back(
            TicketText{ticketText(language, QStringLiteral("Note: {note}"), {{"note", order.note}}), TicketSize::normal, true});
    }
    addFooter(ticket, order);
    return ticket;
}

Ticket changeTicket(const Order& order, const std::vector<ChangeEntry>& entries, const QString& language,
                    const QString& printerName, const QDateTime& now)
{
    const QString voidText = ticketText(language, QStringLiteral("VOID"));
    // all_of is true for an empty list too, so no entries would give a "VOID" heading; the print
    // service skips a printer that has no entries.
    const bool allVoid = std::all_of(entries.begin(), entries.end(), [](const ChangeEntry& e) { return e.to == 0; });
    Ticket ticket;
    // One void among other changes does not void the ticket: 3 to 1 on one line and 2 to 0 on
    // another is headed "CHANGED", and only the second line is marked as void.
    ticket.lines.push_back(TicketText{allVoid ? voidText : ticketText(language, QStringLiteral("CHANGED")),
                                      TicketSize::large, true, TicketAlign::center});
    addTableHeading(ticket, order, language, printerName, now);
    ticket.lines.push_back(TicketDivider{true});
    for (const ChangeEntry& entry : entries) {
        const QString name = kTimes + entry.line.name.of(language);
        // Going from 3 to 1 prints "3 → 1" before the name, while 2 to 0 prints the void word, a
        // colon and the 2 that are no longer wanted. A line coming back from 0 takes the first
        // form, as "0 → 2".
        const QString text = entry.to != 0
                                 ? QString::number(entry.from) + kArrow + QString::number(entry.to) + name
                                 : voidText + QStringLiteral(": ") + QString::number(entry.from) + name;
        ticket.lines.push_back(TicketText{text, TicketSize::large, true});
        addOptions(ticket, entry.line, language);
    }
    addFooter(ticket, order);
    return ticket;
}

} // namespace ostrel
