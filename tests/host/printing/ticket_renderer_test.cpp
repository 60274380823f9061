/*
 * Pins the renderer's layout in dots: margins, line heights, wrapping, rules and QR codes. The
 * tests render a ticket of one line or none and measure the bitmap, by its height or through
 * runs(), which turns a row of dots into black spans. Expected heights are written as 8 + content
 * + 8, for the margins above and below.
 */
#include "host/printing/qr_matrix.h"
#include "host/printing/ticket_renderer.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

const TicketRenderer renderer;

bool allWhite(const MonoBitmap& bitmap)
{
    // A black dot sets a bit, so the paper is white exactly when the count of zero bytes equals
    // the size.
    return bitmap.bytes.count('\0') == bitmap.bytes.size();
}

// The x ranges of black runs along one row.
std::vector<std::pair<int, int>> runs(const MonoBitmap& bitmap, int y)
{
    // The end of a range is exclusive: {8, 568} covers dots 8 to 567, which is 560 dots.
    std::vector<std::pair<int, int>> out;
    for (int x = 0; x < bitmap.width; ++x) {
        if (!bitmap.isBlack(x, y))
            continue;
        // The last run ends where this dot begins, so the dot extends it; otherwise a white dot
        // lay between and a new run starts.
        if (!out.empty() && out.back().second == x)
            out.back().second = x + 1;
        else
            out.push_back({x, x + 1});
    }
    return out;
}

TEST(TicketRenderer, GapsAndMarginsGiveWhitePaper)
{
    // With no lines at all, the two margins of 8 still give 16 rows.
    const MonoBitmap empty = renderer.render(Ticket{}, 576);
    EXPECT_EQ(std::pair(empty.width, empty.height), std::pair(576, 16));
    EXPECT_TRUE(allWhite(empty));
    const MonoBitmap gap = renderer.render(Ticket{{TicketGap{16}}}, 576);
    EXPECT_EQ(std::pair(gap.width, gap.height), std::pair(576, 32));
    EXPECT_TRUE(allWhite(gap));
    // A fraction of a dot still takes a whole row.
    EXPECT_EQ(renderer.render(Ticket{{TicketGap{0.5}}}, 576).height, 17);
}

TEST(TicketRenderer, TextLinesAreOneAndAQuarterFontSizesHigh)
{
    // The normal size gives 1.25 × 24 = 30 rows and the huge size 1.25 × 52 = 65.
    EXPECT_EQ(renderer.render(Ticket{{TicketText{QStringLiteral("Soup")}}}, 576).height, 8 + 30 + 8);
    EXPECT_EQ(renderer.render(Ticket{{TicketText{QStringLiteral("Soup"), TicketSize::huge}}}, 576).height, 8 + 65 + 8);
    // Two words that can't share the inner width wrap onto a second line.
    const QString wide = QString(15, u'W') + u' ' + QString(15, u'W');
    EXPECT_EQ(renderer.render(Ticket{{TicketText{wide}}}, 576).height, 8 + 60 + 8);
}

TEST(TicketRenderer, TextStaysInsideTheMargins)
{
    const MonoBitmap bitmap =
        renderer.render(Ticket{{TicketRow{QString(60, u'x'), QStringLiteral("12,345₮"), TicketSize::normal, true}}}, 384);
    for (int y = 0; y < bitmap.height; ++y) {
        for (const auto& [from, to] : runs(bitmap, y)) {
            EXPECT_GE(from, 8);
            EXPECT_LE(to, 384 - 8);
        }
    }
    EXPECT_GT(bitmap.height, 8 + 30 + 8) << "a long name wraps instead of running into the price";
}

// A guest's name or note that holds markup prints as the characters typed: a heading stays one
// line of the normal size, tags take their room and an entity is not decoded.
TEST(TicketRenderer, MarkupInAGuestsTextPrintsAsTyped)
{
    // Measures from the leftmost to the rightmost black dot over all rows, so the text must leave
    // some ink for the width to mean anything.
    const auto inkedWidth = [](const char* text) {
        const MonoBitmap bitmap = renderer.render(Ticket{{TicketText{QString::fromUtf8(text)}}}, 576);
        int from = bitmap.width;
        int to = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (const auto& [left, right] : runs(bitmap, y)) {
                from = std::min(from, left);
                to = std::max(to, right);
            }
        }
        return to - from;
    };
    EXPECT_EQ(renderer.render(Ticket{{TicketText{QStringLiteral("<h1>PAID</h1>")}}}, 576).height, 8 + 30 + 8);
    // Typed out, the tagged text has eleven characters against four. Were the tags taken as
    // markup, the two widths would be nearly equal.
    EXPECT_GT(inkedWidth("<b>Anna</b>"), 2 * inkedWidth("Anna"));
    EXPECT_GT(inkedWidth("&lt;"), 2 * inkedWidth("<"));
}

