#pragma once

#include "core/money.h"
#include "host/services/reports/report_period.h"
#include "host/services/reports/report_records.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>

#include <functional>
#include <optional>

namespace ostrel {

class ReportService;

// One load of the Sales tab: the shown period, the period it is compared with and, for a day,
// the day's own report.
struct LoadedReport {
    ReportPeriod period = ReportPeriod::day;
    QDate date;
    PeriodReport current;
    PeriodReport comparison;
    std::optional<DailyReport> daily;
};

// Every read runs on the database worker; the loop only waits.
[[nodiscard]] QCoro::Task<LoadedReport> loadReport(ReportService& reports, ReportPeriod period, QDate date, QDateTime now);

// "Mon  2025-03-10", "2025-03-10 – 2025-03-16" or "March 2025".
[[nodiscard]] QString periodTitle(ReportPeriod period, QDate date);
// Whether the period after the date's has started by `now`.
[[nodiscard]] bool canStepForward(ReportPeriod period, QDate date, const QDateTime& now);
// The date a step shows: never after today.
[[nodiscard]] QDate shownDate(QDate date, QDate today);

// A key figure's change against the comparison: "+15% vs the day before" and its trend.
struct ReportChange {
    QString text;
    int trend = 0;
};
[[nodiscard]] ReportChange reportChange(ReportPeriod period, std::int64_t current, std::int64_t comparison,
                                        const std::function<QString(std::int64_t)>& format);

} // namespace ostrel
