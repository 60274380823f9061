// The kit's record of the menus and drop-down lists open now, and of presses and scrolls.
#include "host/ui/kit/layout_object.h"

#include <QCoreApplication>
#include <QEvent>

namespace ostrel {

PageLayout::PageLayout(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool PageLayout::eventFilter(QObject* watched, QEvent* event)
{
    // Seen as the window system hands it to a window, before any item takes it.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        Q_EMIT pressedOrScrolled();
        break;
    default:
        break;
    }
    return false;
}

void PageLayout::popupOpened(QObject* popup)
{
    if (!popup || openPopups_.contains(popup))
        return;
    const bool was = popupOpen();
    openPopups_.insert(popup);
    // A popup destroyed while open never reports its closing.
    connect(popup, &QObject::destroyed, this, [this](QObject* gone) { popupClosed(gone); });
    if (!was)
        Q_EMIT popupOpenChanged();
}

void PageLayout::popupClosed(QObject* popup)
{
    if (!openPopups_.remove(popup))
        return;
    disconnect(popup, &QObject::destroyed, this, nullptr);
    if (!popupOpen())
        Q_EMIT popupOpenChanged();
}

} // namespace ostrel
