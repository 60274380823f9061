#pragma once

#include "host/printing/mono_bitmap.h"

#include <QByteArray>

namespace ostrel::EscPos {

// The printer takes a raster picture in bands of at most this many rows.
inline constexpr int kMaxBandRows = 256;
// Blank lines fed before the cut, so the last printed row clears the cutter.
inline constexpr char kFeedLines = 4;

// One printed ticket: initialise, the bitmap as raster bands, feed and a partial cut.
[[nodiscard]] QByteArray ticket(const MonoBitmap& bitmap);

} // namespace ostrel::EscPos
