#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

namespace ostrel {

// The guest Wi-Fi card: the network guests join, printed on the Wi-Fi sign, and the address of
// this computer that the printed table cards' links use.
struct GuestWifi {
    QString name;
    QString password;
    QString address;
    // Staff have confirmed that the router keeps the address for this computer.
    bool reserved = false;

    [[nodiscard]] Json toJson() const;
    // Absent or null keys take the defaults; a value of another kind fails with JsonFormatError.
    [[nodiscard]] static GuestWifi fromJson(const Json& value);
    // The stored text; nothing stored gives the empty card.
    [[nodiscard]] static GuestWifi parse(const std::optional<QString>& stored);

    // The Wi-Fi sign's QR text for joining the network; none while the name is blank.
    [[nodiscard]] std::optional<QString> qrData() const;

    friend bool operator==(const GuestWifi&, const GuestWifi&) = default;
};

} // namespace ostrel
