// The ESC/POS byte stream of one ticket: raster bands (GS v 0), feed and partial cut.

#include "host/printing/esc_pos.h"

#include <algorithm>

namespace ostrel::EscPos {

// Wraps a bitmap in printer commands: a reset, the image in bands of at most kMaxBandRows rows, a
// feed and a cut.
QByteArray ticket(const MonoBitmap& bitmap)
{
    const int rowBytes = bitmap.bytesPerRow();
    QByteArray out;
    out.reserve(bitmap.bytes.size() + 32);
    out.append("\x1b\x40", 2);
    for (int start = 0; start < bitmap.height; start += kMaxBandRows) {
        const int rows = std::min(kMaxBandRows, bitmap.height - start);
        // Sizes go low byte first: 300 would be sent as 44, 1.
        const char header[] = {0x1d, 0x76, 0x30, 0x00, char(rowBytes % 256), char(rowBytes / 256),
                               char(rows % 256), char(rows / 256)};
        out.append(header, sizeof header);
        out.append(bitmap.bytes.constData() + qsizetype(start) * rowBytes, qsizetype(rows) * rowBytes);
    }
    const char feed[] = {0x1b, 0x64, kFeedLines};
    out.append(feed, sizeof feed);
    // The length is given because the last byte is zero and would otherwise end the string early.
    out.append("\x1d\x56\x42\x00", 4);
    return out;
}

} // namespace ostrel::EscPos
