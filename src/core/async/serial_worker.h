#pragma once

#include "core/async/outcome.h"

#include <QCoro/QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <type_traits>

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
        return detail::awaitOutcome<R>(QtConcurrent::run(&m_pool, detail::capturing(std::move(fn))), m_undelivered);
    }

    // Blocks until every submitted function has run; for shutdown.
    void waitForDone() { m_pool.waitForDone(); }

    // No result is still on its way to an awaiting coroutine. Whoever awaited one may go on with a
    // next job in the same turn of the loop, so a close that wants nobody to resume afterwards
    // checks this on later turns until it holds.
    bool delivered() const { return *m_undelivered == 0; }

private:
    QThreadPool m_pool;
    // Counted on the loop; shared because an abandoned coroutine may outlive the worker.
    std::shared_ptr<int> m_undelivered = std::make_shared<int>(0);
};

} // namespace ostrel
