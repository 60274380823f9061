#pragma once

namespace ostrel {

// Keeps the display from sleeping while the process runs, through the desktop's screen saver
// service (org.freedesktop.ScreenSaver over the session bus). False when the desktop offers no
// such service; throws when it refuses. The inhibition ends with the process.
bool keepDisplayAwake();

} // namespace ostrel
