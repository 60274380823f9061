// Staff actions of a screen, each once at a time.
#include "host/ui/kit/screen_action.h"

#include "core/async/task.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>

namespace ostrel {

namespace {

// The actions of one view model that run or hold the rest of their double click.
class ActionsHeld : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    QSet<QString> held;
};

QCoro::Task<> holdWhileRunning(QPointer<ActionsHeld> actions, QString action, QPointer<QObject> owner,
                               std::function<QCoro::Task<>()> work, ActionHold hold)
{
    struct Release {
        QPointer<ActionsHeld>& actions;
        const QString& action;
        ~Release()
        {
            if (actions)
                actions->held.remove(action);
        }
    } release{actions, action};
    QElapsedTimer since;
    since.start();
    const std::uint64_t asked = dialogsOpened();
    auto running = guard(owner, work());
    co_await running;
    if (hold == ActionHold::restOfDoubleClick && actions && dialogsOpened() == asked) {
        auto holding = restOfDoubleClick(since);
        co_await holding;
    }
}

} // namespace

void runAction(QObject* owner, const QString& action, std::function<QCoro::Task<>()> work, ActionHold hold)
{
    auto* actions = owner->findChild<ActionsHeld*>(QString(), Qt::FindDirectChildrenOnly);
    if (!actions)
        actions = new ActionsHeld(owner);
    if (actions->held.contains(action))
        return;
    actions->held.insert(action);
    spawn(holdWhileRunning(actions, action, owner, std::move(work), hold));
}

} // namespace ostrel

#include "screen_action.moc"
