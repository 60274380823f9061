#pragma once

#include "core/async/task.h"

#include <QCoro/QCoroTask>

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel {

// A read on a serial worker that callers share while it waits for its turn. Until it starts it
// has looked at nothing, so it sees every write committed before a later caller asked, exactly as
// a read queued after it would: that caller takes its result instead of queuing another. Once it
// has started, the next caller queues a new read.
template <typename T>
class SharedRead {
public:
    // Queues the read; the job calls `begun` on the worker before it reads anything.
    using Start = std::function<QCoro::Task<T>(std::function<void()> begun)>;

    explicit SharedRead(Start start) : m_start(std::move(start)) {}

    QCoro::Task<T> read()
    {
        std::shared_ptr<Waiting> waiting = m_waiting.lock();
        if (!waiting || waiting->done || waiting->begun->load(std::memory_order_acquire)) {
            waiting = std::make_shared<Waiting>();
            m_waiting = waiting;
            spawn(fill(waiting, m_start([begun = waiting->begun] { begun->store(true, std::memory_order_release); })));
        }
        return take(std::move(waiting));
    }

private:
    struct Waiting {
        std::shared_ptr<std::atomic<bool>> begun = std::make_shared<std::atomic<bool>>(false);
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> callers;
    };

    struct Result {
        std::shared_ptr<Waiting> waiting;
        [[nodiscard]] bool await_ready() const noexcept { return waiting->done; }
        void await_suspend(std::coroutine_handle<> caller) { waiting->callers.push_back(caller); }
        T await_resume() const
        {
            if (waiting->error)
                std::rethrow_exception(waiting->error);
            return *waiting->value;
        }
    };

    // Resumes the callers as soon as the result is in, within the same turn of the loop as the
    // worker's delivery, so nobody is left waiting once the worker counts its results delivered.
    static QCoro::Task<> fill(std::shared_ptr<Waiting> waiting, QCoro::Task<T> reading)
    {
        try {
            waiting->value.emplace(co_await reading);
        } catch (...) {
            waiting->error = std::current_exception();
        }
        waiting->done = true;
        for (std::coroutine_handle<> caller : std::exchange(waiting->callers, {}))
            caller.resume();
    }

    // The awaitable is a named local: GCC can destroy a temporary in a co_await expression twice.
    static QCoro::Task<T> take(std::shared_ptr<Waiting> waiting)
    {
        Result result{std::move(waiting)};
        co_return co_await result;
    }

    Start m_start;
    std::weak_ptr<Waiting> m_waiting;
};

} // namespace ostrel
