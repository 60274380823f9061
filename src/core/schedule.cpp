#include "core/schedule.h"

#include <QTime>

#include <algorithm>

namespace ostrel {

namespace {

QString zeroPadded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

int minuteOfDay(const QDateTime& local)
{
    return local.time().hour() * kMinutesPerHour + local.time().minute();
}

QString dateKey(const QDateTime& moment)
{
    const QDate day = moment.toLocalTime().date();
    return zeroPadded(day.year(), 4) + u'-' + zeroPadded(day.month(), 2) + u'-' + zeroPadded(day.day(), 2);
}

QDateTime businessDay(const QDateTime& moment, std::optional<int> from, std::optional<int> to)
{
    if (!from || !to || *to >= *from)
        return moment;
    const QDateTime local = moment.toLocalTime();
    if (minuteOfDay(local) >= *to)
        return moment;
    // Stepping back by calendar days (not by 24 hours) keeps the wall-clock time across a
    // daylight-saving change; a time the clocks skipped that day comes out just past the gap,
    // still on the previous date.
    return QDateTime(local.date(), QTime(local.time().hour(), local.time().minute())).addDays(-1);
}

bool inWeeklyWindow(const QDateTime& moment, const std::vector<int>& weekdays, std::optional<int> from,
                    std::optional<int> to)
{
    QDateTime day = moment.toLocalTime();
    if (from && to && *from != *to) {
        const int minute = minuteOfDay(day);
        if (*from < *to) {
            if (minute < *from || minute >= *to)
                return false;
        } else if (minute < *to) {
            day = businessDay(day, from, to);
        } else if (minute < *from) {
            return false;
        }
    }
    return weekdays.empty() || std::find(weekdays.begin(), weekdays.end(), day.date().dayOfWeek()) != weekdays.end();
}

QString clockText(int minute)
{
    return zeroPadded(minute / kMinutesPerHour, 2) + u':' + zeroPadded(minute % kMinutesPerHour, 2);
}

QDate reportDay(const QDateTime& moment)
{
    return businessDay(moment.toLocalTime(), kMinutesPerDay, kReportDayStartMinute).date();
}

} // namespace ostrel
