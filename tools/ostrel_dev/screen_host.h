#pragma once

#include "host/ui/root/host_providers.h"

#include <QString>

namespace ostrel {

// A host on `data` with its guest server on a free port, silent speakers and a fixed address.
[[nodiscard]] HostProviders::Options screenHostOptions(const QString& data);

// The host behind the screens of Ostrel.Host when they are rendered off screen: opened on
// `data`, its guest server on a free port, its speakers silent. Returns once the host is up
// and its set-up flag read, or once it failed.
void openHostForScreens(const QString& data);
// Stops the server and disposes the core.
void closeHostForScreens();

} // namespace ostrel
