#pragma once

#include "core/money.h"
#include "host/services/staff/activity_log.h"

#include <QString>

#include <array>

namespace ostrel {

// What staff filter the activity log by, in the order the screen offers it.
enum class ActivityKind { orders, tables, menu, settings, staff };

inline constexpr std::array kActivityKinds{ActivityKind::orders, ActivityKind::tables, ActivityKind::menu,
                                           ActivityKind::settings, ActivityKind::staff};

// "ActivityKind." and the value's name.
[[nodiscard]] QString activityKindName(ActivityKind kind);
[[nodiscard]] QString activityKindLabel(ActivityKind kind);
// The icon name from the Material icon set.
[[nodiscard]] QString activityKindIcon(ActivityKind kind);

// These read only their arguments and the staff language.
[[nodiscard]] ActivityKind activityKind(const QString& action);
// An action without a label of its own is shown as it is stored.
[[nodiscard]] QString activityLabel(const QString& action);
// The stored details made readable: methods named, amounts as money, counts with their plural.
[[nodiscard]] QString activityDetails(const ActivityEntry& entry, const MoneyFormat& money);
[[nodiscard]] QString activityWho(const ActivityEntry& entry);

// "cash", "card" and "qr" by name; any other code is "Other".
[[nodiscard]] QString paymentMethodLabel(const QString& method);

} // namespace ostrel
