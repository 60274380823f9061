#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace ostrel {

// The kit's press rule for what stands in a list, card, lane or grid: a press acts only on an
// item that has stood at the same place, with the same identity and showing the same, for
// `kStill` before the press and until the release. Placed over the item (it takes no events);
// the window's own presses are checked, so every control inside is covered. A press refused
// reaches nothing, and `moved` is up for a moment so the item can show that it moved.
class StillPress : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // What the item stands for (an order's id, say); another is another item.
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    // What it shows that a press acts on (a status, say); a change counts as a move.
    Q_PROPERTY(QVariant shows READ shows WRITE setShows NOTIFY showsChanged)
    Q_PROPERTY(bool moved READ moved NOTIFY movedChanged)

public:
    static constexpr std::chrono::milliseconds kStill{600};
    static constexpr std::chrono::milliseconds kMovedShown{900};

    explicit StillPress(QQuickItem* parent = nullptr);
    ~StillPress() override;

    [[nodiscard]] QString key() const { return m_key; }
    void setKey(const QString& key);
    [[nodiscard]] QVariant shows() const { return m_shows; }
    void setShows(const QVariant& shows);
    [[nodiscard]] bool moved() const { return m_moved; }

    // Where it stands in its window now, or nothing while it is out of sight: hidden, or cut
    // off by a clipping item (a scrolled list) at `at`.
    [[nodiscard]] bool covers(QPointF at) const;
    // Takes note of where it stands now; a change since the last note counts from `now`.
    void note(qint64 now);
    // When it last moved or changed, on the rule's clock.
    [[nodiscard]] qint64 changedAt() const { return m_changedAt; }
    // Where the last note found it in the window; nothing before the first.
    [[nodiscard]] std::optional<QRectF> place() const { return m_placed ? std::optional(m_place) : std::nullopt; }
    // It stands for an item made anew in the same place, which stood still since `changedAt`.
    void keepSince(qint64 changedAt) { m_changedAt = changedAt; }
    // Shows for a moment that it moved.
    void showMoved();

Q_SIGNALS:
    void keyChanged();
    void showsChanged();
    void movedChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void changedNow();
    void setMoved(bool moved);

    QString m_key;
    QVariant m_shows;
    bool m_moved = false;
    QRectF m_place;
    bool m_placed = false;
    qint64 m_changedAt = 0;
    QTimer* m_movedTimer;
    QPointer<QQuickWindow> m_window;
};

// The rule's clock, shared by every window: milliseconds since the process started it.
[[nodiscard]] qint64 pressClock();

} // namespace ostrel
