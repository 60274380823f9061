// Waiting on a sample's filling of the screens' host.
#include "sample_fill.h"

#include "core/async/task.h"
#include "host/ui/root/host_providers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace ostrel {

namespace {

// Runs a sample's coroutine to its end from ordinary blocking code. fillAndWait opens the core,
// spawns the coroutine and processes events until it is done and `shown` holds, or until this
// timeout. signInSampleOwner is the step the fillings share: the owner is stored first, then
// logged in with the same PIN.
constexpr int kFillTimeoutMs = 60'000;
const QString kSamplePin = QStringLiteral("4821");

} // namespace

QCoro::Task<> signInSampleOwner(HostProviders& host)
{
    auto adding = host.core().staff.addStaff(QStringLiteral("Saraa"), kSamplePin, StaffRole::owner, std::nullopt);
    co_await adding;
    auto signingIn = host.session()->login(kSamplePin);
    co_await signingIn;
}

void fillAndWait(HostProviders& host, QCoro::Task<> (*fill)(HostProviders&), const std::function<bool()>& shown)
{
    if (!host.openCore())
        return;
    bool done = false;
    // Captures nothing and takes its state as parameters: those live in the coroutine's frame,
    // while captures would go with the temporary lambda.
    spawn([](HostProviders& host, QCoro::Task<> (*fill)(HostProviders&), bool& done) -> QCoro::Task<> {
        try {
            auto filling = fill(host);
            co_await filling;
        } catch (...) {
            reportError(std::current_exception());
        }
        // Reached after an exception too, so a failed filling also ends the wait.
        done = true;
    }(host, fill, done));
    const QDeadlineTimer deadline(kFillTimeoutMs);
    while ((!done || (shown && !shown())) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

} // namespace ostrel
