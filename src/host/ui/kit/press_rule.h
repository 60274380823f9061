#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QVariant>
#include <QObject>
#include <QPointer>
#include <QPointF>

#include <optional>

class QQuickWindow;

namespace ostrel {

class StillPress;

// One window's watch over its still-press items: notes where each stands on every frame, and
// checks the window's own presses and releases, by mouse or by touch, before any item sees them.
// A press on an item that moved within the still time is eaten; a release after the pressed item
// moved cancels the press, so nothing acts.
class PressRule : public QObject {
    Q_OBJECT

public:
    // The window's rule, made on first use.
    static PressRule& of(QQuickWindow* window);

    void add(StillPress* item);
    void remove(StillPress* item);
    // The last place of the pointer over the window, from the window's own events.
    [[nodiscard]] std::optional<QPointF> pointer() const { return m_pointer; }

Q_SIGNALS:
    // The pointer moved, left the window, or the window drew a frame (what lies under it may
    // have moved).
    void pointerMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PressRule(QQuickWindow* window);
    void noteAll();
    // Whether a press at `at` may go on; the items under it are kept for the release.
    bool pressAllowed(QPointF at);
    bool releaseAllowed();
    void setPointer(std::optional<QPointF> at);

    QQuickWindow* m_window;
    QList<QPointer<StillPress>> m_items;
    QList<QPointer<StillPress>> m_pressed;
    qint64 m_pressedAt = 0;
    bool m_eatRelease = false;
    bool m_eatTouch = false;
    std::optional<QPointF> m_pointer;
    // Items gone since the last frame, by key: a list that makes its delegates anew puts the same
    // item back at the same place, and that is no move.
    struct Gone {
        QRectF place;
        QVariant shows;
        qint64 changedAt = 0;
    };
    QHash<QString, Gone> m_gone;
};

} // namespace ostrel
