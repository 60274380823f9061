// The Sales tab's load of a month and of a year, 300 orders a day, against the report service's
// reads alone on the same file: the page's own part (cards, charts, payments, best sellers) is
// what it adds; the aim is under 20 %.

#include "host/services/reports/period_report.h"
#include "host/services/reports/report_queries.h"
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

// The service's two reads for a range: the range and the one before, as the page asks.
LoadedReport read(ReportPeriod period, const QDateTime& from, const QDateTime& to, const QDateTime& before)
{
    return {period, to.date().addDays(-1), reports::readPeriodReport(year(), from, to, kLanguage),
            reports::readPeriodReport(year(), before, from, kLanguage), std::nullopt};
}

const MoneyFormat kMoney{QStringLiteral("₮"), 0, false};

void serviceMonth(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read(ReportPeriod::month, midnight(kYear, 6, 1), midnight(kYear, 7, 1), midnight(kYear, 5, 1)));
}

void pageMonth(benchmark::State& state)
{
    for (auto _ : state) {
        const LoadedReport loaded = read(ReportPeriod::month, midnight(kYear, 6, 1), midnight(kYear, 7, 1), midnight(kYear, 5, 1));
        benchmark::DoNotOptimize(reportView(loaded, kMoney, QDate(kYear, 12, 31)));
    }
}

void serviceYear(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(read(ReportPeriod::month, midnight(kYear, 1, 1), midnight(kYear + 1, 1, 1), midnight(kYear - 1, 1, 1)));
}

void pageYear(benchmark::State& state)
{
    for (auto _ : state) {
        const LoadedReport loaded
            = read(ReportPeriod::month, midnight(kYear, 1, 1), midnight(kYear + 1, 1, 1), midnight(kYear - 1, 1, 1));
        benchmark::DoNotOptimize(reportView(loaded, kMoney, QDate(kYear, 12, 31)));
    }
}

BENCHMARK(serviceMonth)->Name("report_page/service_month")->Unit(benchmark::kMillisecond);
BENCHMARK(pageMonth)->Name("report_page/page_month")->Unit(benchmark::kMillisecond);
BENCHMARK(serviceYear)->Name("report_page/service_year")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(pageYear)->Name("report_page/page_year")->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
            std::cout << "page load of a " << span << ": " << page << " ms, service alone: " << service
                      << " ms, the page adds " << (page / service - 1) * 100 << " %\n";
    }
    benchmark::Shutdown();
    return 0;
}
