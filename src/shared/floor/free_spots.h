#pragma once

#include "core/models/floor.h"

#include <QPoint>

#include <optional>
#include <vector>

namespace ostrel {

// Candidate spots lie on this grid, starting one step in from the top and left edges, so a
// suggested spot never touches the canvas edge.
inline constexpr int kSpotStep = 25;
// The least room a suggested spot leaves around every table already on the floor.
inline constexpr int kSpotGap = 15;

// The first spot, row by row from the top left, where a table of that size keeps its distance
// from every placed table; none when the floor has no such room.
[[nodiscard]] std::optional<QPoint> freeSpot(const std::vector<TablePlacement>& placed, int width, int height);

// One spot per table without a place, in their order. Each table, once given its spot, counts
// as placed for the ones after it; where no room is left it takes its automatic grid spot.
[[nodiscard]] std::vector<QPoint> spotsForUnplaced(const std::vector<TablePlacement>& placed,
                                                   const std::vector<TablePlacement>& unplaced);

} // namespace ostrel
