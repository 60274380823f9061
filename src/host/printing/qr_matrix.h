#pragma once

#include <QString>

#include <vector>

namespace ostrel {

// The modules of a QR code at error-correction level M in the smallest version that holds the
// data, without its quiet zone.
struct QrMatrix {
    int modules = 0;
    std::vector<bool> dark;

    [[nodiscard]] bool isDark(int row, int column) const { return dark[std::size_t(row) * modules + column]; }

    // Fails with std::runtime_error when the data does not fit any version.
    [[nodiscard]] static QrMatrix encode(const QString& data);
};

} // namespace ostrel
