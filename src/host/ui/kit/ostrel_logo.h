#pragma once

#include <QColor>
#include <QMetaObject>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

namespace ostrel {

// The product's mark drawn in code: a serving dome on a card that lifts every five seconds.
// It moves only when asked to, when logo animation is on for the process, when the desktop
// does not ask for reduced motion, while staff use the window (StaffInput) and while it is
// shown in a window that is shown; otherwise it shows the closed lid and asks for no frames.
// While it moves it draws a frame only when the drawing changes, at most 15 a second.
class OstrelLogo : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor background MEMBER m_background NOTIFY looksChanged)
    Q_PROPERTY(QColor foreground MEMBER m_foreground NOTIFY looksChanged)
    Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY animateChanged)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)

public:
    explicit OstrelLogo(QQuickItem* parent = nullptr);
    ~OstrelLogo() override;

    // Turns every logo's animation off or on at once (screenshots and tests turn it off).
    static void setAnimationsOn(bool on);
    [[nodiscard]] static bool animationsOn();
    // The desktop's wish for less motion.
    static void setReduceMotion(bool reduce);

    [[nodiscard]] bool animate() const { return m_animate; }
    void setAnimate(bool animate);
    // The moment of the 5 s cycle drawn, 0 to 1.
    [[nodiscard]] double phase() const { return m_phase; }
    void setPhase(double phase);
    [[nodiscard]] bool moving() const { return m_moving; }

    // Where the cycle's time comes from: a steady clock unless a test gives its own.
    using Clock = std::function<std::chrono::milliseconds()>;
    void setClock(Clock clock) { m_now = std::move(clock); }
    // Draws the moment of the cycle the clock has reached and plans the next frame; the frame
    // timer calls it.
    void advance();

    void paint(QPainter* painter) override;
    // Draws the mark at one moment of its cycle into a square of `side` pixels.
    static void paintMark(QPainter* painter, double side, double phase, const QColor& background,
                          const QColor& foreground);

Q_SIGNALS:
    void looksChanged();
    void animateChanged();
    void phaseChanged();
    void movingChanged();
    // A new drawing was asked for: the pose differs from the one drawn.
    void drawingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void updateMotion();
    [[nodiscard]] bool shown() const;

    QColor m_background;
    QColor m_foreground = Qt::white;
    bool m_animate = true;
    bool m_moving = false;
    double m_phase = 0;
    QTimer m_frames;
    Clock m_now;
    std::chrono::milliseconds m_cycleStart{0};
    QMetaObject::Connection m_windowShown;
};

} // namespace ostrel
