// Test tickets, table QR cards and the Wi-Fi sign.

#include "host/printing/prepared_tickets.h"

#include "core/money.h"
#include "host/printing/ticket_texts.h"

namespace ostrel {

namespace {

// A hint in the ticket language, then in English for guests who read that better.
void addBothLanguages(Ticket& ticket, const QString& language, const QString& english, bool bold = false)
{
    const QString local = ticketText(language, english);
    ticket.lines.push_back(TicketText{local, TicketSize::normal, bold, TicketAlign::center});
    // The English text is also the key of the translation, so equal strings mean that English is
    // the ticket language or that the text came back unchanged. Either way one line is enough. The
    // English copy is never bold.
    if (local != english)
        ticket.lines.push_back(TicketText{english, TicketSize::normal, false, TicketAlign::center});
}

} // namespace

Ticket testTicket(const PrinterConfig& printer, const QString& language, const QDateTime& now)
{
    // The captions are char literals read as UTF-8; each serves as the key that ticketText looks
    // up in the ticket language.
    const auto text = [&](const char* english) { return ticketText(language, QString::fromUtf8(english)); };
    Ticket ticket;
    auto& lines = ticket.lines;
    lines.push_back(centred(text("TEST PRINT"), TicketSize::huge, true));
    lines.push_back(centred(printer.name, TicketSize::large));
    lines.push_back(TicketDivider{true});
    lines.push_back(TicketRow{text("Address"), printer.address + u':' + QString::number(printer.port)});
    lines.push_back(TicketRow{text("Paper"), QString::number(printer.paperMm) + QStringLiteral(" mm")});
    // Each duty is listed only when it is switched on, so a printer with neither shows just its
    // address and paper.
    if (printer.kitchenTickets)
        lines.push_back(TicketText{text("Kitchen and bar tickets")});
    if (printer.bills)
        lines.push_back(TicketText{text("Bills")});
    lines.push_back(TicketDivider{true});
    // Not passed through ticketText: the sample must show all these scripts whatever the ticket
    // language is.
    lines.push_back(TicketText{QStringLiteral("Монгол: Өө Үү Ёё · English · 中文 · 한국어")});
    // Prints the date and a sum with the currency sign through the shared formatters, so their
    // output can be checked on paper as well.
    lines.push_back(TicketRow{ticketDateTime(now), formatMoney(123450, QStringLiteral("₮"), 0, false)});
    lines.push_back(TicketGap{8});
    lines.push_back(centred(text("This printer works."), TicketSize::normal, true));
    lines.push_back(TicketGap{16});
    return ticket;
}

Ticket qrCardTicket(const QString& language, const QString& menuLink, const QString& restaurantName,
                    const QString& tableLabel)
{
    Ticket ticket;
    auto& lines = ticket.lines;
    lines.push_back(centred(restaurantName, TicketSize::large, true));
    // Uses the same text key as the kitchen ticket heading, so both name the table in the same
    // words.
    lines.push_back(centred(ticketText(language, QStringLiteral("TABLE {table}"), {{"table", tableLabel}}),
                            TicketSize::huge, true));
    // Unlike addBothLanguages this goes by the language code, so any language but "en" gets the
    // English line, even if its own heading happens to read the same.
    if (language != u"en")
        lines.push_back(centred(QStringLiteral("TABLE ") + tableLabel, TicketSize::normal, true));
    lines.push_back(TicketDivider{true});
    // Joining the Wi-Fi is step 1 and the menu code step 2; the Wi-Fi sign numbers its steps the
    // same way, so the two must change together.
    addBothLanguages(ticket, language, QStringLiteral("1. Join our Wi-Fi (see the Wi-Fi sign)"));
    lines.push_back(TicketGap{12});
    addBothLanguages(ticket, language, QStringLiteral("2. Open the menu"), true);
    lines.push_back(TicketQr{menuLink});
    // The link also stands below the code as text, so a guest who cannot scan it can type it.
    lines.push_back(centred(menuLink));
    lines.push_back(TicketGap{8});
    addBothLanguages(ticket, language, QStringLiteral("Scan with your phone camera"));
    lines.push_back(TicketGap{16});
    return ticket;
}

std::optional<Ticket> wifiSignTicket(const QString& language, const QString& restaurantName, const GuestWifi& wifi)
{
    // Asked for before anything is built: without QR data there is no sign at all, and the value
    // can be used below without another check.
    const auto qrData = wifi.qrData();
    if (!qrData)
        return std::nullopt;
    Ticket ticket;
    auto& lines = ticket.lines;
    lines.push_back(centred(restaurantName, TicketSize::large, true));
    lines.push_back(centred(QStringLiteral("Wi-Fi"), TicketSize::huge, true));
    lines.push_back(TicketDivider{true});
    addBothLanguages(ticket, language, QStringLiteral("1. Join the Wi-Fi"), true);
    lines.push_back(TicketQr{*qrData});
    lines.push_back(centred(QStringLiteral("Wi-Fi: ") + wifi.name));
    // A network without a password gets no password line, instead of a caption with nothing after
    // it.
    if (!wifi.password.isEmpty())
        lines.push_back(centred(ticketText(language, QStringLiteral("Password: {password}"), {{"password", wifi.password}})));
    lines.push_back(TicketGap{12});
    // Points to the card made by qrCardTicket; this sign carries no menu link of its own.
    addBothLanguages(ticket, language, QStringLiteral("2. Scan the QR code on your table to open the menu"), true);
    lines.push_back(TicketGap{8});
    addBothLanguages(ticket, language, QStringLiteral("Scan with your phone camera"));
    lines.push_back(TicketGap{16});
    return ticket;
}

} // namespace ostrel
