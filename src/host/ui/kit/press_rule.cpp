// A window's presses reach a list's item only once it has stood still.
#include "host/ui/kit/press_rule.h"

#include "host/ui/kit/still_press.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <utility>

namespace ostrel {

namespace {

// The pop-up, or the dim of a dialog, on top at the point: the press is its own, not the list's
// below it. Null when none lies there.
const QQuickItem* overlayAt(const QQuickWindow& window, QPointF at)
{
    const QQuickItem* top = nullptr;
    for (const QQuickItem* layer : window.contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem* shown : layer->childItems()) {
            if (shown->isVisible() && shown->contains(shown->mapFromScene(at)) && (!top || shown->z() >= top->z()))
                top = shown;
        }
    }
    return top;
}

} // namespace

PressRule& PressRule::of(QQuickWindow* window)
{
    if (auto* rule = window->findChild<PressRule*>(QString(), Qt::FindDirectChildrenOnly))
        return *rule;
    return *new PressRule(window);
}

PressRule::PressRule(QQuickWindow* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    // Every frame, before it is drawn: what staff see is what the record holds.
    connect(window, &QQuickWindow::afterAnimating, this, &PressRule::noteAll);
}

void PressRule::add(StillPress* item)
{
    m_items.removeAll(nullptr);
    if (!m_items.contains(item))
        m_items << item;
}

void PressRule::remove(StillPress* item)
{
    m_items.removeAll(item);
    if (const auto place = item->place(); place && !item->key().isEmpty())
        m_gone.insert(item->key(), {*place, item->shows(), item->changedAt()});
}

void PressRule::noteAll()
{
    const qint64 now = pressClock();
    for (const QPointer<StillPress>& item : std::as_const(m_items)) {
        if (!item)
            continue;
        const bool first = !item->place();
        item->note(now);
        const auto gone = first ? m_gone.constFind(item->key()) : m_gone.cend();
        if (gone != m_gone.cend() && gone->place == item->place() && gone->shows == item->shows())
            item->keepSince(gone->changedAt);
    }
    m_gone.clear();
    Q_EMIT pointerMoved();
}

void PressRule::setPointer(std::optional<QPointF> at)
{
    m_pointer = at;
    Q_EMIT pointerMoved();
}

bool PressRule::pressAllowed(QPointF at)
{
    m_pressed.clear();
    // Under a pop-up only its own rows count (a dialog's list).
    const QQuickItem* over = overlayAt(*m_window, at);
    // A move laid out and not drawn yet counts too: the press lands where the item is now.
    noteAll();
    const qint64 now = pressClock();
    bool still = true;
    for (const QPointer<StillPress>& item : std::as_const(m_items)) {
        if (!item || !item->covers(at) || (over && !over->isAncestorOf(item)))
            continue;
        m_pressed << item;
        if (now - item->changedAt() < StillPress::kStill.count()) {
            item->showMoved();
            still = false;
        }
    }
    m_pressedAt = now;
    return still;
}

bool PressRule::releaseAllowed()
{
    noteAll();
    bool still = true;
    for (const QPointer<StillPress>& item : std::as_const(m_pressed)) {
        // A change in the millisecond of the press came after it: the press found it still.
        if (item && item->changedAt() >= m_pressedAt) {
            item->showMoved();
            still = false;
        }
    }
    m_pressed.clear();
    return still;
}

bool PressRule::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        setPointer(static_cast<QSinglePointEvent*>(event)->scenePosition());
        return false;
    case QEvent::Leave:
        setPointer(std::nullopt);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPointF at = static_cast<QMouseEvent*>(event)->scenePosition();
        setPointer(at);
        m_eatRelease = !pressAllowed(at);
        return m_eatRelease;
    }
    case QEvent::MouseButtonRelease: {
        const bool eaten = std::exchange(m_eatRelease, false);
        if (!releaseAllowed() || eaten) {
            // The press ends without a click: the item under it moved before the release, or
            // the second press of a double click was refused after the first went through.
            if (QQuickItem* grabber = m_window->mouseGrabberItem())
                grabber->ungrabMouse();
            return true;
        }
        return false;
    }
    case QEvent::TouchBegin: {
        const auto& points = static_cast<QTouchEvent*>(event)->points();
        m_eatTouch = !points.isEmpty() && !pressAllowed(points.front().scenePosition());
        return m_eatTouch;
    }
    case QEvent::TouchEnd: {
        if (std::exchange(m_eatTouch, false))
            return true;
        if (releaseAllowed())
            return false;
        // The touched item moved before the finger left: whatever the touch pressed lets go
        // without a tap.
        auto* touch = static_cast<QTouchEvent*>(event);
        QTouchEvent cancel(QEvent::TouchCancel, touch->pointingDevice(), touch->modifiers());
        QCoreApplication::sendEvent(m_window, &cancel);
        return true;
    }
    default:
        return false;
    }
}

} // namespace ostrel
