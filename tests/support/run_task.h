#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

namespace ostrel::test {

// Runs a task to its end on a nested event loop and returns its value or rethrows its error.
template <typename T>
T runTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool finished = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
        loop.quit();
    };
    auto running = runner();
    if (!finished)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Lets queued events (deliveries, zero-time timers) run.
inline void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Runs the event loop until the condition holds, however long that takes: a loaded machine is
// slow, not wrong, and ctest's time-out ends a test that waits for what never comes. With a
// limit, until the condition holds or the limit passes, for a test that checks that something
// does not happen within it. Returns the condition.
template <typename Pred>
bool runUntil(Pred done, std::optional<std::chrono::milliseconds> limit = std::nullopt)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    if (limit)
        QTimer::singleShot(*limit, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

} // namespace ostrel::test
