// Reports over a year of a busy restaurant: about 300 orders a day in a database file that the
// benchmark writes first. Times the reads the report service runs on the database worker, and
// as the floor one raw SQL aggregate of the year's counted lines on the C API.

#include "host/services/reports/day_report.h"
#include "host/services/reports/period_report.h"
#include "host/services/reports/report_queries.h"

#include "year_of_orders.h"

#include <benchmark/benchmark.h>

#include <iostream>

#include "ratio_reporter.h"
#include "raw_sqlite.h"

namespace ostrel {
namespace {

using bench::kLanguage;
using bench::kYear;

// The year's database, opened afresh as the host opens it, with an empty page cache.
struct YearFile {
    Connection db{bench::yearOfOrdersFile()};

    YearFile() { db.execute("PRAGMA foreign_keys = ON"); }
};

YearFile& year()
{
    static YearFile file;
    return file;
}

QDateTime midnight(int month, int day)
{
    return QDate(kYear, month, day).startOfDay();
}

void periodMonth(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readPeriodReport(year().db, midnight(6, 1), midnight(7, 1), kLanguage));
}

void periodYear(benchmark::State& state)
{
    const QDateTime end = QDate(kYear + 1, 1, 1).startOfDay();
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readPeriodReport(year().db, midnight(1, 1), end, kLanguage));
}

void dayReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readDailyReport(year().db, QDate(kYear, 6, 14), kLanguage));
}

void salesCalendar(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::readSalesByDay(year().db, midnight(6, 1), midnight(7, 1)));
}

// The sales of the year's counted lines in one statement on a connection of its own.
void rawYear(benchmark::State& state)
{
    sqlite3* db = nullptr;
    bench::check(sqlite3_open_v2(bench::yearOfOrdersFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* sum = nullptr;
    bench::check(sqlite3_prepare_v2(db,
                                    "SELECT SUM(l.unit_price * l.qty) FROM orders o JOIN order_lines l ON l.order_id = "
                                    "o.id WHERE o.created_at >= ? AND o.created_at < ? AND l.status NOT IN "
                                    "('rejected', 'cancelled') AND l.free_reason IS NULL",
                                    -1, &sum, nullptr),
                 db);
    const reports::Window window = reports::windowOf(midnight(1, 1), QDate(kYear + 1, 1, 1).startOfDay());
    for (auto _ : state) {
        sqlite3_bind_int64(sum, 1, window.start);
        sqlite3_bind_int64(sum, 2, window.end);
        bench::check(sqlite3_step(sum), db);
        benchmark::DoNotOptimize(sqlite3_column_int64(sum, 0));
        sqlite3_reset(sum);
    }
    sqlite3_finalize(sum);
    sqlite3_close(db);
}

BENCHMARK(dayReport)->Name("report/day")->Unit(benchmark::kMillisecond);
BENCHMARK(salesCalendar)->Name("report/sales_by_day_month")->Unit(benchmark::kMillisecond);
BENCHMARK(periodMonth)->Name("report/period_month")->Unit(benchmark::kMillisecond);
BENCHMARK(periodYear)->Name("report/period_year")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(rawYear)->Name("report/raw_sum_year")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace ostrel

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ostrel::year();
    ostrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double report = reporter.times["report/period_year"];
    const double raw = reporter.times["report/raw_sum_year"];
    if (report > 0 && raw > 0)
        std::cout << "period report over the year: " << report << " ms, raw aggregate: " << raw << " ms, ratio "
                  << report / raw << "\n";
    benchmark::Shutdown();
    return 0;
}
