#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace ostrel {

// A timer a service sets on the host's clock. The host's timers wait on the event loop; tests
// give timers that fire as their own clock moves, so minutes of game time pass at once.
class Timer {
public:
    virtual ~Timer() = default;

    // Replaces whatever was pending. A repeating timer fires every `interval` until stopped.
    // The action's exceptions go to the error hook.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> action, bool repeat = false) = 0;
    virtual void stop() = 0;
};

// Makes the timers of one service.
using Timers = std::function<std::unique_ptr<Timer>()>;

// Timers on the event loop.
[[nodiscard]] Timers loopTimers();

} // namespace ostrel
