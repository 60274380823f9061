// Building the phones' menu snapshot and its JSON for a large restaurant (20 categories of 15
// dishes, 40 option groups of 4 options, 60 placed tables and 3 running promotions), and taking
// the kept one while nothing changed.

#include "core/json.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "large_menu.h"

namespace ostrel::bench {
namespace {

void build(benchmark::State& state)
{
    Restaurant& r = restaurant();
    for (auto _ : state) {
        // A service of its own keeps nothing yet, so every snapshot is built from the database.
        MenuService menu{r.db, r.settings, r.floorPlan, r.activity, r.promotions};
        const MenuSnapshot snapshot = test::runTask(menu.snapshot());
        if (snapshot.items.size() != kCategories * kDishesPerCategory || snapshot.floor.tables.size() != kTables
            || snapshot.promotions.size() != kPromotions)
            state.SkipWithError("menu incomplete");
        benchmark::DoNotOptimize(snapshot.items.data());
    }
}

// What order intake and the phones pay while nothing changed: the kept snapshot and its JSON.
void kept(benchmark::State& state)
{
    Restaurant& r = restaurant();
    for (auto _ : state) {
        benchmark::DoNotOptimize(test::runTask(r.menu.currentMenu()).get());
        benchmark::DoNotOptimize(test::runTask(r.menu.menuJson()).get());
    }
}

void encode(benchmark::State& state)
{
    const MenuSnapshot snapshot = test::runTask(restaurant().menu.snapshot());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = dumpJson(snapshot.toJson());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(build)->Name("menu_snapshot/build")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(kept)->Name("menu_snapshot/kept")->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(encode)->Name("menu_snapshot/json")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace ostrel::bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ostrel::bench::shared.reset();
    return 0;
}
