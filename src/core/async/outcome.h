#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace ostrel::detail {

// The result of a function run on another thread: its value or the exception it threw, so
// the awaiting side gets the original error instead of Qt's QUnhandledException.
template <typename R>
struct Outcome {
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> value;
    std::exception_ptr error;
};

template <typename Fn>
auto capturing(Fn fn)
{
    using R = std::invoke_result_t<Fn>;
    return [fn = std::move(fn)]() mutable {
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
    };
}

template <typename R>
R unwrap(Outcome<R> out)
{
    if (out.error)
        std::rethrow_exception(out.error);
    if constexpr (!std::is_void_v<R>)
        return std::move(*out.value);
}

// Counts a result, when its worker counts them, from its submission until the coroutine that waits
// for it has ended.
class Undelivered {
public:
    explicit Undelivered(std::shared_ptr<int> count) : m_count(std::move(count))
    {
        if (m_count)
            ++*m_count;
    }
    Undelivered(const Undelivered&) = delete;
    Undelivered& operator=(const Undelivered&) = delete;
    ~Undelivered()
    {
        if (m_count)
            --*m_count;
    }

private:
    std::shared_ptr<int> m_count;
};

template <typename R>
QCoro::Task<R> awaitOutcome(QFuture<Outcome<R>> future, std::shared_ptr<int> undelivered = {})
{
    // Ends with the body, just before the awaiting side resumes.
    const Undelivered pending(std::move(undelivered));
    // Taken, not copied: copying a large result on the loop costs time, and a deep one the stack.
    QFuture<void> finished(future);
    co_await finished;
    co_return unwrap(future.takeResult());
}

// For a future that several callers await: taking the result would leave the others nothing,
// so each gets a copy.
template <typename R>
QCoro::Task<R> awaitSharedOutcome(QFuture<Outcome<R>> future)
{
    QFuture<void> finished(future);
    co_await finished;
    co_return unwrap(future.result());
}

} // namespace ostrel::detail
