#pragma once

#include <QCoro/QCoroTask>
#include <QPromise>

#include <optional>

namespace ostrel {

// Work that nobody awaits, counted so that its owner can wait for all of it to end before it
// goes away. What a piece of work throws goes to the error reporter.
class DetachedWork {
public:
    DetachedWork() = default;
    DetachedWork(const DetachedWork&) = delete;
    DetachedWork& operator=(const DetachedWork&) = delete;

    void run(QCoro::Task<> work);
    // Work that its caller awaits, counted with the rest so that the owner also waits for it.
    QCoro::Task<> track(QCoro::Task<> work);
    // Completes once no work runs.
    QCoro::Task<> idle();

private:

    int m_running = 0;
    std::optional<QPromise<void>> m_idle;
};

} // namespace ostrel
