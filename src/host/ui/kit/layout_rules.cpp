// The dialog sizes within a window.
#include "host/ui/kit/layout_rules.h"

#include <algorithm>

namespace ostrel {

// Works out dialog boxes and drop-down positions from the given sizes alone, keeping no state. A
// dialog gets its preferred size, cut to the window less kModalInset on both sides and never below
// zero: medium in an 800 by 600 window becomes 752 by 552.
QSizeF modalBox(ModalSize size, const QSizeF& window)
{
    const double roomWidth = std::max(0.0, window.width() - 2 * kModalInset);
    const double roomHeight = std::max(0.0, window.height() - 2 * kModalInset);
    switch (size) {
    case ModalSize::small:
        return {std::min(480.0, roomWidth), 0};
    case ModalSize::medium:
        return {std::min(760.0, roomWidth), std::min(760.0, roomHeight)};
    case ModalSize::large:
        break;
    }
    return {std::min(1200.0, roomWidth), std::min(860.0, roomHeight)};
}

QPointF dropPlace(const QRectF& control, const QSizeF& popup, const QSizeF& window, double gap)
{
    const double below = control.bottom() + gap;
    const double above = control.top() - gap - popup.height();
    double y = below;
    if (below + popup.height() > window.height() - kPopupMargin) {
        // The side with more room when neither holds it whole; the menu scrolls there.
        y = above >= kPopupMargin || control.top() > window.height() - control.bottom() ? std::max(kPopupMargin, above) : below;
    }
    // The inner max keeps the upper bound from falling under the lower, which std::clamp requires;
    // a popup that is too wide starts at the left margin.
    const double x = std::clamp(control.left(), kPopupMargin, std::max(kPopupMargin, window.width() - kPopupMargin - popup.width()));
    return {x - control.left(), y - control.top()};
}

} // namespace ostrel
