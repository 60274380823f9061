// Pre-bills and the day summary ticket.

#include "host/printing/bill_tickets.h"

#include "host/printing/kitchen_tickets.h"
#include "host/printing/ticket_texts.h"

#include <algorithm>
#include <tuple>

namespace ostrel {

namespace {

// Lays out two tickets, a table's pre-bill and the day summary, as a list of rows, texts, gaps and
// dividers in printing order. Both open with the same heading and take their labels through Rows,
// which appends to the ticket being built. The pre-bill first merges equal order lines with
// groupLines, but its totals arrive finished in BillContent and are not summed from the printed
// rows. The caller gets the finished Ticket back; nothing is sent to a printer here.
const QString kDot = QStringLiteral(" · ");

// Equal bill lines printed as one row.
struct BillLine {
    QString name;
    QString options;
    std::int64_t unitPrice = 0;
    std::optional<QString> deliverTo;
    std::int64_t qty = 0;

    // The quantity stays out because it is what merging adds up. The tuple holds references to
    // these fields, so it must not outlive the line.
    [[nodiscard]] auto key() const { return std::tie(name, options, unitPrice, deliverTo); }
};

// Merges across all orders, keeping the order in which dishes first appear: 2 of a dish in one
// order and 1 in a later one become a single row of 3.
std::vector<BillLine> groupLines(const std::vector<Order>& orders, const QString& language)
{
    std::vector<BillLine> groups;
    for (const Order& order : orders) {
        // Set only when the order goes to another table, so the same dish for two tables stays on
        // two rows.
        const auto deliverTo = order.deliverToTableId ? std::optional(order.serveAtLabel()) : std::nullopt;
        for (const OrderLine& line : order.lines) {
            // Skipped before grouping, so these lines add neither a row nor a quantity.
            if (line.status == LineStatus::rejected || line.status == LineStatus::cancelled)
                continue;
            // A free line counts at price 0, and price is part of the key: one paid and one free
            // portion of a dish print as two rows.
            BillLine next{line.name.of(language), optionNames(line, language), line.freeReason ? 0 : line.unitPrice,
                          deliverTo, line.qty};
            const auto same = std::find_if(groups.begin(), groups.end(), [&](const BillLine& g) { return g.key() == next.key(); });
            if (same == groups.end())
                groups.push_back(std::move(next));
            else
                same->qty += next.qty;
        }
    }
    return groups;
}

// A label in the ticket language and its figure.
class Rows {
public:
    Rows(Ticket& ticket, QString language) : m_ticket(ticket), m_language(std::move(language)) {}

