// Staff actions of a screen, each once at a time.
#include "host/ui/kit/screen_action.h"

#include "core/async/task.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>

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
        std::chrono::milliseconds rest{0};
        ~Release()
        {
            if (!actions)
                return;
            if (rest.count() == 0) {
                actions->held.remove(action);
                return;
            }
            // On a timer of the screen's own, so that nothing is left waiting once the screen is gone.
            QTimer::singleShot(rest, actions.data(), [held = actions.data(), name = action] { held->held.remove(name); });
        }
    } release{actions, action};
    QElapsedTimer since;
    since.start();
    const std::uint64_t asked = dialogsOpened();
    auto running = guard(owner, work());
    co_await running;
    if (hold == ActionHold::restOfDoubleClick && dialogsOpened() == asked)
        release.rest = doubleClickLeft(since);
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
