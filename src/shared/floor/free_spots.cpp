// Free spots on the floor for tables without a place, clear of the tables already there.
#include "shared/floor/free_spots.h"

#include <algorithm>

namespace ostrel {

namespace {

// Searches the canvas on a fixed grid for places where a table keeps its gap to the others. One
// search serves a single new table; the other function repeats it for a list, adding each result
// to the occupied tables.
bool collides(const TablePlacement& p, int x, int y, int width, int height)
{
    // Touching the gap is allowed: beside a table at x 100 and 110 wide, 225 is the first clear x,
    // as 100 + 110 + 15 = 225.
    return x < p.x + p.width + kSpotGap && p.x < x + width + kSpotGap && y < p.y + p.height + kSpotGap &&
           p.y < y + height + kSpotGap;
}

} // namespace

std::optional<QPoint> freeSpot(const std::vector<TablePlacement>& placed, int width, int height)
{
    for (int y = kSpotStep; y + height <= kFloorCanvasHeight; y += kSpotStep) {
        for (int x = kSpotStep; x + width <= kFloorCanvasWidth; x += kSpotStep) {
            const bool free = std::none_of(placed.begin(), placed.end(),
                                           [&](const TablePlacement& p) { return collides(p, x, y, width, height); });
            if (free)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

std::vector<QPoint> spotsForUnplaced(const std::vector<TablePlacement>& placed,
                                     const std::vector<TablePlacement>& unplaced)
{
    const std::vector<QPoint> grid = FloorLayout::autoPositions(static_cast<int>(unplaced.size()));
    if (placed.empty())
        return grid;
    std::vector<TablePlacement> taken = placed;
    std::vector<QPoint> spots;
    spots.reserve(unplaced.size());
    for (std::size_t i = 0; i < unplaced.size(); ++i) {
        TablePlacement table = unplaced[i];
        // The fallback grid spot is not checked for overlap.
        const QPoint spot = freeSpot(taken, table.width, table.height).value_or(grid[i]);
        table.x = spot.x();
        table.y = spot.y();
        // Without this, tables of equal size would all get the same spot.
        taken.push_back(table);
        spots.push_back(spot);
    }
    return spots;
}

} // namespace ostrel
