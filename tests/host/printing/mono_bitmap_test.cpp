/*
 * Checks how colour pixels turn into one-bit dots and how dots turn into a preview picture. Eight
 * dots share a byte, the leftmost in the highest bit, and a set bit is black.
 */
#include "host/printing/mono_bitmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>

namespace ostrel {
namespace {

TEST(MonoBitmap, InkAboveTheThresholdIsBlack)
{
    struct Case {
        std::array<std::uint8_t, 4> rgba;
        bool black;
    };
    // For opaque greys the ink is 255 minus the grey: 149 gives 106 and prints, 150 gives 105 and
    // stays white.
    const Case cases[] = {
        {{0, 0, 0, 255}, true},
        {{255, 255, 255, 255}, false},
        {{0, 0, 0, 0}, false},          // transparent
        {{128, 128, 128, 255}, true},   // ink 127
        {{160, 160, 160, 255}, false},  // ink 95
        {{149, 149, 149, 255}, true},   // the last grey that prints
        {{150, 150, 150, 255}, false},
        {{0, 0, 0, 104}, false},        // half-covered black: ink 104
        {{0, 0, 0, 107}, true},         // ink 106
    };
    for (const Case& c : cases) {
        // The pixel in the ninth column: the second byte's leftmost bit.
        std::array<std::uint8_t, 16 * 4> row{};
        std::copy(c.rgba.begin(), c.rgba.end(), row.begin() + 8 * 4);
        const MonoBitmap bitmap = MonoBitmap::fromRgba(16, 1, row.data());
        EXPECT_EQ(bitmap.bytes, c.black ? QByteArray::fromHex("0080") : QByteArray::fromHex("0000"))
            << int(c.rgba[0]) << "," << int(c.rgba[3]);
    }
}

TEST(MonoBitmap, PngPreviewScalesEachDotToASquare)
{
    MonoBitmap bitmap{320, 313, QByteArray(40 * 313, '\0')};
    // A row of 320 dots takes 40 bytes, so byte 80 starts row 2, and 0x40 is the second bit from
    // the left.
    bitmap.bytes[40 * 2] = char(0x40); // dot (1, 2)
    const QImage image = QImage::fromData(bitmap.toPng(2));
    ASSERT_EQ(image.size(), QSize(640, 626));
    for (int y = 4; y < 6; ++y)
        for (int x = 2; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
    // The pixels just left of and just below the 2 by 2 square prove that it does not spill over.
    EXPECT_EQ(image.pixel(1, 4), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 6), qRgb(255, 255, 255));
    EXPECT_THROW((void)bitmap.toPng(0), std::invalid_argument);
}

} // namespace
} // namespace ostrel
