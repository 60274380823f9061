// What the window's pictures show: the set-up screen, the shell's sidebar and page, the white
// boxes of maps and dialogs and the filled buttons, found by their colours.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace e2e {

// The colours of the set-up screen's header bar and of the page behind it; the shell's sidebar
// has the header's colour down its left edge, the lock and set-up screens the page's.
struct Colours {
    QRgb card;
    QRgb page;
};

bool showsHeaderBar(const QImage& window);

// The program's start error (another copy holds its ports): no header bar, and the filled
// "Try again" button under the message in the middle of the window.
bool showsStartError(const QImage& window);

Colours coloursOf(const QImage& setup);

bool showsSidebar(const QImage& window, const Colours& colours);

// The page beside the sidebar: from the first column of another colour than the sidebar's.
QRect pageArea(const QImage& shell, const Colours& colours);

// The first white box across the middle of `area`: the tables page's map.
QRect whiteBox(const QImage& image, const QRect& area);

// An open dialog's frame: the outermost pure white over the dimmed window; an empty rectangle
// while none shows.
QRect dialogBox(const QImage& image);

// A point just inside the lowest thing drawn on the white of `area`: a table placed below the others.
QPoint lowestThing(const QImage& image, const QRect& area);

// The light theme's filled buttons (and selected chips), and the tinted steps of order cards
// and request tiles.
inline constexpr QRgb kFilled = qRgb(243, 227, 223);
inline constexpr QRgb kStep = qRgb(240, 218, 214);

// A point inside the first filled button of `area`, from the top: the first run of 16 pixels
// in the button colour, halfway down the button.
std::optional<QPoint> filledButton(const QImage& image, const QRect& area, QRgb colour = kFilled);

// The leftmost column of the filled button around `inside`.
int buttonLeft(const QImage& image, QPoint inside);

QPoint mustFindButton(const QImage& image, const QRect& area, const QString& what);

// A point inside the last filled button of `area`, from the bottom.
std::optional<QPoint> lowestFilledButton(const QImage& image, const QRect& area);

// The middle of the lowest page entry of the sidebar (Settings): the last run of rows with
// something drawn in the icons' column, above the signed-in member's row.
QPoint lastSidebarEntry(const QImage& shell, const Colours& colours);

// The middles of the tabs' labels in a page's tab bar, left to right, found from the selected
// tab's underline: the runs of things drawn on the labels' line, icons with their words.
std::vector<QPoint> tabLabels(const QImage& image, const QRect& page);
// The middle of the selected tab's underline.
QPoint selectedTab(const QImage& image, const QRect& page);
QPoint lastTab(const QImage& image, const QRect& page);

// The middle of the first text in the light theme's primary colour in `area`, from the top:
// a text button's or an outlined button's label.
std::optional<QPoint> primaryText(const QImage& image, const QRect& area);

// The middle of the n-th table (from 0) of the first row of tables drawn on the map `area`.
QPoint tableInFirstRow(const QImage& image, const QRect& area, int n);

// The middle of the topmost of the text buttons stacked right above `y` in `area` (rows of a
// list, each ending in one): the core of text in the light theme's primary colour, in runs at
// most 60 px apart.
std::optional<QPoint> topTextButtonAbove(const QImage& image, const QRect& area, int y);

// The sidebar's lock button: the last of its bottom row, 40 px square, 8 px in from its right
// edge (the first column of another colour) and 12 px up from the bottom.
QPoint lockButton(const QImage& shell, const Colours& colours);

} // namespace e2e
