// The wheel over a spin box, taken from its window.
#include "host/ui/kit/wheel_steps.h"

#include <QWheelEvent>

#include <cstdlib>

namespace ostrel {

namespace {

// One notch of a mouse wheel.
constexpr int kNotch = 120;

} // namespace

void WheelSteps::setTarget(QQuickItem* target)
{
    if (target == m_target)
        return;
    if (m_target)
        disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    watch(target ? target->window() : nullptr);
    if (target)
        connect(target, &QQuickItem::windowChanged, this, &WheelSteps::watch);
    Q_EMIT targetChanged();
}

void WheelSteps::watch(QQuickWindow* window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // The filter installed last runs first, before the overlay's own.
    if (window)
        window->installEventFilter(this);
}

bool WheelSteps::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || watched != m_window || !m_target || !m_target->isVisible() || !m_target->isEnabled())
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    if (!m_target->contains(m_target->mapFromScene(wheel->position())))
        return false;
    m_angle += wheel->angleDelta().y();
    const int steps = m_angle / kNotch;
    m_angle -= steps * kNotch;
    for (int i = 0; i < std::abs(steps); ++i)
        QMetaObject::invokeMethod(m_target, steps > 0 ? "increase" : "decrease");
    return true;
}

} // namespace ostrel
