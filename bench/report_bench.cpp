// Reports over a year of a busy restaurant: about 300 orders a day in a database file that the
// benchmark writes first. Times the reads the report service runs on the database worker.

#include "host/services/day_report.h"
#include "host/services/period_report.h"

#include "year_of_orders.h"

#include <benchmark/benchmark.h>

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

BENCHMARK(dayReport)->Name("report/day")->Unit(benchmark::kMillisecond);
BENCHMARK(salesCalendar)->Name("report/sales_by_day_month")->Unit(benchmark::kMillisecond);
BENCHMARK(periodMonth)->Name("report/period_month")->Unit(benchmark::kMillisecond);
BENCHMARK(periodYear)->Name("report/period_year")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ostrel

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ostrel::year();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
