#include "core/models/floor.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// The grid of automatic spots starts this far in from the top and left edges and spreads its
// columns over the span; it never has fewer columns than the minimum, and rows are a little
// closer together than columns (nine tenths of a column step).
constexpr int kGridMargin = 40;
constexpr int kGridSpan = 920;
constexpr int kGridMinColumns = 6;
constexpr double kGridColumnsPerRootTable = 1.6;
constexpr int kRowStepTenths = 9;

// Size first, so that the position is bounded by the size the record ends up with.
template <typename Record>
Record clampToCanvas(Record record, int minWidth, int maxWidth, int minHeight, int maxHeight)
{
    record.width = std::clamp(record.width, minWidth, maxWidth);
    record.height = std::clamp(record.height, minHeight, maxHeight);
    record.x = std::clamp(record.x, 0, kFloorCanvasWidth - record.width);
    record.y = std::clamp(record.y, 0, kFloorCanvasHeight - record.height);
    return record;
}

} // namespace

TablePlacement TablePlacement::clamped() const
{
    return clampToCanvas(*this, kMinSize, kMaxSize, kMinSize, kMaxSize);
}

Json TablePlacement::toJson() const
{
    return Json{{"tableId", tableId}, {"label", utf8(label)}, {"seats", seats},   {"x", x},
                {"y", y},             {"width", width},       {"height", height}, {"shape", utf8(shape)}};
}

FloorZone FloorZone::clamped() const
{
    return clampToCanvas(*this, kMinSize, kFloorCanvasWidth, kMinSize, kFloorCanvasHeight);
}

Json FloorZone::toJson() const
{
    return Json{{"id", id}, {"kind", utf8(kind)}, {"label", utf8(label)}, {"x", x},
                {"y", y},   {"width", width},     {"height", height}};
}

std::optional<TablePlacement> FloorLayout::placement(std::int64_t tableId) const
{
    const auto it = std::find_if(tables.begin(), tables.end(),
                                 [&](const TablePlacement& t) { return t.tableId == tableId; });
    if (it == tables.end())
        return std::nullopt;
    return *it;
}

Json FloorLayout::toJson() const
{
    Json tableList = Json::array();
    for (const auto& t : tables)
        tableList.push_back(t.toJson());
    Json zoneList = Json::array();
    for (const auto& z : zones)
        zoneList.push_back(z.toJson());
    return Json{{"floorId", floorId}, {"tables", std::move(tableList)}, {"zones", std::move(zoneList)}};
}

std::vector<QPoint> FloorLayout::autoPositions(int count)
{
    std::vector<QPoint> spots;
    if (count <= 0)
        return spots;
    const int columns =
        std::max(kGridMinColumns, static_cast<int>(std::ceil(std::sqrt(count * kGridColumnsPerRootTable))));
    const int step = kGridSpan / columns;
    const int rowStep = step * kRowStepTenths / 10;
    spots.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        spots.emplace_back(kGridMargin + step * (i % columns), kGridMargin + rowStep * (i / columns));
    return spots;
}

Json RestaurantFloor::toJson() const
{
    return Json{{"id", id}, {"name", utf8(name)}, {"sort", sort}};
}

} // namespace ostrel
