// ReportService: day and period reports and sales by day.
#include "host/services/reports/report_service.h"

#include "host/db/database.h"
#include "host/services/reports/day_report.h"
#include "host/services/reports/period_report.h"
#include "host/services/staff/settings_service.h"

namespace ostrel {

ReportService::ReportService(AppDatabase& db, SettingsService& settings) : m_db(db), m_settings(settings) {}

QCoro::Task<DailyReport> ReportService::day(QDateTime moment)
{
    // Only the local date counts: 02:00 on 5 June gives the report of 5 June, which starts at
    // 04:00, not that of the 4th.
    const QDate date = moment.toLocalTime().date();
    auto read = m_settings.restaurant();
    const RestaurantSettings settings = co_await read;
    const QString language = settings.defaultLanguage;
    // Date and language are captured by value, so the job shares no data with this coroutine while
    // it runs on the database worker.
    auto job = m_db.run([date, language](Connection& db) { return reports::readDailyReport(db, date, language); });
    co_return co_await job;
}

// The bounds are taken by value because the coroutine suspends before using them; references could
// outlive the caller's objects.
QCoro::Task<PeriodReport> ReportService::period(QDateTime from, QDateTime to)
{
    auto read = m_settings.restaurant();
    const RestaurantSettings settings = co_await read;
    const QString language = settings.defaultLanguage;
    auto job = m_db.run([from, to, language](Connection& db) { return reports::readPeriodReport(db, from, to, language); });
    co_return co_await job;
}

QCoro::Task<SalesByDay> ReportService::salesByDay(QDateTime from, QDateTime to)
{
    // No settings are read first, as the result holds no names and so needs no language.
    auto job = m_db.run([from, to](Connection& db) { return reports::readSalesByDay(db, from, to); });
    co_return co_await job;
}

} // namespace ostrel
