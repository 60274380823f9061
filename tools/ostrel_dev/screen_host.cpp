// The host that rendered staff screens read from: a real core over a given data folder.
#include "screen_host.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host/music/recording_output.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace ostrel {

namespace {

// Limits the closing as well as the opening, since both go through waitUntil.
constexpr int kOpenTimeoutMs = 60'000;

// Handles events on the calling thread while it waits, so the work waited for can go on there. It
// returns in the same way when the time runs out, without telling the caller.
void waitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kOpenTimeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

} // namespace

HostProviders::Options screenHostOptions(const QString& data)
{
    HostServer::Options server;
    // Port 0 lets the system pick a free port. The other two are emptied, so no fixed port is
    // asked for here.
    server.port = 0;
    server.fallbackPort.reset();
    server.oldCardsPort.reset();
    // One network card with an address the router handed out, whatever the machine has.
    AddressSource addresses = AddressSource::fixed({{QStringLiteral("192.168.1.20"), QStringLiteral("192.168.1.1"),
                                                     QStringLiteral("3c:52:82:4e:19:a0"), false}});
    return {data, [] { return std::make_unique<test::RecordingOutput>(); }, server, std::move(addresses)};
}

void openHostForScreens(const QString& data)
{
    HostProviders& host = HostProviders::instance();
    host.configure(screenHostOptions(data));
    host.start();
    waitUntil([&host] {
        using Phase = HostProviders::StartPhase;
        using Setup = HostProviders::SetupPhase;
        // Running is not enough, as the set-up flag may still be unread then and a screen would be
        // drawn too early. A failed start ends the wait at once instead of using up the minute.
        return host.phase() == Phase::failed
               || (host.phase() == Phase::running && host.setup() != Setup::unknown && host.setup() != Setup::loading);
    });
}

void closeHostForScreens()
{
    bool closed = false;
    spawn([](bool& closed) -> QCoro::Task<> {
        try {
            auto closing = HostProviders::instance().shutDown();
            co_await closing;
        } catch (...) {
            reportError(std::current_exception());
        }
        // Set after the catch, so a shutdown that throws is reported and still ends the wait.
        closed = true;
    }(closed));
    waitUntil([&closed] { return closed; });
}

} // namespace ostrel
