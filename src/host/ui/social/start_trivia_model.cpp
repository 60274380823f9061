// The trivia start dialog over the host's trivia service.
#include "host/ui/social/start_trivia_model.h"

#include "core/async/task.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/root/host_providers.h"

#include <QPointer>

namespace ostrel {

// Starts a trivia game with the dialog's choices: start() launches startNow(), which runs run()
// under BusyState, and run() emits started once the service's start has completed.
StartTriviaModel::StartTriviaModel(QObject* parent) : StartTriviaModel(HostProviders::instance(), parent) {}

StartTriviaModel::StartTriviaModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_busy(new BusyState(this))
{
    connect(m_busy, &BusyState::busyChanged, this, &StartTriviaModel::changed);
}

bool StartTriviaModel::busy() const
{
    return m_busy->busy();
}

void StartTriviaModel::start()
{
    spawn(startNow());
}

QCoro::Task<> StartTriviaModel::startNow()
{
    // The choices are copied as the start begins, so editing a field while it runs does not change
    // the game being started.
    auto running = m_busy->runBusy([this, count = m_count, prize = m_prize, seconds = m_seconds] { return run(count, prize, seconds); });
    co_await running;
}

QCoro::Task<> StartTriviaModel::run(int count, QString prize, int seconds)
{
    QPointer<StartTriviaModel> self(this);
    auto starting = m_host.core().trivia.start(count, std::move(prize), seconds);
    co_await starting;
    // The model can be destroyed during the await. An exception from the await leaves the
    // coroutine before this point, so started is not emitted.
    if (self)
        Q_EMIT self->started();
}

} // namespace ostrel
