// The last mouse press of the application's windows.
#include "host/ui/kit/last_press.h"

#include "host/ui/kit/app_filter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QStyleHints>

namespace ostrel {

namespace {

// Remembers the latest mouse press in one static record that the event filter overwrites and
// recent reads back. Nothing is recorded until install has run. The QPointer clears itself when
// its window is destroyed, so a later window at the same address isn't taken for the old one.
struct Press {
    QPointer<QWindow> window;
    QPointF at;
    QElapsedTimer since;
};

Press& lastPress()
{
    static Press press;
    return press;
}

} // namespace

void LastPress::install()
{
    installAppFilterOnce<LastPress>();
}

std::optional<QPointF> LastPress::recent(const QQuickWindow* window)
{
    const Press& press = lastPress();
    // The null check comes first because a cleared QPointer would equal a null window. The timer
    // is invalid until the first press.
    if (!window || press.window != window || !press.since.isValid()
        || press.since.elapsed() > QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return std::nullopt;
    return press.at;
}

bool LastPress::eventFilter(QObject* watched, QEvent* event)
{
    // Only delivery to the window itself counts, where scenePosition is in that window's scene.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
        Press& press = lastPress();
        press.window = static_cast<QWindow*>(watched);
        press.at = static_cast<QMouseEvent*>(event)->scenePosition();
        press.since.start();
    }
    // The press is only observed and goes on to its receiver.
    return false;
}

} // namespace ostrel
