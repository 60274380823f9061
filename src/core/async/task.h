#pragma once

#include "core/async/error_hook.h"

#include <QCoro/QCoroTask>

#include <utility>

namespace ostrel {

// Runs a task nobody awaits; whatever it throws goes to the error reporter.
inline void spawn(QCoro::Task<> task)
{
    [](QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            reportError(std::current_exception());
        }
    }(std::move(task));
}

// Wraps a callback (a timer's, a signal's) so that an exception reaches the error reporter
// instead of unwinding through Qt's event dispatch.
template <typename Fn>
[[nodiscard]] auto guarded(Fn fn)
{
    return [fn = std::move(fn)](auto&&... args) {
        try {
            fn(std::forward<decltype(args)>(args)...);
        } catch (...) {
            reportError(std::current_exception());
        }
    };
}

} // namespace ostrel
