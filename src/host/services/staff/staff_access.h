#pragma once

#include "host/services/staff/staff_role.h"

#include <cstdint>
#include <optional>

namespace ostrel {

class Connection;

// The role check behind every service call that only some roles may make; runs on the database
// worker inside the call's own read or transaction. Refuses with `refusal` unless the actor is an
// active member whose role has at least the rights of `least`. Without an actor it passes only
// while no member is active (the first set-up).
void requireRole(Connection& db, std::optional<std::int64_t> actor, StaffRole least, const char* refusal);

} // namespace ostrel
