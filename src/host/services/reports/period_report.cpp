// Reading a period's report and sales by day.
#include "host/services/reports/period_report.h"

#include "core/schedule.h"
#include "host/services/reports/report_queries.h"

namespace ostrel::reports {
namespace {

// The report day and local hour of order times. Both hold for a whole local hour, so the
// clock is read once per hour of orders rather than once per order.
class OrderTime {
public:
    void moveTo(std::int64_t seconds)
    {
        if (seconds >= m_from && seconds < m_to)
            return;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
        const QTime time = local.time();
        m_day = reportDay(local);
        m_hour = time.hour();
        m_from = seconds - time.minute() * kSecondsPerMinute - time.second();
        m_to = m_from + kSecondsPerHour;
        // A change of the clock within the hour (summer time) ends the hour where it is.
        const QDateTime last = QDateTime::fromSecsSinceEpoch(m_to - 1);
        if (last.time().hour() != m_hour || last.date() != local.date())
            m_to = seconds + 1;
    }
    [[nodiscard]] QDate day() const { return m_day; }
    [[nodiscard]] int hour() const { return m_hour; }

private:
    static constexpr std::int64_t kSecondsPerMinute = 60;
    static constexpr std::int64_t kSecondsPerHour = 3600;

    // The seconds, from included to excluded, for which day and hour hold.
    std::int64_t m_from = 0;
    std::int64_t m_to = 0;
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
    const VisitTotals visits = visitTotals(db, window);
    report.visits = visits.visits;
    report.guests = visits.guests;
    report.tips = visits.tips;
    report.discounts = visits.discounts;
    report.paidByMethod = paidByMethod(db, window);
    report.byDay = daysOf(from, to);

    SalesTally dishes;
    OrderTime time;
    linesOrdered(db, window, language, LineFields::sales, [&](const OrderedLine& line) {
        if (!line.counted)
            return;
        const std::int64_t amount = line.amount();
        time.moveTo(line.orderedAt);
        report.byDay[time.day()] += amount;
        report.byHour[time.hour()] += amount;
        dishes.add(line.name, line.qty, amount);
        report.sales += amount;
    });

    report.dishes = dishes.rows();
    return report;
}

SalesByDay readSalesByDay(Connection& db, const QDateTime& from, const QDateTime& to)
{
    SalesByDay days = daysOf(from, to);
    OrderTime time;
    // Names are not shown here; any language will do.
    linesOrdered(db, windowOf(from, to), QString(), LineFields::sales, [&](const OrderedLine& line) {
        if (!line.counted)
            return;
        time.moveTo(line.orderedAt);
        days[time.day()] += line.amount();
    });
    return days;
}

} // namespace ostrel::reports
