// Clamped scrolling for every flickable, set as it is first scrolled.
#include "host/ui/kit/firm_scrolling.h"

#include "host/ui/kit/app_filter.h"

#include <QEvent>
#include <QVariant>

namespace ostrel {

namespace {

// Flickable.BoundsBehavior: StopAtBounds, and the default that overshoots by drag and by flick.
constexpr int kStopAtBounds = 0;
constexpr int kDragAndOvershootBounds = 3;

bool startsMoving(QEvent::Type type)
{
    switch (type) {
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        return true;
    default:
        return false;
    }
}

} // namespace

void FirmScrolling::install()
{
    installAppFilterOnce<FirmScrolling>();
}

bool FirmScrolling::eventFilter(QObject* watched, QEvent* event)
{
    if (startsMoving(event->type()) && watched->inherits("QQuickFlickable")
        && watched->property("boundsBehavior").toInt() == kDragAndOvershootBounds)
        watched->setProperty("boundsBehavior", kStopAtBounds);
    return false;
}

} // namespace ostrel
