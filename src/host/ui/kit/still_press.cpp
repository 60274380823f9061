// An item of a list that presses reach only once it has stood still.
#include "host/ui/kit/still_press.h"

#include "host/ui/kit/press_rule.h"

#include <QElapsedTimer>
#include <QQuickWindow>

namespace ostrel {

// Keeps, for one list item, the time since which it has stood still and shown the same thing. A
// new key, shown value, visibility or window restarts that time at once, while a move is found
// only when note() compares the item's scene rectangle with the last one. The item joins its
// window's PressRule on entering the window and leaves it on changing windows or being destroyed.
qint64 pressClock()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

StillPress::StillPress(QQuickItem* parent) : QQuickItem(parent), m_movedTimer(new QTimer(this))
{
    m_movedTimer->setSingleShot(true);
    m_movedTimer->setInterval(kMovedShown);
    connect(m_movedTimer, &QTimer::timeout, this, [this] { setMoved(false); });
    m_changedAt = pressClock();
}

StillPress::~StillPress()
{
    // A QPointer reads null once the window is destroyed, so no rule is looked up for a dead
    // window.
    if (m_window)
        PressRule::of(m_window).remove(this);
}

void StillPress::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        if (m_window)
            PressRule::of(m_window).remove(this);
        m_window = value.window;
        if (m_window)
            PressRule::of(m_window).add(this);
        // The old rectangle belongs to the former scene, so the next note() records a place
        // without counting a move.
        m_placed = false;
        changedNow();
    } else if (change == ItemVisibleHasChanged) {
        changedNow();
    }
    QQuickItem::itemChange(change, value);
}

void StillPress::setKey(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    changedNow();
    Q_EMIT keyChanged();
}

void StillPress::setShows(const QVariant& shows)
{
    if (shows == m_shows)
        return;
    m_shows = shows;
    changedNow();
    Q_EMIT showsChanged();
}

void StillPress::changedNow()
{
    m_changedAt = pressClock();
}

bool StillPress::covers(QPointF at) const
{
    if (!isVisible() || width() <= 0 || height() <= 0 || !contains(mapFromScene(at)))
        return false;
    // Clipping ancestors must contain the point too: a row scrolled half out of its list covers
    // only the visible half.
    for (const QQuickItem* up = parentItem(); up; up = up->parentItem()) {
        if (up->clip() && !up->contains(up->mapFromScene(at)))
            return false;
    }
    return true;
}

void StillPress::note(qint64 now)
{
    const QRectF place = mapRectToScene(QRectF(0, 0, width(), height()));
    if (m_placed && place == m_place)
        return;
    if (m_placed)
        m_changedAt = now;
    m_place = place;
    m_placed = true;
}

void StillPress::showMoved()
{
    setMoved(true);
    // Starting a running timer restarts it: a second refusal after 500 ms keeps `moved` up until
    // 1400 ms.
    m_movedTimer->start();
}

void StillPress::setMoved(bool moved)
{
    if (moved == m_moved)
        return;
    m_moved = moved;
    Q_EMIT movedChanged();
}

} // namespace ostrel
