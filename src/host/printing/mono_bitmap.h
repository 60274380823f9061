#pragma once

#include <QByteArray>

#include <cstdint>

namespace ostrel {

// A 1-bit picture as a receipt printer takes it: rows from the top, eight dots a byte, the
// leftmost dot in the most significant bit, a set bit black.
struct MonoBitmap {
    // An opaque grey prints black when its level is below this.
    static constexpr int kInkThreshold = 105;

    int width = 0;
    int height = 0;
    QByteArray bytes;

    [[nodiscard]] int bytesPerRow() const { return (width + 7) / 8; }
    [[nodiscard]] bool isBlack(int x, int y) const;

    // `rgba`: width × height pixels of 4 bytes (red, green, blue, alpha), row after row.
    [[nodiscard]] static MonoBitmap fromRgba(int width, int height, const std::uint8_t* rgba);
    // Every dot a black or white square of scale × scale pixels.
    [[nodiscard]] QByteArray toPng(int scale = 1) const;

    friend bool operator==(const MonoBitmap&, const MonoBitmap&) = default;
};

} // namespace ostrel
