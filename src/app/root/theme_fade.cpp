// The theme change's fade: a picture of the old colours fading out over the new.
#include "app/root/theme_fade.h"

#include "app/root/device_preferences.h"

#include <QPainter>
#include <QQuickWindow>

namespace ostrel {

ThemeFade::ThemeFade(QQuickItem* parent) : QQuickPaintedItem(parent), m_fading(this, "opacity")
{
    setVisible(false);
    m_fading.setDuration(int(kDuration.count()));
    m_fading.setStartValue(1.0);
    m_fading.setEndValue(0.0);
    connect(&m_fading, &QPropertyAnimation::finished, this, [this] {
        setVisible(false);
        // Frees the window-sized picture as soon as the fade has run to its end.
        m_before = QImage();
    });
    connect(&DevicePreferences::instance(), &DevicePreferences::themeChanging, this, &ThemeFade::fadeFromNow);
}

void ThemeFade::fadeFromNow()
{
    QQuickWindow* shown = window();
    if (!shown || !shown->isExposed())
        return;
    // Hidden before the grab, so a fade still running does not leave its half-transparent picture
    // in the new one.
    setVisible(false);
    m_before = shown->grabWindow();
    if (m_before.isNull())
        return;
    setVisible(true);
    update();
    // start() does nothing on a running animation; stopping first makes the fade begin again at
    // opacity 1, and stop() does not emit finished, so the new picture stays.
    m_fading.stop();
    m_fading.start();
}

void ThemeFade::paint(QPainter* painter)
{
    painter->drawImage(boundingRect(), m_before);
}

} // namespace ostrel