    void add(const char* english, QString figure, bool bold = false, TicketSize size = TicketSize::normal)
    {
        m_ticket.lines.push_back(TicketRow{text(english), std::move(figure), size, bold});
    }
    [[nodiscard]] QString text(const char* english, const TextArgs& args = {}) const
    {
        return ticketText(m_language, QString::fromUtf8(english), args);
    }

private:
    // Held by reference, so the ticket must outlive its Rows.
    Ticket& m_ticket;
    QString m_language;
};

// Other method words print as they are.
QString methodLabel(const QString& method, const Rows& rows)
{
    // The match is exact, so "Cash" with a capital is not translated.
    if (method == u"cash")
        return rows.text("Cash");
    if (method == u"card")
        return rows.text("Card");
    if (method == u"qr")
        return rows.text("QR");
    return method;
}

// The restaurant's name over the ticket's title.
void addHeading(Ticket& ticket, const QString& restaurantName, QString title)
{
    ticket.lines.push_back(centred(restaurantName, TicketSize::large, true));
    ticket.lines.push_back(centred(std::move(title), TicketSize::normal, true));
}

} // namespace

Ticket billTicket(const BillContent& bill, const QString& language, const RestaurantSettings& restaurant,
                  const QDateTime& now)
{
    const MoneyFormat money = restaurant.money();
    Ticket ticket;
    Rows rows(ticket, language);
    // The same vector that `rows` appends to, so direct pushes and rows.add calls print in the
    // order they are made.
    auto& lines = ticket.lines;
    addHeading(ticket, restaurant.name, rows.text("BILL"));
    lines.push_back(TicketGap{8});
    lines.push_back(TicketRow{rows.text("Table {table}", {{"table", bill.tableLabel}}), ticketDateTime(now)});
    // Tests whether a count exists, not its value: a count of 0 still prints.
    if (bill.guests)
        lines.push_back(TicketText{rows.text("Guests: {n}", {{"n", *bill.guests}})});
    lines.push_back(TicketDivider{true});
    for (const BillLine& group : groupLines(bill.orders, language)) {
        // Row amounts are before discount: 3 at 5000 prints 15000, and any discount shows only
        // below the items total.
        lines.push_back(TicketRow{QString::number(group.qty) + kTimes + group.name, money(group.qty * group.unitPrice)});
        if (!group.options.isEmpty())
            lines.push_back(TicketText{QStringLiteral("    ") + group.options});
        if (group.deliverTo)
            lines.push_back(TicketText{QStringLiteral("    → ") + rows.text("Table {table}", {{"table", *group.deliverTo}})});
    }
    lines.push_back(TicketDivider{true});
    rows.add("Items", money(bill.totals.itemsTotal));
    // The discount is held as a positive amount and negated for print, so 500 shows as minus 500.
    // Zero leaves the row out.
    if (bill.totals.discount > 0)
        rows.add("Discount", money(-bill.totals.discount));
    if (bill.totals.tip > 0)
        rows.add("Tip", money(bill.totals.tip));
    lines.push_back(TicketDivider{false});
    rows.add("TOTAL", money(bill.totals.total), true, TicketSize::large);
    if (bill.paid > 0) {
        rows.add("Paid", money(bill.paid));
        // Never below zero: a total of 20000 with 5000 paid leaves 15000, and with 25000 paid it
        // prints 0.
        rows.add("To pay", money(std::max<std::int64_t>(0, bill.totals.total - bill.paid)), true);
    }
    lines.push_back(TicketGap{24});
    lines.push_back(centred(rows.text("Thank you!"), TicketSize::large));
    const QString footer = restaurant.billFooter.trimmed();
    if (!footer.isEmpty()) {
        lines.push_back(TicketGap{8});
        // Blank lines at either end are already trimmed away, but one in the middle still prints
        // as an empty line. Trimming each line also drops a carriage return left by the split.
        for (const QString& line : footer.split(QLatin1Char('\n'))) {
            lines.push_back(centred(line.trimmed()));
            lines.push_back(TicketGap{8});
        }
    }
    lines.push_back(centred(rows.text("Pre-bill. Not a tax receipt.")));
    // Printed in addition to the general notice above, not in its place.
    if (restaurant.currencyCode == u"MNT")
        lines.push_back(centred(rows.text("This is not an e-barimt receipt.")));
    lines.push_back(TicketGap{16});
    return ticket;
}

// Figures come from the report as they are; `now` only fills the printed time, so a later reprint
// still carries the report's own date.
Ticket closeReportTicket(const QString& language, const DailyReport& report, const RestaurantSettings& restaurant,
                         const QDateTime& now)
{
    const MoneyFormat money = restaurant.money();
    Ticket ticket;
    Rows rows(ticket, language);
    auto& lines = ticket.lines;
    addHeading(ticket, restaurant.name, rows.text("DAY SUMMARY"));
    lines.push_back(centred(ticketDate(report.date)));
    lines.push_back(centred(rows.text("Printed {time}", {{"time", ticketDateTime(now)}})));
    lines.push_back(centred(rows.text("For your own records. Not a fiscal report.")));
    lines.push_back(TicketDivider{true});
    rows.add("Sales", money(report.sales), true);
    rows.add("Orders", QString::number(report.orders));
    rows.add("Tables served", QString::number(report.visits));
    rows.add("Guests", QString::number(report.guests));
    rows.add("Average per table", money(report.averagePerVisit()));
    lines.push_back(TicketDivider{true});
    lines.push_back(TicketText{rows.text("PAYMENTS"), TicketSize::normal, true});
    // Methods print in the order the report holds them; with no payments only the heading and the
    // total remain.
    for (const auto& [method, amount] : report.paidByMethod)
        lines.push_back(TicketRow{methodLabel(method, rows), money(amount)});
    rows.add("Paid in total", money(report.paid()), true);
    lines.push_back(TicketDivider{true});
    rows.add("Discounts", money(report.discounts));
    // Count and value share one row, the count first.
    rows.add("Free dishes", QString::number(report.freeLines) + kDot + money(report.freeAmount));
    rows.add("Tips", money(report.tips));
    rows.add("Cancelled dishes", QString::number(report.cancelledLines) + kDot + money(report.cancelledAmount));
    // Without an average the row is left out. An average of 4.33 over 3 ratings prints as "4.3 / 5
    // (3)".
    if (const auto rating = report.averageRating())
        rows.add("Guest rating", QString::number(*rating, 'f', 1) + QStringLiteral(" / 5 (") +
                                     QString::number(report.ratings.size()) + u')');
    if (report.openVisits > 0) {
        lines.push_back(TicketDivider{true});
        lines.push_back(TicketText{rows.text("Tables still open: {n}", {{"n", report.openVisits}}), TicketSize::normal, true});
    }
    lines.push_back(TicketDivider{true});
    lines.push_back(TicketText{rows.text("BEST SELLERS"), TicketSize::normal, true});
    // Takes the first five as they come, with no sorting here, so the report must list its dishes
    // best first. Three dishes give three rows, and none leaves the heading alone.
    const auto best = std::min<std::size_t>(report.dishes.size(), 5);
    for (std::size_t i = 0; i < best; ++i) {
        const ItemSales& dish = report.dishes[i];
        lines.push_back(TicketRow{QString::number(dish.count) + kTimes + dish.name, money(dish.amount)});
    }
    lines.push_back(TicketGap{16});
    return ticket;
}

} // namespace ostrel
