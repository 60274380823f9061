// The Sales tab's CSV: the loaded day or period in the staff's words, amounts in plain form.
#include "host/ui/reports/report_csv.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/activity_labels.h"
#include "host/ui/kit/labels.h"

namespace ostrel {

namespace {

// Flattens a loaded report into rows of text cells for the CSV export. reportRows picks dayRows or
// periodRows by whether a daily report is present; both start with label-and-figure rows, put the
// money received through addPayments and end with addItems tables, each set off by an empty row.
// Labels are translated through hs, while counts and amounts stay in plain form. Rows differ in
// length, so nothing may assume a fixed column count.
QString count(std::int64_t n)
{
    return QString::number(n);
}

// A missing value gives an empty cell instead of 0.0, which would read as a real measurement.
// QString::number writes a dot as the decimal separator whatever the locale: 12.34 becomes "12.3".
QString oneDecimal(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', 1) : QString();
}

// The label goes in front of the cells passed in, so a row with a count and an amount ends up
// three cells wide.
QStringList row(const char16_t* label, QStringList cells)
{
    cells.prepend(hs(QString::fromUtf16(label)));
    return cells;
}

void addPayments(CsvRows& rows, std::int64_t paid, const MethodTotals& methods, const MoneyFormat& money)
{
    rows.push_back(row(u"Paid", {money.plain(paid)}));
    for (const auto& [method, amount] : methods)
        rows.push_back({paymentMethodLabel(method), money.plain(amount)});
}

void addItems(CsvRows& rows, const char16_t* name, const char16_t* countName, const std::vector<ItemSales>& items,
              const MoneyFormat& money)
{
    // The heading is written even when there are no items, so each table keeps its place in the
    // file.
    rows.push_back({});
    rows.push_back({hs(QString::fromUtf16(name)), hs(QString::fromUtf16(countName)), hs(QStringLiteral("Total"))});
    for (const ItemSales& item : items)
        rows.push_back({item.name, count(item.count), money.plain(item.amount)});
}

} // namespace

// The daily report decides the form here just as in reportRows, so the name matches the contents.
QString reportFileName(const LoadedReport& loaded)
{
    const QString span = loaded.daily ? dateText(loaded.daily->date)
                                      : dateText(loaded.current.from.date()) + u'_' + dateText(reportLastDay(loaded.current));
    return QStringLiteral("menu-report-") + span + QStringLiteral(".csv");
}

// The period's end is exclusive: an end of 2025-03-17 00:00 gives 2025-03-16.
QDate reportLastDay(const PeriodReport& report)
{
    return report.to.date().addDays(-1);
}

CsvRows dayRows(const DailyReport& report, const MoneyFormat& money)
{
    CsvRows rows{row(u"Date", {dateText(report.date)}), row(u"Sales", {money.plain(report.sales)})};
    addPayments(rows, report.paid(), report.paidByMethod, money);
    const auto average = report.averageRating();
    // Where a row has both a count and an amount, the count comes first. The rating row is the
    // exception in kind: the average, then how many ratings it rests on.
    rows.insert(rows.end(), {row(u"Orders", {count(report.orders)}), row(u"Visits", {count(report.visits)}),
                             row(u"Guests", {count(report.guests)}),
                             row(u"Average per visit", {money.plain(report.averagePerVisit())}),
                             row(u"Tips", {money.plain(report.tips)}), row(u"Discounts", {money.plain(report.discounts)}),
                             row(u"Free dishes", {count(report.freeLines), money.plain(report.freeAmount)}),
                             row(u"Cancelled items", {count(report.cancelledLines), money.plain(report.cancelledAmount)}),
                             row(u"Order to served", {oneDecimal(report.minutesToServe)}),
                             row(u"Order to ready", {oneDecimal(report.minutesToReady)}),
                             row(u"Waiter calls answered in", {oneDecimal(report.minutesToAnswer)}),
                             row(u"Guest rating", {oneDecimal(average), count(std::int64_t(report.ratings.size()))})});
    addItems(rows, u"Item", u"Quantity", report.dishes, money);
    addItems(rows, u"Sales by category", u"Quantity", report.categories, money);
    addItems(rows, u"Sales by table", u"Orders", report.tables, money);
    return rows;
}

CsvRows periodRows(const PeriodReport& report, const MoneyFormat& money)
{
    // Both dates are inclusive here, hence reportLastDay and not the raw end.
    CsvRows rows{row(u"Date", {dateText(report.from.date()), dateText(reportLastDay(report))}),
                 row(u"Sales", {money.plain(report.sales)})};
    addPayments(rows, report.paid(), report.paidByMethod, money);
    rows.insert(rows.end(), {row(u"Orders", {count(report.orders)}), row(u"Visits", {count(report.visits)}),
                             row(u"Guests", {count(report.guests)}),
                             row(u"Average per guest", {money.plain(report.averagePerGuest())}),
                             row(u"Tips", {money.plain(report.tips)}), row(u"Discounts", {money.plain(report.discounts)})});
    rows.push_back({});
    // This table has two columns, so it can't go through addItems, which writes three.
    rows.push_back({hs(QStringLiteral("Date")), hs(QStringLiteral("Sales"))});
    for (const auto& [day, sales] : report.byDay)
        rows.push_back({dateText(day), money.plain(sales)});
    addItems(rows, u"Item", u"Quantity", report.dishes, money);
    return rows;
}

CsvRows reportRows(const LoadedReport& loaded, const MoneyFormat& money)
{
    return loaded.daily ? dayRows(*loaded.daily, money) : periodRows(loaded.current, money);
}

} // namespace ostrel
