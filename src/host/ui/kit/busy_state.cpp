// One guarded action at a time per screen.
#include "host/ui/kit/busy_state.h"

#include "core/async/task.h"
#include "host/ui/kit/guard.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QStyleHints>

#include <chrono>

#include <stdexcept>

namespace ostrel {

namespace {

// Runs one action at a time for a screen and keeps its busy flag raised until that action has
// ended. A script function enters through run, where runScript turns a returned promise into
// something to await; C++ callers hand runBusy a task factory. The action then passes through the
// guard, and the flag stays up for what is left of a double click. The screen is held by QPointer
// because it may be destroyed while the coroutine is suspended.
QCoro::Task<> runGuarded(QPointer<BusyState> state, QCoro::Task<> action)
{
    auto guarding = guard(state.get(), std::move(action));
    co_await guarding;
}

// Hands a script promise's outcome to C++: its `resolve` and `reject` are given to `then`.
class PromiseSettling : public QObject {
    Q_OBJECT

public:
    QJSValue reason;
    bool done = false;
    bool rejected = false;

    Q_INVOKABLE void resolve(const QJSValue& /*value*/)
    {
        done = true;
        Q_EMIT settled();
    }
    Q_INVOKABLE void reject(const QJSValue& why)
    {
        // The outcome is stored before the signal, since the coroutine that wakes on it reads
        // these fields.
        reason = why;
        done = rejected = true;
        Q_EMIT settled();
    }

Q_SIGNALS:
    void settled();
};

std::runtime_error scriptFailure(const QJSValue& error)
{
    return std::runtime_error(error.toString().toStdString());
}

QCoro::Task<> runScript(QJSEngine* engine, QJSValue action)
{
    const QJSValue result = action.call();
    if (result.isError())
        throw scriptFailure(result);
    QJSValue then = result.property(QStringLiteral("then"));
    if (!engine || !then.isCallable())
        co_return;
    PromiseSettling settling;
    // This object lives in the coroutine frame, so the script engine's garbage collector must not
    // delete it.
    QJSEngine::setObjectOwnership(&settling, QJSEngine::CppOwnership);
    const QJSValue handlers = engine->newQObject(&settling);
    then.callWithInstance(result, {handlers.property(QStringLiteral("resolve")),
                                   handlers.property(QStringLiteral("reject"))});
    // A thenable may call its handler right inside then; waiting for a signal already emitted
    // would never end.
    if (!settling.done) {
        auto settled = qCoro(&settling, &PromiseSettling::settled);
        co_await settled;
    }
    if (settling.rejected)
        throw scriptFailure(settling.reason);
}

} // namespace

std::chrono::milliseconds doubleClickLeft(const QElapsedTimer& since)
{
    // With an interval of 400 ms, 150 ms elapsed leaves 250; 600 elapsed would give -200 and
    // becomes 0.
    return std::max(std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval() - since.elapsed()),
                    std::chrono::milliseconds(0));
}

QCoro::Task<> restOfDoubleClick(QElapsedTimer since)
{
    const auto rest = doubleClickLeft(since);
    if (rest.count() > 0) {
        auto holding = QCoro::sleepFor(rest);
        co_await holding;
    }
}

QCoro::Task<> BusyState::runBusy(std::function<QCoro::Task<>()> action)
{
    if (m_busy)
        co_return;
    setBusy(true);
    QPointer<BusyState> self(this);
    // The destructor lowers the flag on each way out, including an exception.
    struct ClearBusy {
        QPointer<BusyState>& state;
        ~ClearBusy()
        {
            // Only while the screen is still there: a closed screen is not touched again.
            if (state)
                state->setBusy(false);
        }
    } clear{self};
    QElapsedTimer since;
    since.start();
    auto running = runGuarded(self, action());
    co_await running;
    // With the screen gone there is no button left to hold.
    if (self) {
        auto holding = restOfDoubleClick(since);
        co_await holding;
    }
}

void BusyState::run(const QJSValue& action)
{
    if (!action.isCallable())
        return;
    spawn(runBusy([engine = qjsEngine(this), action] { return runScript(engine, action); }));
}

void BusyState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

} // namespace ostrel

#include "busy_state.moc"
