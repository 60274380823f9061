// The Sales tab's load, its title and the change texts of its key figures.
#include "host/ui/reports/report_load.h"

#include "host/services/reports/report_service.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"
#include "host/ui/reports/report_charts.h"

#include <cmath>

namespace ostrel {

// Gathers the figures for a chosen period and words them for the screen. loadReport reads the
// shown period first, then the one it is compared with, and for a day also the daily report, which
// stays empty for a week or month; other code uses that to tell the cases apart. The remaining
// functions hold no state and work out titles, the limits of stepping and change texts from their
// arguments.
QCoro::Task<LoadedReport> loadReport(ReportService& reports, ReportPeriod period, QDate date, QDateTime now)
{
    LoadedReport loaded{period, date, {}, {}, std::nullopt};
    const ReportRange current = around(period, date);
    const ReportRange comparison = comparedWith(period, date, now);
    auto reading = reports.period(current.start, current.end);
    loaded.current = co_await reading;
    auto comparing = reports.period(comparison.start, comparison.end);
    loaded.comparison = co_await comparing;
    if (period == ReportPeriod::day) {
        auto day = reports.day(date.startOfDay());
        loaded.daily = co_await day;
    }
    co_return loaded;
}

QString periodTitle(ReportPeriod period, QDate date)
{
    const QLatin1StringView format(kDateFormat);
    switch (period) {
    case ReportPeriod::day:
        return weekdayLabel(date.dayOfWeek()) + QStringLiteral("  ") + date.toString(format);
    case ReportPeriod::week: {
        const ReportRange range = around(period, date);
        // The range's end is exclusive, so one day comes off to name the last day covered.
        return range.start.date().toString(format) + QStringLiteral(" – ") + range.end.date().addDays(-1).toString(format);
    }
    case ReportPeriod::month:
        return monthLabel(date);
    }
    return {};
}

bool canStepForward(ReportPeriod period, QDate date, const QDateTime& now)
{
    // Compares the start of the next period, not its end, so a week or month still in progress can
    // be reached.
    return around(period, shift(period, date, 1)).start <= now;
}

QDate shownDate(QDate date, QDate today)
{
    return date > today ? today : date;
}

ReportChange reportChange(ReportPeriod period, std::int64_t current, std::int64_t comparison,
                          const std::function<QString(std::int64_t)>& format)
{
    ReportChange change;
    QString figure;
    if (comparison != 0) {
        // Whole percent of the comparison: 1150 against 1000 gives "+15%". 1004 against 1000
        // rounds to 0, so it shows "0%" without a sign and a flat trend.
        const auto d = std::llround(double(current - comparison) * 100 / double(comparison));
        figure = (d >= 1 ? QStringLiteral("+") : d < 0 ? QStringLiteral("−") : QString()) + QString::number(std::llabs(d)) + u'%';
        change.trend = d > 0 ? 1 : d < 0 ? -1 : 0;
    } else {
        // There is no percentage of zero, so the amount itself is shown in the caller's format.
        figure = current != 0 ? u'+' + format(current) : QStringLiteral("0%");
        change.trend = current > 0 ? 1 : current < 0 ? -1 : 0;
    }
    // Indexed by the period's numeric value, so the order here must follow ReportPeriod: day,
    // week, month.
    static const char16_t* keys[] = {u"{change} vs the day before", u"{change} vs the week before",
                                     u"{change} vs the month before"};
    change.text = hs(QString::fromUtf16(keys[int(period)]), {{"change", figure}});
    return change;
}

} // namespace ostrel
