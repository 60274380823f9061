// What the window's pictures show.
#include "finders.h"

#include "driver.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace e2e {
namespace {

// The light theme's primary text and its page.
constexpr QRgb kPrimary = qRgb(171, 52, 25);
// `tabLabels` takes any pixel that is not exactly this colour as drawn.
constexpr QRgb kPage = qRgb(246, 244, 242);

// A button's fill, also where the software renderer left it at the last step of its fade.
bool sameFill(QRgb pixel, QRgb fill)
{
    return std::abs(qRed(pixel) - qRed(fill)) <= 2 && std::abs(qGreen(pixel) - qGreen(fill)) <= 2
        && std::abs(qBlue(pixel) - qBlue(fill)) <= 2;
}

// Both ends belong to the row, and a left beyond the right finds nothing.
bool rowHas(const QImage& image, int y, int left, int right, const std::function<bool(QRgb)>& wanted)
{
    for (int x = left; x <= right; ++x)
        if (wanted(image.pixel(x, y)))
            return true;
    return false;
}

} // namespace

bool showsHeaderBar(const QImage& window)
{
    // Compares a point near the top left corner with one halfway down the same column; a bar
    // across the top makes them differ.
    return window.pixel(4, 4) != window.pixel(4, window.height() / 2);
}

bool showsStartError(const QImage& window)
{
    // The middle third of the height, 240 pixels wide: in a 900 by 600 window that is x 330 to 569
    // and y 200 to 399. A filled button there counts only without a header bar.
    const QRect middle(window.width() / 2 - 120, window.height() / 3, 240, window.height() / 3);
    return !showsHeaderBar(window) && filledButton(window, middle).has_value();
}

Colours coloursOf(const QImage& setup)
{
    // Samples the same two points that `showsHeaderBar` compares, so the colours need not be
    // written down here.
    return {setup.pixel(4, 4), setup.pixel(4, setup.height() / 2)};
}

bool showsSidebar(const QImage& window, const Colours& colours)
{
    return window.pixel(4, window.height() * 3 / 5) == colours.card;
}

QRect pageArea(const QImage& shell, const Colours& colours)
{
    // Walks along a row near the bottom while it has the card colour. With the card on columns 0
    // to 239 the edge is 240; that column is left out too, so the page starts at 241 and runs to
    // the picture's right side.
    const int y = shell.height() - 4;
    int edge = 0;
    while (edge < shell.width() && shell.pixel(edge, y) == colours.card)
        ++edge;
    return QRect(edge + 1, 0, shell.width() - edge - 1, shell.height());
}

QRect whiteBox(const QImage& image, const QRect& area)
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    // The middle row must cross the box, and its first unbroken white run gives the width:
    // anything drawn on that row inside the box would cut it short.
    const int y = area.center().y();
    int left = area.left();
    while (left <= area.right() && image.pixel(left, y) != kWhite)
        ++left;
    int right = left;
    while (right + 1 <= area.right() && image.pixel(right + 1, y) == kWhite)
        ++right;
    // Height is measured along a column just inside the left edge, away from what the box
    // contains.
    const int x = left + 2;
    int top = y;
    while (top - 1 >= area.top() && image.pixel(x, top - 1) == kWhite)
        --top;
    int bottom = y;
    while (bottom + 1 <= area.bottom() && image.pixel(x, bottom + 1) == kWhite)
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect dialogBox(const QImage& image)
{
    // Qt Quick's software renderer may leave part of a dialog at the last step of its fade,
    // 254 instead of 255; the dimmed window behind stays far darker.
    const auto white = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250;
    };
    // Searches from the picture's outer edges inwards, so texts and buttons inside the dialog do
    // not cut it short as they would a walk from within.
    const int y = image.height() / 2;
    int left = 0;
    while (left < image.width() - 1 && !white(left, y))
        ++left;
    // No white on the middle row means no dialog, told by an empty rectangle.
    if (!white(left, y))
        return {};
    int right = image.width() - 1;
    while (right > left && !white(right, y))
        --right;
    const int x = left + 2;
    int top = 0;
    while (top < image.height() - 1 && !white(x, top))
        ++top;
    int bottom = image.height() - 1;
    while (bottom > top && !white(x, bottom))
        --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QPoint lowestThing(const QImage& image, const QRect& area)
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    // Works upwards to the lowest row with anything not white and takes the average column of
    // those pixels, then goes 12 rows up to land inside the thing. Pixels at 100 to 139 on row 300
    // give (119, 288).
    for (int y = area.bottom(); y >= area.top(); --y) {
        qint64 sumX = 0;
        int count = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != kWhite) {
                sumX += x;
                ++count;
            }
        if (count > 0)
            return QPoint(int(sumX / count), y - 12);
    }
    fail(QStringLiteral("nothing is drawn on the map"));
    // Never reached, as `fail` throws, but its declaration does not tell the compiler so.
    return {};
}

