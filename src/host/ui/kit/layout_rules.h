#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace ostrel {

// The widths at which the page kit changes its layout.
inline constexpr double kActionsBesideTitleWidth = 900;
inline constexpr double kPanelsSideBySideWidth = 1000;
inline constexpr double kTwoSectionColumnsWidth = 1100;

[[nodiscard]] inline bool actionsBesideTitle(double width)
{
    return width >= kActionsBesideTitleWidth;
}

[[nodiscard]] inline bool panelsSideBySide(double width)
{
    return width >= kPanelsSideBySideWidth;
}

[[nodiscard]] inline int sectionColumns(int sections, double width)
{
    return sections >= 2 && width >= kTwoSectionColumnsWidth ? 2 : 1;
}

// The dialog sizes: maximum width, and maximum height (0: as tall as the content).
enum class ModalSize { small, medium, large };

inline constexpr double kModalInset = 24;

// The box a dialog of this size may take in a window; a height of 0 means "as its content".
[[nodiscard]] QSizeF modalBox(ModalSize size, const QSizeF& window);

// Where a drop-down of this size opens, relative to the control at `control` (in window
// coordinates): `gap` below it, or above it when there is no room below, and moved sideways so
// that it stays `kPopupMargin` inside the window.
inline constexpr double kPopupMargin = 8;
[[nodiscard]] QPointF dropPlace(const QRectF& control, const QSizeF& popup, const QSizeF& window, double gap);

} // namespace ostrel
