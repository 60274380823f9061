#pragma once

#include "core/stopwatch.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

namespace ostrel {

// Status steps of lists (a request done, an order line moved on) one at a time across the whole
// staff UI, each at least the settle time after the previous one ended, so that a press meant
// for a row that has just gone does not land on the row that took its place.
class ListSteps {
public:
    static constexpr std::chrono::milliseconds kSettle{300};

    explicit ListSteps(Ticks ticks = steadyTicks()) : m_ticks(std::move(ticks)) {}
    // The staff UI's one instance.
    [[nodiscard]] static ListSteps& shared();

    // No step running, and none ended within the settle time.
    [[nodiscard]] bool ready() const;
    // Runs the action through guard when ready, and does nothing otherwise.
    QCoro::Task<> run(QPointer<QObject> context, std::function<QCoro::Task<>()> action);

private:
    void finish();

    Ticks m_ticks;
    bool m_running = false;
    std::optional<std::chrono::milliseconds> m_finishedAt;
};

} // namespace ostrel
