#pragma once

#include <QDate>
#include <QDateTime>

namespace ostrel {

// The periods the reports step through and compare, in the order screens offer them.
enum class ReportPeriod { day, week, month };

// A range of moments, `end` excluded.
struct ReportRange {
    QDateTime start;
    QDateTime end;

    friend bool operator==(const ReportRange&, const ReportRange&) = default;
};

// Where a report window starts for a range bound: a bound at exactly local midnight stands for
// the business day of its date and becomes 04:00; any other moment is used as it is.
[[nodiscard]] QDateTime windowStart(const QDateTime& bound);

// The local midnights around the date: the day, its Monday-to-Sunday week or its month.
[[nodiscard]] ReportRange around(ReportPeriod period, QDate date);

// The date moved by n periods; a month step keeps the day, or the month's last day when shorter.
[[nodiscard]] QDate shift(ReportPeriod period, QDate date, int n);

// The previous period, cut to the time elapsed so far while the period of the date is still
// running at `now`. Running and elapsed time follow business days (from 04:00), so between
// midnight and 04:00 the day still being served is the one under way.
[[nodiscard]] ReportRange comparedWith(ReportPeriod period, QDate date,
                                       const QDateTime& now = QDateTime::currentDateTime());

} // namespace ostrel
