// Report windows: a period's start, shifts and the period compared with.
#include "host/services/reports/report_period.h"

#include "core/schedule.h"

#include <QTime>

namespace ostrel {
QDateTime windowStart(const QDateTime& bound)
{
    const QDateTime local = bound.toLocalTime();
    const QDate date = local.date();
    if (local != date.startOfDay())
        return bound;
    return QDateTime(date, QTime(kReportDayStartMinute / kMinutesPerHour, kReportDayStartMinute % kMinutesPerHour));
}

ReportRange around(ReportPeriod period, QDate date)
{
    switch (period) {
    case ReportPeriod::day:
        return {date.startOfDay(), date.addDays(1).startOfDay()};
    case ReportPeriod::week: {
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        return {monday.startOfDay(), monday.addDays(kWeekDays).startOfDay()};
    }
    case ReportPeriod::month: {
        const QDate first(date.year(), date.month(), 1);
        return {first.startOfDay(), first.addMonths(1).startOfDay()};
    }
    }
    return {};
}

QDate shift(ReportPeriod period, QDate date, int n)
{
    switch (period) {
    case ReportPeriod::day:
        return date.addDays(n);
    case ReportPeriod::week:
        return date.addDays(qint64{kWeekDays} * n);
    case ReportPeriod::month:
        return date.addMonths(n);
    }
    return date;
}

ReportRange comparedWith(ReportPeriod period, QDate date, const QDateTime& now)
{
    const ReportRange current = around(period, date);
    const ReportRange previous = around(period, shift(period, date, -1));
    const QDateTime currentStart = windowStart(current.start);
    if (now < currentStart || now >= windowStart(current.end))
        return previous;
    // Measured from the business-day starts: from midnight the previous range would end before
    // its own 04:00 start whenever the report is made between midnight and 04:00.
    const QDateTime cut = windowStart(previous.start).addMSecs(currentStart.msecsTo(now));
    if (cut >= windowStart(previous.end))
        return previous;
    return {previous.start, cut};
}

} // namespace ostrel
