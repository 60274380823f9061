// The blocked-words filter on a 2,000-character chat message, with the built-in list and 50
// restaurant words; the first call, which compiles the patterns, is left out of the timing.

#include "core/blocked_words.h"

#include <benchmark/benchmark.h>

namespace ostrel {
namespace {

constexpr qsizetype kMessageLength = 2000;
constexpr int kRestaurantWords = 50;

QString message(const QString& sentence)
{
    QString text;
    while (text.size() < kMessageLength)
        text += sentence;
    return text.left(kMessageLength);
}

QStringList restaurantWords()
{
    QStringList words;
    for (int i = 0; i < kRestaurantWords; ++i)
        words << QStringLiteral("rival%1 grill").arg(i);
    return words;
}

void filter(benchmark::State& state, const QString& sentence)
{
    const QString text = message(sentence);
    const QStringList words = restaurantWords();
    benchmark::DoNotOptimize(filterWords(text, words));
    for (auto _ : state)
        benchmark::DoNotOptimize(filterWords(text, words));
    state.SetItemsProcessed(state.iterations() * kMessageLength);
}

BENCHMARK_CAPTURE(filter, clean, QStringLiteral("Thank you, the soup was great! Спасибо, очень вкусно. 谢谢! "))
    ->Name("blocked_words/clean_2000_chars")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(filter, masked, QStringLiteral("What the f.u.c.k, this soup is shit! Ты сука. 傻逼 rival7 grill. "))
    ->Name("blocked_words/masked_2000_chars")
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ostrel

BENCHMARK_MAIN();
