// The kit's record of the menus and drop-down lists open now.
#include "host/ui/kit/layout_object.h"

namespace ostrel {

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
