#pragma once

#include "core/models/floor.h"
#include "host/db/sql/connection.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ostrel {

// The floor plan's reads and writes on the database worker. `first` is the first floor's id:
// rows stored without a floor stand on it.

[[nodiscard]] FloorLayout readLayout(Connection& db, std::int64_t floor, std::int64_t first);
// Refuses with RefusedAction when the floor does not exist.
void writeLayout(Connection& db, const FloorLayout& layout, std::int64_t floor, std::int64_t first);

[[nodiscard]] std::vector<RestaurantFloor> readFloors(Connection& db);
// Refuses with RefusedAction when the floor does not exist; gives its name.
QString requireFloor(Connection& db, std::int64_t floor);
// Removes the floor with its zones; archived tables left on it lose their floor. Gives its name.
QString removeFloor(Connection& db, std::int64_t floor, std::int64_t first);

[[nodiscard]] std::set<std::int64_t> readUnplacedTables(Connection& db);
[[nodiscard]] std::map<std::int64_t, QString> readTableFloorNames(Connection& db);

} // namespace ostrel
