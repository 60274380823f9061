#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <utility>

namespace ostrel::test {

// How long a wait may take before it counts as waiting for what never comes: far beyond any wait
// of a sound run on a loaded machine, far below ctest's time-out, so the failure names the wait.
inline constexpr std::chrono::milliseconds kWaitDeadline{std::chrono::seconds(60)};

// Thrown by a wait that passed its deadline; a test that throws it fails with its text.
class WaitedTooLong : public std::runtime_error {
public:
    WaitedTooLong(std::string_view what, std::chrono::milliseconds deadline, const std::source_location& where)
        : std::runtime_error(std::string(what) + " at " + where.file_name() + ':' + std::to_string(where.line()) + " ("
                             + where.function_name() + ") did not end within " + std::to_string(deadline.count()) + " ms")
    {
    }
};

namespace detail {

template <typename T>
struct TaskRun {
    QEventLoop loop;
    bool finished = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
};

// Shares the run's state, so a task given up at its deadline that ends later writes to live memory.
template <typename T>
QCoro::Task<> finish(QCoro::Task<T> task, std::shared_ptr<TaskRun<T>> run)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            run->result = true;
        } else {
            run->result.emplace(co_await std::move(task));
        }
    } catch (...) {
        run->error = std::current_exception();
    }
    run->finished = true;
    run->loop.quit();
}

} // namespace detail

// Runs a task to its end on a nested event loop and returns its value or rethrows its error.
// Past the deadline it throws WaitedTooLong naming the caller.
template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds deadline = kWaitDeadline,
          const std::source_location where = std::source_location::current())
{
    const auto run = std::make_shared<detail::TaskRun<T>>();
    auto running = detail::finish(std::move(task), run);
    if (!run->finished) {
        QTimer::singleShot(deadline, &run->loop, &QEventLoop::quit);
        run->loop.exec();
    }
    if (!run->finished)
        throw WaitedTooLong("runTask", deadline, where);
    if (run->error)
        std::rethrow_exception(run->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*run->result);
}

// Lets queued events (deliveries, zero-time timers) run.
inline void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace detail {

template <typename Pred>
bool runLoopUntil(Pred& done, std::chrono::milliseconds limit)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

} // namespace detail

// Runs the event loop until the condition holds; past the deadline it throws WaitedTooLong naming
// the caller.
template <typename Pred>
void waitUntil(Pred done, std::chrono::milliseconds deadline = kWaitDeadline,
               const std::source_location where = std::source_location::current())
{
    if (!detail::runLoopUntil(done, deadline))
        throw WaitedTooLong("waitUntil", deadline, where);
}

// Waits as waitUntil and returns true. With a limit, until the condition holds or the limit
// passes, for a test that checks that something does not happen within it: returns the condition
// and throws nothing.
template <typename Pred>
bool runUntil(Pred done, std::optional<std::chrono::milliseconds> limit = std::nullopt,
              const std::source_location where = std::source_location::current())
{
    if (limit)
        return detail::runLoopUntil(done, *limit);
    waitUntil(std::move(done), kWaitDeadline, where);
    return true;
}

} // namespace ostrel::test
