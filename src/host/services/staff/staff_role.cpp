// Staff role names.
#include "host/services/staff/staff_role.h"

#include "core/enum_names.h"

namespace ostrel {
namespace {

// Maps each role to its stored name and back; the names must stand in the enum's order, which
// pairs them.
constexpr EnumNames<StaffRole, 3> kStaffRoleNames({"owner", "manager", "waiter"});

} // namespace

QString staffRoleName(StaffRole role)
{
    return kStaffRoleNames.name(role);
}

StaffRole parseStaffRole(QAnyStringView name)
{
    return kStaffRoleNames.fromName(name).value_or(StaffRole::waiter);
}

} // namespace ostrel
