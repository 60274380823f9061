// Timers on the event loop, behind the Timer seam.
#include "core/async/timer.h"

#include "core/async/task.h"

#include <QTimer>

namespace ostrel {
namespace {

// Keeps the current action in the one connection of an owned QTimer, so destroying the object also
// cancels what is pending; each factory call makes a separate timer.
class LoopTimer final : public Timer {
public:
    void start(std::chrono::milliseconds interval, std::function<void()> action, bool repeat) override
    {
        // Connections add up: without this, a second start would make one timeout run both
        // actions.
        m_timer.disconnect();
        m_timer.setSingleShot(!repeat);
        m_timer.setInterval(interval);
        QObject::connect(&m_timer, &QTimer::timeout, [fn = guarded(std::move(action))] { fn(); });
        m_timer.start();
    }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

Timers loopTimers()
{
    return [] { return std::make_unique<LoopTimer>(); };
}

} // namespace ostrel
