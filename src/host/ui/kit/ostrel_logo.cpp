// The animated brand mark.
#include "host/ui/kit/ostrel_logo.h"

#include "host/ui/kit/logo_motion.h"
#include "host/ui/kit/staff_input.h"
#include "host/ui/kit/theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

namespace ostrel {

namespace {

// Draws the mark and runs its animation. The conditions for movement meet in updateMotion, which
// is called again whenever a switch, the animate property, staff input or visibility changes. On a
// start it notes the clock and calls advance, which sets the phase and starts the timer that calls
// it again; on a stop it halts the timer and returns to phase 0. Painting reads only the phase and
// the two colors, in a design square of 64 units.
constexpr double kDesignSize = 64;

// One set for the whole process. The logos are not owned: each adds itself when constructed and
// takes itself out when destroyed, so no pointer outlives its item.
struct MotionSwitches {
    bool animationsOn = true;
    bool reduceMotion = false;
    std::vector<OstrelLogo*> logos;
};

MotionSwitches& switches()
{
    static MotionSwitches motion;
    return motion;
}

QColor withAlphaTimes(QColor color, double factor)
{
    // Scales the color's own alpha instead of replacing it: 0.5 at a factor of 0.8 becomes 0.4.
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

} // namespace

OstrelLogo::OstrelLogo(QQuickItem* parent) : QQuickPaintedItem(parent), m_background(paletteSeed(AppPalette::classic))
{
    setAntialiasing(true);
    m_now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    };
    // Each frame plans its own wait, from 66 ms in motion to 2800 ms between the lid's rest at
    // 0.90 and its next lift at 0.46.
    m_frames.setSingleShot(true);
    connect(&m_frames, &QTimer::timeout, this, &OstrelLogo::advance);
    connect(this, &OstrelLogo::looksChanged, this, [this] { update(); });
    connect(&StaffInput::instance(), &StaffInput::recentChanged, this, &OstrelLogo::updateMotion);
    switches().logos.push_back(this);
}

OstrelLogo::~OstrelLogo()
{
    std::erase(switches().logos, this);
}

void OstrelLogo::setAnimationsOn(bool on)
{
    switches().animationsOn = on;
    for (OstrelLogo* logo : switches().logos)
        logo->updateMotion();
}

bool OstrelLogo::animationsOn()
{
    return switches().animationsOn;
}

void OstrelLogo::setReduceMotion(bool reduce)
{
    switches().reduceMotion = reduce;
    for (OstrelLogo* logo : switches().logos)
        logo->updateMotion();
}

void OstrelLogo::setAnimate(bool animate)
{
    if (animate == m_animate)
        return;
    m_animate = animate;
    Q_EMIT animateChanged();
    updateMotion();
}

void OstrelLogo::setPhase(double phase)
{
    phase = std::clamp(phase, 0.0, 1.0);
    if (phase == m_phase)
        return;
    // Compared before m_phase is overwritten. From 0.1 to 0.3 the lid stays closed and the steam
    // invisible, so the phase changes without a repaint.
    const bool redraw = logoPose(phase) != logoPose(m_phase);
    m_phase = phase;
    Q_EMIT phaseChanged();
    if (redraw) {
        update();
        Q_EMIT drawingChanged();
    }
}

bool OstrelLogo::shown() const
{
    // An item outside any scene has no window and counts as not shown.
    const QQuickWindow* shownIn = window();
    return isVisible() && shownIn && shownIn->isVisible() && shownIn->visibility() != QWindow::Minimized;
}

void OstrelLogo::updateMotion()
{
    const bool move = m_animate && switches().animationsOn && !switches().reduceMotion
                      && StaffInput::instance().recent() && shown();
    // A repeated call while already moving must not reset m_cycleStart, or the lid would jump back
    // to the start.
    if (move == m_moving)
        return;
    m_moving = move;
    Q_EMIT movingChanged();
    if (move) {
        // Set before advance, which measures from it. The cycle opens with the closed lid shown at
        // rest, so the start has no jump.
        m_cycleStart = m_now();
        advance();
    } else {
        m_frames.stop();
        setPhase(0);
    }
}

void OstrelLogo::advance()
{
    // advance is public, so a call at rest must not start the timer again.
    if (!m_moving)
        return;
    // 12300 ms after the start this is 2300, phase 0.46, where the lid begins to rise.
    const int into = int((m_now() - m_cycleStart).count() % kLogoCycleMs);
    setPhase(double(into) / kLogoCycleMs);
    m_frames.start(logoFrameDelayMs(into));
}

void OstrelLogo::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemSceneChange) {
        // The logo listens to one window at a time; the old one must no longer drive it.
        disconnect(m_windowShown);
        if (value.window)
            m_windowShown = connect(value.window, &QWindow::visibilityChanged, this, &OstrelLogo::updateMotion);
    }
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        updateMotion();
}

