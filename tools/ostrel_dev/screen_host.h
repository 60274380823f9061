#pragma once

#include <QString>

namespace ostrel {

// The host behind the screens of Ostrel.Host when they are rendered off screen: opened on
// `data`, its guest server on a free port, its speakers silent. Returns once the host is up
// and its set-up flag read, or once it failed.
void openHostForScreens(const QString& data);
// Stops the server and disposes the core.
void closeHostForScreens();

} // namespace ostrel
