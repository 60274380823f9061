#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// The product's mark drawn in code: a serving dome on a card that lifts every five seconds.
// It moves only when asked to, when logo animation is on for the process and when the desktop
// does not ask for reduced motion; otherwise it shows the closed lid.
class OstrelLogo : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor background MEMBER m_background NOTIFY looksChanged)
    Q_PROPERTY(QColor foreground MEMBER m_foreground NOTIFY looksChanged)
    Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY animateChanged)
    Q_PROPERTY(double phase READ phase WRITE setPhase NOTIFY phaseChanged)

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

    void paint(QPainter* painter) override;
    // Draws the mark at one moment of its cycle into a square of `side` pixels.
    static void paintMark(QPainter* painter, double side, double phase, const QColor& background,
                          const QColor& foreground);

Q_SIGNALS:
    void looksChanged();
    void animateChanged();
    void phaseChanged();

private:
    void updateMotion();
    void tick();

    QColor m_background;
    QColor m_foreground = Qt::white;
    bool m_animate = true;
    double m_phase = 0;
    QTimer m_frames;
    QElapsedTimer m_clock;
};

} // namespace ostrel
