#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// Steps a spin box by the wheel turned over it. Over a modal dialog, Qt's overlay hands the
// wheel over a pop-up above it to the dialog, which drops it; this takes the wheel from the
// window before the overlay sees it, wherever the spin box stands.
class WheelSteps : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    using QObject::QObject;

    [[nodiscard]] QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void targetChanged();

private:
    void watch(QQuickWindow* window);

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    // The part of a notch turned and not yet stepped, as a touchpad turns it.
    int m_angle = 0;
};

} // namespace ostrel
