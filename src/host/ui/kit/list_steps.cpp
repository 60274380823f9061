// One list step at a time across the staff UI, with a settle time after each.
#include "host/ui/kit/list_steps.h"

#include "host/ui/kit/guard.h"

namespace ostrel {

ListSteps& ListSteps::shared()
{
    static ListSteps steps;
    return steps;
}

bool ListSteps::ready() const
{
    if (m_running)
        return false;
    return !m_finishedAt || m_ticks() - *m_finishedAt >= kSettle;
}

QCoro::Task<> ListSteps::run(QPointer<QObject> context, std::function<QCoro::Task<>()> action)
{
    if (!ready())
        co_return;
    m_running = true;
    try {
        auto guarded = guard(std::move(context), action());
        co_await guarded;
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void ListSteps::finish()
{
    m_running = false;
    m_finishedAt = m_ticks();
}

} // namespace ostrel
