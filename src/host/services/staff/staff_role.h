#pragma once

#include <QAnyStringView>
#include <QString>

namespace ostrel {

// What a staff member may do, from the most to the least rights. Stored by name.
enum class StaffRole { owner, manager, waiter };

[[nodiscard]] QString staffRoleName(StaffRole role);
// Any text that names no role reads as the role with the least rights.
[[nodiscard]] StaffRole parseStaffRole(QAnyStringView name);

} // namespace ostrel
