#pragma once

#include "core/models/orders.h"
#include "core/models/social.h"
#include "host/services/host_events.h"

#include <QString>

#include <vector>

namespace ostrel {

// The pages of the staff shell in sidebar order; the ones before `menu` are the group "Service".
enum class ShellSection { tables, orders, social, menu, reports, settings };
inline constexpr int kShellSectionCount = 6;

// Reported messages plus guests' messages to staff that nobody has seen yet.
[[nodiscard]] int socialBadge(const std::vector<ChatMessage>& reported, const std::vector<ChatMessage>& staffThread);
// An update waits and the member signed in may install it.
[[nodiscard]] int settingsBadge(bool updateAvailable, bool canManage);

// What the shell shows for a staff alert: the icon, the message in the staff language and the
// page that "Open" leads to.
struct AlertView {
    QString icon;
    QString message;
    ShellSection section = ShellSection::tables;

    friend bool operator==(const AlertView&, const AlertView&) = default;
};
[[nodiscard]] AlertView alertView(const StaffAlert& alert);

} // namespace ostrel