std::optional<QPoint> filledButton(const QImage& image, const QRect& area, QRgb colour)
{
    // The first row from the top with 16 fill pixels side by side is taken as the button's upper
    // edge; shorter runs are passed over. The point lies 8 columns back, within the run, and
    // halfway down the fill in that column. A fill from x 100 on rows 50 to 89 is noticed at x 115
    // and gives (107, 69).
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = sameFill(image.pixel(x, y), colour) ? run + 1 : 0;
            if (run < 16)
                continue;
            int bottom = y;
            while (bottom + 1 <= area.bottom() && sameFill(image.pixel(x - 8, bottom + 1), colour))
                ++bottom;
            return QPoint(x - 8, (y + bottom) / 2);
        }
    }
    return std::nullopt;
}

int buttonLeft(const QImage& image, QPoint inside)
{
    // The colour comes from the given point, so this works for any fill, but the point must lie on
    // the fill and not on a letter.
    const QRgb colour = image.pixel(inside);
    int left = inside.x();
    while (left > 0 && sameFill(image.pixel(left - 1, inside.y()), colour))
        --left;
    return left;
}

QPoint mustFindButton(const QImage& image, const QRect& area, const QString& what)
{
    const auto found = filledButton(image, area);
    if (!found)
        fail(QStringLiteral("no %1 button").arg(what));
    // Holds a value here, since `fail` throws when there is none.
    return *found;
}

QPoint lockButton(const QImage& shell, const Colours& colours)
{
    const int y = shell.height() - 4;
    int edge = 0;
    while (edge < shell.width() && shell.pixel(edge, y) == colours.card)
        ++edge;
    // Reckoned from the sidebar's right edge and the window's bottom, not looked for: an edge at
    // 240 in a window 800 high gives (212, 768), whether or not a button is drawn there.
    return {edge - 8 - 20, shell.height() - 12 - 20};
}

std::optional<QPoint> lowestFilledButton(const QImage& image, const QRect& area)
{
    // The same search as `filledButton`, from the bottom up: the first hit is the button's lower
    // edge, and the walk upwards finds its top.
    for (int y = area.bottom(); y >= area.top(); --y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = sameFill(image.pixel(x, y), kFilled) ? run + 1 : 0;
            if (run < 16)
                continue;
            int top = y;
            while (top - 1 >= area.top() && sameFill(image.pixel(x - 8, top - 1), kFilled))
                --top;
            return QPoint(x - 8, (top + y) / 2);
        }
    }
    return std::nullopt;
}

QPoint lastSidebarEntry(const QImage& shell, const Colours& colours)
{
    // Only a narrow strip of columns is looked at, and 90 rows at the top and the bottom are left
    // out, so what stands there is not taken for a page.
    const int left = 20;
    const int right = 56;
    const auto drawn = [&](QRgb pixel) { return pixel != colours.card; };
    int bottom = -1;
    for (int y = shell.height() - 90; y >= 90 && bottom < 0; --y)
        if (rowHas(shell, y, left, right, drawn))
            bottom = y;
    if (bottom < 0)
        fail(QStringLiteral("the sidebar shows no pages"));
    // Grows upwards to the first empty row. A mark on rows 400 to 423 gives (78, 411): 40 columns
    // right of the strip's middle, at the mark's own height.
    int top = bottom;
    while (top - 1 >= 90 && rowHas(shell, top - 1, left, right, drawn))
        --top;
    return {(left + right) / 2 + 40, (top + bottom) / 2};
}

std::vector<QPoint> tabLabels(const QImage& image, const QRect& page)
{
    // Looks for the selected tab's underline, 40 pixels in a row of exactly the primary colour,
    // between 60 and 259 rows below the page's top. The labels are then expected 22 rows above it.
    for (int y = page.top() + 60; y < page.top() + 260; ++y) {
        int run = 0;
        for (int x = page.left(); x <= page.right() && run < 40; ++x)
            run = image.pixel(x, y) == kPrimary ? run + 1 : 0;
        if (run < 40)
            continue;
        // Columns with anything drawn across the labels' height; a gap wider than the one
        // between an icon and its words, or between words, parts two tabs.
        const int labels = y - 22;
        const auto drawn = [&](int x) {
            for (int row = labels - 6; row <= labels + 6; ++row)
                if (image.pixel(x, row) != kPage)
                    return true;
            return false;
        };
        std::vector<QPoint> tabs;
        int start = -1;
        // Far enough left that the first drawn column always begins a tab.
        int last = -100;
        for (int x = page.left() + 8; x <= page.right() - 8; ++x) {
            if (!drawn(x))
                continue;
            // With drawing on columns 100 to 130, 140 to 180 and from 220 on, the step from 130 to
            // 140 stays within one tab, while the step from 180 to 220 ends it with its middle at
            // 140.
            if (x - last > 24) {
                if (start >= 0)
                    tabs.push_back({(start + last) / 2, labels});
                start = x;
            }
            last = x;
        }
        // The last tab has no gap after it to end it.
        if (start >= 0)
            tabs.push_back({(start + last) / 2, labels});
        return tabs;
    }
    fail(QStringLiteral("no tab bar"));
    return {};
}

