// The exit request: the host's shut-down, bounded in time.
#include "app/root/exit_request.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host/services/staff/error_log.h"

#include <QCoro/QCoroTimer>
#include <QDeadlineTimer>

#include <exception>
#include <memory>

namespace ostrel {
namespace {

// How often the request looks whether the shut-down has finished.
constexpr std::chrono::milliseconds kLookAgain{20};

struct Outcome {
    bool finished = false;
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
    outcome->finished = true;
}

} // namespace

QCoro::Task<> answerExitRequest(std::function<QCoro::Task<>()> shutDown, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<Outcome>();
    spawn(runShutDown(std::move(shutDown), outcome));
    const QDeadlineTimer deadline(limit);
    while (!outcome->finished && !deadline.hasExpired()) {
        auto waiting = QCoro::sleepFor(kLookAgain);
        co_await waiting;
    }
    if (!outcome->finished)
        ErrorLog::report(QStringLiteral("Closing the host took longer than %1 ms; it ended without waiting").arg(limit.count()));
    else if (outcome->error)
        ErrorLog::report(QStringLiteral("Closing the host failed: ") + errorMessage(outcome->error));
}

} // namespace ostrel
