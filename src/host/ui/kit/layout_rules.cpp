// The dialog sizes within a window.
#include "host/ui/kit/layout_rules.h"

#include <algorithm>

namespace ostrel {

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

} // namespace ostrel
