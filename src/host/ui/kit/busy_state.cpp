// One guarded action at a time per screen.
#include "host/ui/kit/busy_state.h"

#include "host/ui/kit/guard.h"

#include <QPointer>

namespace ostrel {

namespace {

QCoro::Task<> runGuarded(QPointer<BusyState> state, QCoro::Task<> action)
{
    auto guarding = guard(state.get(), std::move(action));
    co_await guarding;
}

} // namespace

QCoro::Task<> BusyState::runBusy(std::function<QCoro::Task<>()> action)
{
    if (m_busy)
        co_return;
    setBusy(true);
    QPointer<BusyState> self(this);
    struct ClearBusy {
        QPointer<BusyState>& state;
        ~ClearBusy()
        {
            // Only while the screen is still there: a closed screen is not touched again.
            if (state)
                state->setBusy(false);
        }
    } clear{self};
    auto running = runGuarded(self, action());
    co_await running;
}

void BusyState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace ostrel
