// Counted work that nobody awaits.
#include "core/async/detached_work.h"

#include "core/async/task.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QScopeGuard>

namespace ostrel {

void DetachedWork::run(QCoro::Task<> work)
{
    spawn(track(std::move(work)));
}

QCoro::Task<> DetachedWork::idle()
{
    if (m_running == 0)
        co_return;
    // Several waiters share one promise, made by the first of them.
    if (!m_idle) {
        m_idle.emplace();
        m_idle->start();
    }
    QFuture<void> idle = m_idle->future();
    co_await idle;
}

QCoro::Task<> DetachedWork::track(QCoro::Task<> work)
{
    ++m_running;
    // The guard also runs when the work throws, so a failure still lowers the count and the last
    // piece to end wakes the waiters.
    const auto ended = qScopeGuard([this] {
        if (--m_running == 0 && m_idle) {
            m_idle->finish();
            m_idle.reset();
        }
    });
    co_await std::move(work);
}

} // namespace ostrel
