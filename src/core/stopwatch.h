#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace ostrel {

// Monotonic time: it only moves forward and ignores changes of the computer's clock. Services
// take it so that tests can let hours pass at once.
using Ticks = std::function<std::chrono::milliseconds()>;

[[nodiscard]] inline Ticks steadyTicks()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    };
}

// The time since its last start; not running until started.
class Stopwatch {
public:
    explicit Stopwatch(Ticks ticks = steadyTicks()) : m_ticks(std::move(ticks)) {}

    [[nodiscard]] static Stopwatch started(Ticks ticks = steadyTicks())
    {
        Stopwatch stopwatch(std::move(ticks));
        stopwatch.restart();
        return stopwatch;
    }

    // Starts again from zero.
    void restart() { m_start = m_ticks(); }
    [[nodiscard]] bool running() const { return m_start.has_value(); }
    // Zero while not running.
    [[nodiscard]] std::chrono::milliseconds elapsed() const
    {
        return m_start ? m_ticks() - *m_start : std::chrono::milliseconds{0};
    }

private:
    Ticks m_ticks;
    std::optional<std::chrono::milliseconds> m_start;
};

} // namespace ostrel
