#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace ostrel {

// One background thread that runs submitted functions one after another, in submission
// order. The caller awaits the result on the event loop; an exception thrown by the function
// arrives there as itself.
class SerialWorker {
public:
    SerialWorker()
    {
        m_pool.setMaxThreadCount(1);
        m_pool.setExpiryTimeout(-1); // keep the one thread: it may own a connection
    }
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;
    ~SerialWorker() { m_pool.waitForDone(); }

    // Submits at once, so work runs in call order even before anyone awaits it. Not a
    // coroutine itself: the function object is moved into the job, never into a frame.
    template <typename Fn>
    QCoro::Task<std::invoke_result_t<Fn>> run(Fn fn)
    {
        using R = std::invoke_result_t<Fn>;
        return awaitOutcome<R>(QtConcurrent::run(&m_pool, [fn = std::move(fn)]() mutable {
            Outcome<R> out;
            try {
                if constexpr (std::is_void_v<R>)
                    fn();
                else
                    out.value.emplace(fn());
            } catch (...) {
                out.error = std::current_exception();
            }
            return out;
        }));
    }

    // Blocks until every submitted function has run; for shutdown.
    void waitForDone() { m_pool.waitForDone(); }

private:
    template <typename R>
    struct Outcome {
        std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> value;
        std::exception_ptr error;
    };

    template <typename R>
    static QCoro::Task<R> awaitOutcome(QFuture<Outcome<R>> future)
    {
        Outcome<R> out = co_await future;
        if (out.error)
            std::rethrow_exception(out.error);
        if constexpr (!std::is_void_v<R>)
            co_return std::move(*out.value);
    }

    QThreadPool m_pool;
};

} // namespace ostrel
