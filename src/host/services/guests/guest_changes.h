#pragma once

#include "host/services/guests/guest_wifi.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace ostrel {

class ActivityLog;
class AppDatabase;
class GuestService;

// Staff changes of the guest Wi-Fi card and the table codes, each checked against the acting
// member's role on the database worker before anything is written.
inline constexpr const char* kWifiNeedsManager = "Only an owner or a manager can change the guest Wi-Fi";
inline constexpr const char* kRenewNeedsManager = "Only an owner or a manager can make a new QR code";

// The stored card as `change` leaves it, read and written in one transaction for `actor`, refused
// with kWifiNeedsManager unless an owner or a manager; logged as "guest_wifi_saved". Gives the
// stored card.
QCoro::Task<GuestWifi> changeWifi(AppDatabase& db, ActivityLog& activity, std::function<void(GuestWifi&)> change,
                                  std::optional<std::int64_t> actor);

// Records the address that printed table cards carry: the stored card's address set and
// `reserved` cleared, its other fields untouched; nothing when it already has the address. Any
// staff member who prints cards may do it. Gives the stored card.
QCoro::Task<GuestWifi> rememberCardAddress(AppDatabase& db, ActivityLog& activity, QString address);

// GuestService::renew for `actor`, refused with kRenewNeedsManager unless an owner or a manager.
QCoro::Task<QString> renewTableCode(AppDatabase& db, GuestService& guests, std::int64_t tableId,
                                    std::optional<std::int64_t> actor);

} // namespace ostrel
