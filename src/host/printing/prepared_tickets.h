#pragma once

#include "host/printing/print_settings.h"
#include "host/printing/ticket.h"
#include "host/services/guests/guest_wifi.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// Shows that a printer is set up right, with its settings and every script tickets use.
[[nodiscard]] Ticket testTicket(const PrinterConfig& printer, const QString& language, const QDateTime& now);

// The QR card on a table: scanning it opens that table's menu.
[[nodiscard]] Ticket qrCardTicket(const QString& language, const QString& menuLink, const QString& restaurantName,
                                  const QString& tableLabel);

// Lets guests join the Wi-Fi by scanning; none while the network has no name.
[[nodiscard]] std::optional<Ticket> wifiSignTicket(const QString& language, const QString& restaurantName,
                                                   const GuestWifi& wifi);

} // namespace ostrel