void OstrelLogo::paint(QPainter* painter)
{
    // The shorter side keeps the mark square in an oblong item.
    paintMark(painter, std::min(width(), height()), m_phase, m_background, m_foreground);
}

void OstrelLogo::paintMark(QPainter* painter, double side, double phase, const QColor& background,
                           const QColor& foreground)
{
    const LogoPose pose = logoPose(phase);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // All coordinates below are design units: at a side of 32 the scale is 0.5 and the 3.5 outline
    // becomes 1.75 pixels.
    painter->scale(side / kDesignSize, side / kDesignSize);

    painter->setPen(Qt::NoPen);
    painter->setBrush(background);
    painter->drawRoundedRect(QRectF(0, 0, 64, 64), 14, 14);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(foreground, 3.5));
    painter->drawRoundedRect(QRectF(QPointF(19, 9), QPointF(45, 55)), 5.5, 5.5);

    if (pose.steamOpacity > 0) {
        const double dy = pose.steamRise;
        QPainterPath steam;
        for (const double x : {28.0, 32.0, 36.0}) {
            steam.moveTo(x, 38.8 + dy);
            // Each wisp bends left and then right on its way up from 38.8 to 34; dy shifts it as a
            // whole.
            steam.cubicTo(x - 1, 38 + dy, x - 1, 37.2 + dy, x, 36.4 + dy);
            steam.cubicTo(x + 1, 35.6 + dy, x + 1, 34.8 + dy, x, 34 + dy);
        }
        QPen pen(withAlphaTimes(foreground, pose.steamOpacity), 1.5);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawPath(steam);
    }

    // Keeps the lid's transform away from the bars drawn after it.
    painter->save();
    if (pose.lidLift != 0 || pose.lidTilt != 0) {
        // The lift is applied outside the rotation, so it stays straight up however far the lid
        // tilts. The two translations around the rotation make (32, 34) the pivot.
        painter->translate(0, pose.lidLift);
        painter->translate(32, 34);
        painter->rotate(pose.lidTilt);
        painter->translate(-32, -34);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(foreground);
    painter->drawEllipse(QPointF(32, 27.6), 1.9, 1.9);
    QPainterPath dome;
    dome.moveTo(32, 38.5);
    // Starts at the left end and sweeps clockwise over the top, which leaves the upper half of a
    // circle of radius 8.5.
    dome.arcTo(QRectF(32 - 8.5, 38.5 - 8.5, 17, 17), 180, -180);
    dome.closeSubpath();
    painter->drawPath(dome);
    painter->restore();

    painter->setPen(Qt::NoPen);
    painter->setBrush(foreground);
    painter->drawRoundedRect(QRectF(QPointF(22, 39.8), QPointF(42, 42.8)), 1.5, 1.5);
    painter->setBrush(withAlphaTimes(foreground, 0.8));
    painter->drawRoundedRect(QRectF(QPointF(28, 48.2), QPointF(36, 50.6)), 1.2, 1.2);
    painter->restore();
}

} // namespace ostrel
