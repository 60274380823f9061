#pragma once

#include <cstdint>

namespace ostrel {

// The stock rule: a dish is sold out at a count of 0; above 0 a dish that had run out is back,
// and a mark set by hand while portions were left stays until staff lift it.
[[nodiscard]] constexpr bool soldOutAtCount(std::int64_t oldCount, bool wasSoldOut, std::int64_t newCount)
{
    return newCount <= 0 || (oldCount > 0 && wasSoldOut);
}

} // namespace ostrel
