#pragma once

#include <optional>

namespace ostrel {

// The desktop's appearance wishes, read from the desktop portal's settings where one runs;
// none when there is no session bus, no portal or no such setting.
[[nodiscard]] std::optional<bool> desktopPrefersDark();
[[nodiscard]] std::optional<bool> desktopReducesMotion();

} // namespace ostrel
