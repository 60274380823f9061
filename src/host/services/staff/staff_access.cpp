// The acting staff member's rights, checked against the stored staff list.
#include "host/services/staff/staff_access.h"

#include "core/refused_action.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/settings_staff_tables.h"

#include <algorithm>

namespace ostrel {

void requireRole(Connection& db, std::optional<std::int64_t> actor, StaffRole least, const char* refusal)
{
    const auto active = selectRows<StaffRow>(db, "WHERE active <> 0");
    if (!actor) {
        if (!active.empty())
            throw RefusedAction(refusal);
        return;
    }
    // A member who has left keeps a row but no rights; roles run from the most rights down.
    const bool allowed = std::any_of(active.begin(), active.end(), [&](const StaffRow& member) {
        return member.id == *actor && parseStaffRole(member.role) <= least;
    });
    if (!allowed)
        throw RefusedAction(refusal);
}

} // namespace ostrel
