// One PIN derivation at the stored cost, as each PIN check makes it. The cost is meant to
// take about 50 ms on the restaurant's computer in a Release build.

#include "host/services/staff/pin_hash.h"

#include <benchmark/benchmark.h>

namespace ostrel {
namespace {

void derivation(benchmark::State& state)
{
    const QString salt = newPinSalt();
    for (auto _ : state) {
        const PinCheck check(QStringLiteral("4821"), salt, kPinHashIterations);
        benchmark::DoNotOptimize(check.hash().data());
    }
}

BENCHMARK(derivation)->Name("pin_hash/derivation")->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace ostrel

BENCHMARK_MAIN();
