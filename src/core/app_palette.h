#pragma once

namespace ostrel {

// The colour palettes staff can choose for this computer, stored by name.
enum class AppPalette { classic, green, sky, lavender, sand };

} // namespace ostrel
