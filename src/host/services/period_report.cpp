/*
 * Adds up orders, payments and visits between two moments into a period report, or into sales per
 * day alone. Both readers lay out the days first, so that a day without sales still appears, then
 * stream the order lines through a callback that skips uncounted ones. The callback must call
 * OrderTime's moveTo before it reads the day or hour.
 */
#include "host/services/period_report.h"

#include "core/schedule.h"
#include "host/services/report_queries.h"

namespace ostrel::reports {
namespace {

// The report day and local hour of an order time. Lines come grouped by order, so the time
// is converted once per order.
class OrderTime {
public:
    void moveTo(std::int64_t seconds)
    {
        if (seconds == m_seconds)
            return;
        m_seconds = seconds;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
        m_day = reportDay(local);
        m_hour = local.time().hour();
    }
    [[nodiscard]] QDate day() const { return m_day; }
    [[nodiscard]] int hour() const { return m_hour; }

private:
    // Empty until the first moveTo, so the first time is converted whatever its value, even 0.
    std::optional<std::int64_t> m_seconds;
    QDate m_day;
    int m_hour = 0;
};

} // namespace

PeriodReport readPeriodReport(Connection& db, const QDateTime& from, const QDateTime& to, const QString& language)
{
    const Window window = windowOf(from, to);
    PeriodReport report;
    report.from = from;
    report.to = to;
    report.orders = ordersCreatedIn(db, window);
    const auto started = visitsStartedIn(db, window);
    const auto closed = visitsClosedIn(db, window);
    report.paidByMethod = paidByMethod(paymentsTaken(db, window));
    report.byDay = daysOf(from, to);

    SalesTally dishes;
    OrderTime time;
    linesOrdered(db, window, language, [&](const OrderedLine& line) {
        if (!line.counted)
            return;
        const std::int64_t amount = line.amount();
        time.moveTo(line.orderedAt);
        report.byDay[time.day()] += amount;
        report.byHour[time.hour()] += amount;
        dishes.add(line.name, line.qty, amount);
        report.sales += amount;
    });

    // Guests come from visits whose first order is in the window, tips and discounts from visits
    // closed in it. A visit that first orders before the end and closes after it therefore adds
    // its guests here and its tip to a later period.
    report.visits = static_cast<std::int64_t>(started.size());
    report.guests = guestsOf(started);
    report.tips = tipsOf(closed);
    report.discounts = discountsOf(db, closed);
    report.dishes = dishes.rows();
    return report;
}

SalesByDay readSalesByDay(Connection& db, const QDateTime& from, const QDateTime& to)
{
    SalesByDay days = daysOf(from, to);
    OrderTime time;
    // Names are not shown here; any language will do.
    linesOrdered(db, windowOf(from, to), QString(), [&](const OrderedLine& line) {
        if (!line.counted)
            return;
        time.moveTo(line.orderedAt);
        days[time.day()] += line.amount();
    });
    return days;
}

} // namespace ostrel::reports
