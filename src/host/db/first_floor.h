#pragma once

#include "host/db/sql/connection.h"

#include <QString>

#include <cstdint>

namespace ostrel {

// The first floor (lowest sort, then lowest id); when there is none, the default floor is
// added under `nameIfNone`.
std::int64_t ensureFirstFloor(Connection& db, const QString& nameIfNone);

} // namespace ostrel
