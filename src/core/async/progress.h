#pragma once

#include <cstdint>
#include <functional>

namespace ostrel {

// How far long work has come: `done` of `total` steps. The work calls it from whichever thread
// it runs on; an empty one is not called.
using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

inline void report(const Progress& progress, std::int64_t done, std::int64_t total)
{
    if (progress)
        progress(done, total);
}

} // namespace ostrel
