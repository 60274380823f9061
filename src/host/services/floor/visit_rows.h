#pragma once

#include "host/db/sql/connection.h"
#include "host/db/tables/visit_tables.h"

#include <cstdint>

// Worker-side reads of one visit for the staff actions on a bill.
namespace ostrel::floor {

inline constexpr const char* kVisitGone = "This visit no longer exists";
inline constexpr const char* kTableClosed = "This table is already closed";

// Refused when no visit has the id.
[[nodiscard]] Visit requireVisit(Connection& db, std::int64_t id);
// Refused as well when the visit is closed.
[[nodiscard]] Visit requireOpenVisit(Connection& db, std::int64_t id);

} // namespace ostrel::floor
