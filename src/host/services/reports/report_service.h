#pragma once

#include "host/services/reports/report_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>

namespace ostrel {

class AppDatabase;
class SettingsService;

// Day and period reports over business days (04:00 to 04:00) from the stored orders, visits,
// payments and service requests. It only reads.
class ReportService {
public:
    ReportService(AppDatabase& db, SettingsService& settings);

    // The report of the business day of the moment's local date, whatever its time of day.
    [[nodiscard]] QCoro::Task<DailyReport> day(QDateTime moment);
    // From `from` to `to` (excluded); a bound at exactly local midnight means 04:00 of its date.
    [[nodiscard]] QCoro::Task<PeriodReport> period(QDateTime from, QDateTime to);
    // The sales calendar: every date of the range with its business day's sales.
    [[nodiscard]] QCoro::Task<SalesByDay> salesByDay(QDateTime from, QDateTime to);

private:
    AppDatabase& m_db;
    SettingsService& m_settings;
};

} // namespace ostrel
