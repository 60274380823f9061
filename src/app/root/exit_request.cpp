// The exit request: the host's shut-down, bounded in time.
#include "app/root/exit_request.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host/services/error_log.h"

#include <QCoro/QCoroSignal>
#include <QFutureWatcher>
#include <QPromise>

#include <exception>
#include <memory>

namespace ostrel {
namespace {

struct Outcome {
    QPromise<void> finished;
    std::exception_ptr error;
};

// Runs on its own, so the request can stop waiting for it.
QCoro::Task<> runShutDown(std::function<QCoro::Task<>()> shutDown, std::shared_ptr<Outcome> outcome)
{
    try {
        auto stopping = shutDown();
        co_await stopping;
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished.finish();
}

} // namespace

QCoro::Task<> answerExitRequest(std::function<QCoro::Task<>()> shutDown, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<Outcome>();
    outcome->finished.start();
    QFutureWatcher<void> watcher;
    watcher.setFuture(outcome->finished.future());
    spawn(runShutDown(std::move(shutDown), outcome));
    if (!watcher.isFinished()) {
        auto waiting = qCoro(&watcher, &QFutureWatcher<void>::finished, limit);
        if (!(co_await waiting)) {
            ErrorLog::report(QStringLiteral("Closing the host took longer than %1 s; it ended without waiting")
                                 .arg(std::chrono::duration_cast<std::chrono::seconds>(limit).count()));
            co_return;
        }
    }
    if (outcome->error)
        ErrorLog::report(QStringLiteral("Closing the host failed: ") + errorMessage(outcome->error));
}

} // namespace ostrel
