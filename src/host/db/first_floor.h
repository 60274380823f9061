#pragma once

#include "host/db/sql/connection.h"

#include <QString>

#include <cstdint>

namespace ostrel {

// Inserts the default floor under `name` and gives its id.
std::int64_t addFirstFloor(Connection& db, const QString& name);

// The first floor (lowest sort, then lowest id); when there is none, the default floor is
// added under `nameIfNone`.
std::int64_t ensureFirstFloor(Connection& db, const QString& nameIfNone);

} // namespace ostrel
