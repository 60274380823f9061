// Totals and averages of the report records.
#include "host/services/reports/report_records.h"

#include <cstdlib>
#include <numeric>

namespace ostrel {
namespace {

std::int64_t sumOf(const MethodTotals& totals)
{
    return std::accumulate(totals.begin(), totals.end(), std::int64_t{0},
                           [](std::int64_t sum, const auto& method) { return sum + method.second; });
}

// total / count to the nearest whole number, halves away from zero; 0 when nothing was counted.
std::int64_t averageOf(std::int64_t total, std::int64_t count)
{
    if (count <= 0)
        return 0;
    const std::int64_t quotient = total / count;
    // Division truncates towards zero: step outwards when the remainder is at least half.
    if (2 * std::abs(total % count) >= count)
        return quotient + (total < 0 ? -1 : 1);
    return quotient;
}

} // namespace

std::int64_t DailyReport::paid() const
{
    return sumOf(paidByMethod);
}

std::int64_t DailyReport::averagePerVisit() const
{
    return averageOf(sales, visits);
}

std::optional<double> DailyReport::averageRating() const
{
    if (ratings.empty())
        return std::nullopt;
    const std::int64_t stars = std::accumulate(ratings.begin(), ratings.end(), std::int64_t{0},
                                               [](std::int64_t sum, const GuestRating& r) { return sum + r.stars; });
    return static_cast<double>(stars) / static_cast<double>(ratings.size());
}

std::int64_t PeriodReport::paid() const
{
    return sumOf(paidByMethod);
}

std::int64_t PeriodReport::averagePerGuest() const
{
    return averageOf(sales, guests);
}

} // namespace ostrel
