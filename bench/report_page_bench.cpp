// The Sales tab's load of a month and of a year, 300 orders a day: the report service's reads
// (the period, the one before, the calendar's month) against the page's own work on their
// results (cards, charts, payments, best sellers, calendar cells). The page's part is timed on
// its own, so that the share it adds does not drown in the noise of the reads; the aim is under
// 20 % of the service's time.

#include "host/services/reports/period_report.h"
#include "host/texts/host_texts.h"
#include "host/ui/reports/report_sections.h"

#include "year_of_orders.h"

#include <benchmark/benchmark.h>

#include <iostream>

#include "ratio_reporter.h"

namespace ostrel {
namespace {

using bench::kLanguage;
using bench::kYear;

Connection& year()
{
    static Connection db{bench::yearOfOrdersFile()};
    return db;
}

QDateTime midnight(int year, int month, int day)
{
    return QDate(year, month, day).startOfDay();
}

// What the page asks the service for: a range and the one before, and the calendar's month.
struct Reads {
    LoadedReport loaded;
    SalesByDay calendar;
};

Reads read(const QDateTime& from, const QDateTime& to, const QDateTime& before)
{
    const QDate month(to.date().addDays(-1).year(), to.date().addDays(-1).month(), 1);
    return {{ReportPeriod::month, to.date().addDays(-1), reports::readPeriodReport(year(), from, to, kLanguage),
             reports::readPeriodReport(year(), before, from, kLanguage), std::nullopt},
            reports::readSalesByDay(year(), month.startOfDay(), month.addMonths(1).startOfDay())};
}

const MoneyFormat kMoney{QStringLiteral("₮"), 0, false};
const QDate kToday(kYear, 12, 31);

// The page's own work once the reads are in.
void show(const Reads& reads)
{
    const QDate month(reads.loaded.date.year(), reads.loaded.date.month(), 1);
    benchmark::DoNotOptimize(reportView(reads.loaded, kMoney, kToday));
    benchmark::DoNotOptimize(calendarCells(month, reads.calendar, kMoney, [](QDate) { return false; }, kToday));
}

Reads monthReads()
{
    return read(midnight(kYear, 6, 1), midnight(kYear, 7, 1), midnight(kYear, 5, 1));
}

Reads yearReads()
{
    return read(midnight(kYear, 1, 1), midnight(kYear + 1, 1, 1), midnight(kYear - 1, 1, 1));
}

void serviceMonth(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(monthReads());
}

void pageMonth(benchmark::State& state)
{
    const Reads reads = monthReads();
    for (auto _ : state)
        show(reads);
}

void serviceYear(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(yearReads());
}

void pageYear(benchmark::State& state)
{
    const Reads reads = yearReads();
    for (auto _ : state)
        show(reads);
}

BENCHMARK(serviceMonth)->Name("report_page/service_month")->Unit(benchmark::kMillisecond);
BENCHMARK(pageMonth)->Name("report_page/page_month")->Unit(benchmark::kMillisecond);
BENCHMARK(serviceYear)->Name("report_page/service_year")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(pageYear)->Name("report_page/page_year")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ostrel

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ostrel::setCurrentStaffLanguage(QStringLiteral("en"));
    ostrel::year();
    ostrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* span : {"month", "year"}) {
        const double service = reporter.times[std::string("report_page/service_") + span];
        const double page = reporter.times[std::string("report_page/page_") + span];
        if (service > 0)
            std::cout << "load of a " << span << ": service " << service << " ms, the page's own part " << page
                      << " ms, the page adds " << page / service * 100 << " %\n";
    }
    benchmark::Shutdown();
    return 0;
}