TEST(TicketRenderer, DividersAreTwoDotRulesWithDashesEvery12Dots)
{
    const MonoBitmap solid = renderer.render(Ticket{{TicketDivider{false}}}, 576);
    EXPECT_EQ(solid.height, 32);
    // The divider takes 16 rows between the margins, and its two-dot rule sits in the middle, on
    // rows 15 and 16.
    EXPECT_EQ(runs(solid, 15), (std::vector<std::pair<int, int>>{{8, 568}}));
    EXPECT_EQ(runs(solid, 16), runs(solid, 15));
    EXPECT_TRUE(runs(solid, 14).empty());
    EXPECT_TRUE(runs(solid, 17).empty());

    const auto dashes = runs(renderer.render(Ticket{{TicketDivider{true}}}, 576), 16);
    // Dashes of 6 dots start at 8, 20, 32 and so on. The 47th starts at 8 + 46 × 12 = 560, and a
    // next one at 572 would lie past the inner edge at 568.
    ASSERT_EQ(dashes.size(), 47u);
    EXPECT_EQ(dashes.front(), std::pair(8, 14));
    EXPECT_EQ(dashes[1], std::pair(20, 26));
    EXPECT_EQ(dashes.back(), std::pair(560, 566));
    // On 320-dot paper the inner edge is 312, so the dash starting at 308 is cut to 4 dots.
    EXPECT_EQ(runs(renderer.render(Ticket{{TicketDivider{true}}}, 320), 16).back(), std::pair(308, 312));
}

TEST(TicketRenderer, QrCodesFitTheLineSizeAndThePaper)
{
    // 37 bytes take version 3 at level M: 29 modules, 37 with the quiet zone.
    const QString link = QStringLiteral("http://192.168.1.20:8080/t/abcdefghij");
    ASSERT_EQ(QrMatrix::encode(link).modules, 29);

    struct Case {
        int width;
        int module;
        int left;
    };
    // At width 200 the inner 184 dots hold 37 modules of 4 dots, a side of 148, centred at (200 -
    // 148) / 2 = 26. At 576 there is room for modules of 15 dots, yet they stay at 8, so there the
    // line's size sets the limit and not the paper.
    for (const Case& c : {Case{320, 8, 12}, Case{384, 8, 44}, Case{576, 8, 140}, Case{200, 4, 26}}) {
        const MonoBitmap bitmap = renderer.render(Ticket{{TicketQr{link}}}, c.width);
        const int side = 37 * c.module;
        EXPECT_EQ(bitmap.height, 8 + side + 8) << c.width;
        // The top-left finder pattern starts after four quiet modules.
        const int corner = c.left + 4 * c.module;
        EXPECT_TRUE(bitmap.isBlack(corner, 8 + 4 * c.module)) << c.width;
        EXPECT_FALSE(bitmap.isBlack(corner - 1, 8 + 4 * c.module)) << c.width;
        EXPECT_FALSE(bitmap.isBlack(corner, 8 + 4 * c.module - 1)) << c.width;
        // A finder pattern is seven modules wide, so its top row ends here and the next dot is
        // white.
        EXPECT_TRUE(bitmap.isBlack(corner + 7 * c.module - 1, 8 + 4 * c.module)) << c.width;
        EXPECT_FALSE(bitmap.isBlack(corner + 7 * c.module, 8 + 4 * c.module)) << c.width;
    }
    // 3000 bytes are more than any QR code holds, and render must throw instead of leaving the
    // code out.
    EXPECT_THROW((void)renderer.render(Ticket{{TicketQr{QString(3000, u'x')}}}, 576), std::runtime_error);
}

} // namespace
} // namespace ostrel
