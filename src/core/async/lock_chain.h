#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QScopeGuard>

#include <utility>

namespace ostrel {

// Runs asynchronous bodies one after another, in call order, so read-modify-write steps never
// interleave. A body starts once the one before it has ended, whether it succeeded or failed;
// its caller gets its own result or error.
class LockChain {
public:
    // `body` returns a QCoro::Task; it is kept by value until it has run.
    template <typename Body>
    auto locked(Body body) -> decltype(body())
    {
        QPromise<void> done;
        done.start();
        QFuture<void> before = std::exchange(m_tail, done.future());
        return runAfter(std::move(before), std::move(done), std::move(body));
    }

private:
    template <typename Body>
    static auto runAfter(QFuture<void> before, QPromise<void> done, Body body) -> decltype(body())
    {
        co_await before;
        // Ends this step however the body ends, so a failure never blocks the next one.
        const auto finish = qScopeGuard([&done] { done.finish(); });
        auto running = body();
        co_return co_await running;
    }

    QFuture<void> m_tail = QtFuture::makeReadyFuture();
};

} // namespace ostrel
