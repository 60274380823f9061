// One list step at a time across the staff UI.
#include "host/ui/kit/list_steps.h"

#include "core/refused_action.h"
#include "host/ui/kit/guard.h"

namespace ostrel {

namespace {

// Lets one asynchronous list step run at a time. ListSteps::run holds m_running for the whole
// step, and a second call awaits this throwing task through guard instead of its action.
QCoro::Task<> refuseStep()
{
    throw RefusedAction(kAnotherStepRuns);
    // Makes this a coroutine, so the exception travels in the task and isn't thrown at the call.
    co_return;
}

} // namespace

ListSteps& ListSteps::shared()
{
    static ListSteps steps;
    return steps;
}

QCoro::Task<> ListSteps::run(QPointer<QObject> context, std::function<QCoro::Task<>()> action)
{
    if (m_running) {
        auto refusing = guard(std::move(context), refuseStep());
        co_await refusing;
        co_return;
    }
    m_running = true;
    // Lives in the coroutine's frame across the await, so the flag is cleared on success and on an
    // exception, including one from calling action.
    struct Finish {
        bool& running;
        ~Finish() { running = false; }
    } finish{m_running};
    auto guarded = guard(std::move(context), action());
    co_await guarded;
}

} // namespace ostrel
