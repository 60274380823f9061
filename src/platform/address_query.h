#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace ostrel {

inline constexpr std::chrono::milliseconds kAddressQueryLimit = std::chrono::seconds(15);

// This computer's IPv4 addresses as a JSON list of objects {address, adapter, gateway, mac,
// dhcp}, read from `ip -j addr` and `ip -j route`; none when the query fails or runs past the
// limit. "dhcp" is "Enabled" for an address the network handed out, else "Disabled". Waits for
// both programs: run it off the event loop.
[[nodiscard]] std::optional<QString> queryAddressDetails(std::chrono::milliseconds limit = kAddressQueryLimit);

// The same list from the two outputs.
[[nodiscard]] QString addressDetailsFrom(const QByteArray& addrJson, const QByteArray& routeJson);

} // namespace ostrel