QPoint selectedTab(const QImage& image, const QRect& page)
{
    for (int y = page.top() + 60; y < page.top() + 260; ++y) {
        int run = 0;
        // Goes one column past the page so that a run reaching its right edge is ended too; the
        // range check comes first, so that extra column is never read.
        for (int x = page.left(); x <= page.right() + 1; ++x) {
            if (x <= page.right() && image.pixel(x, y) == kPrimary) {
                ++run;
                continue;
            }
            // At the first column after the run: columns 200 to 279 end at 280 with 80 counted,
            // which gives 240. The height is the underline's own, not the labels' as in
            // `tabLabels`.
            if (run >= 40)
                return {x - run / 2, y};
            run = 0;
        }
    }
    fail(QStringLiteral("no tab bar"));
    return {};
}

QPoint lastTab(const QImage& image, const QRect& page)
{
    // The labels come from left to right, so the last is the rightmost.
    return tabLabels(image, page).back();
}

std::optional<QPoint> primaryText(const QImage& image, const QRect& area)
{
    const auto primary = [](QRgb pixel) { return pixel == kPrimary; };
    // Takes the first unbroken block of rows with the exact primary colour and returns the middle
    // of everything so coloured in it. Text further down, after a row without that colour, is left
    // out.
    int top = area.top();
    while (top <= area.bottom() && !rowHas(image, top, area.left(), area.right(), primary))
        ++top;
    if (top > area.bottom())
        return std::nullopt;
    int bottom = top;
    while (bottom + 1 <= area.bottom() && rowHas(image, bottom + 1, area.left(), area.right(), primary))
        ++bottom;
    // Started at the opposite sides, so the first pixel found sets both.
    int left = area.right();
    int right = area.left();
    for (int y = top; y <= bottom; ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (primary(image.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return QPoint((left + right) / 2, (top + bottom) / 2);
}

QPoint tableInFirstRow(const QImage& image, const QRect& area, int n)
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    const auto drawn = [&](QRgb pixel) { return pixel != kWhite; };
    // The topmost drawn row sets the height for the whole search, so the first row of tables is
    // the one that begins there.
    int top = area.top();
    while (top <= area.bottom() && !rowHas(image, top, area.left(), area.right(), drawn))
        ++top;
    // Halfway down a table, where its box is drawn from border to border.
    const int y = top + 30;
    int found = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        // Passes on only the first column of each drawn run, so a table counts once however wide
        // it is.
        if (!drawn(image.pixel(x, y)) || (x > area.left() && drawn(image.pixel(x - 1, y))))
            continue;
        // Counting starts at 0: for n = 1 with boxes on 100 to 179 and 220 to 299, the second
        // gives x 259.
        if (++found < n)
            continue;
        int end = x;
        while (end + 1 <= area.right() && drawn(image.pixel(end + 1, y)))
            ++end;
        return {(x + end) / 2, y};
    }
    fail(QStringLiteral("the map shows no table %1 in its first row").arg(n + 1));
    return {};
}

std::optional<QPoint> topTextButtonAbove(const QImage& image, const QRect& area, int y)
{
    const auto primary = [](QRgb pixel) { return pixel == kPrimary; };
    std::optional<int> top;
    int bottom = -1;
    // Climbs from label to label and keeps the topmost. The first may be any distance above `y`;
    // after that the search ends once 60 rows above the last hit bring nothing new.
    for (int row = y; row >= area.top() && (!top || *top - row <= 60); --row) {
        if (!rowHas(image, row, area.left(), area.right(), primary))
            continue;
        // Glyphs leave rows without a pixel of exactly that colour; a label is one run.
        if (!top || *top - row > 8)
            bottom = row;
        top = row;
    }
    if (!top)
        return std::nullopt;
    // The label's middle, from its rightmost glyph: the buttons end their rows.
    const int middle = (*top + bottom) / 2;
    // The first hit from the right is the label's last glyph, and 20 columns back lies within the
    // button.
    for (int x = area.right(); x >= area.left(); --x)
        for (int row = *top; row <= bottom; ++row)
            if (primary(image.pixel(x, row)))
                return QPoint(x - 20, middle);
    return std::nullopt;
}

} // namespace e2e
