// The 1-bit ticket picture: thresholding rendered pixels and the PNG preview.

#include "host/printing/mono_bitmap.h"

#include <QBuffer>
#include <QImage>

#include <stdexcept>

namespace ostrel {

// The coordinates are not checked, so x and y must lie inside the picture. For x = 10 the dot is
// in the row's second byte under the mask 0x80 >> 2, which is 0x20.
bool MonoBitmap::isBlack(int x, int y) const
{
    const auto byte = static_cast<std::uint8_t>(bytes[y * bytesPerRow() + x / 8]);
    return (byte & (0x80 >> (x % 8))) != 0;
}

MonoBitmap MonoBitmap::fromRgba(int width, int height, const std::uint8_t* rgba)
{
    MonoBitmap out{width, height, {}};
    const int rowBytes = out.bytesPerRow();
    // Starts all white, so the loop only has to set black dots, and the unused bits at the end of
    // each row stay 0. A width of 10 takes 2 bytes a row and leaves 6 such bits.
    out.bytes = QByteArray(qsizetype(rowBytes) * height, '\0');
    auto* bits = reinterpret_cast<std::uint8_t*>(out.bytes.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = rgba + (qsizetype(y) * width + x) * 4;
            // Whole-number luma, then ink weighed by coverage: transparent pixels stay white.
            const int level = (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
            const int ink = (255 - level) * p[3] / 255;
            // An opaque grey of level 149 has ink 106 and turns black; level 150 has ink 105 and
            // stays white.
            if (ink > kInkThreshold)
                bits[y * rowBytes + x / 8] |= std::uint8_t(0x80 >> (x % 8));
        }
    }
    return out;
}

QByteArray MonoBitmap::toPng(int scale) const
{
    // Checked before the image is made, since a zero or negative scale would give it no valid
    // size.
    if (scale < 1)
        throw std::invalid_argument("A picture's scale must be 1 or more");
    QImage image(width * scale, height * scale, QImage::Format_RGB888);
    image.fill(Qt::white);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isBlack(x, y))
                continue;
            for (int dy = 0; dy < scale; ++dy) {
                auto* line = image.scanLine(y * scale + dy);
                std::fill_n(line + qsizetype(x) * scale * 3, scale * 3, std::uint8_t(0));
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace ostrel
