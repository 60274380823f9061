// The damage check at start over a year of a busy restaurant: SQLite's full integrity check,
// which also compares every index with its table, against the quick check it replaced.

#include "host/db/database_health.h"
#include "host/db/sql/connection.h"

#include "year_of_orders.h"

#include <benchmark/benchmark.h>

namespace ostrel {
namespace {

void integrityCheck(benchmark::State& state)
{
    const QString& path = bench::yearOfOrdersFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(databaseIsHealthy(path));
}

void quickCheck(benchmark::State& state)
{
    const QString& path = bench::yearOfOrdersFile();
    for (auto _ : state) {
        Connection db(path, Connection::OpenMode::existingOnly);
        db.query("PRAGMA quick_check", {}, [](const ResultRow& row) { benchmark::DoNotOptimize(row.text(0)); });
    }
}

BENCHMARK(integrityCheck)->Name("health/integrity_check_year")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(quickCheck)->Name("health/quick_check_year")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace ostrel

BENCHMARK_MAIN();
