#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace ostrel {

// Turns SIGTERM and SIGINT into one call of `onStop` on the event loop, so that a stop asked by
// the system takes the same road as one asked on screen. One per process; later signals are
// ignored once the first has arrived.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace ostrel
