#pragma once

#include "core/json.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// Every floor plan is drawn on this canvas, origin top left, y growing downwards.
inline constexpr int kFloorCanvasWidth = 1000;
inline constexpr int kFloorCanvasHeight = 625;

// A table on a floor plan. `shape` is "rect" or "round"; it stays text because the map
// draws anything but "round" as a rectangle and stored rows are passed on as they are.
struct TablePlacement {
    static constexpr int kMinSize = 40;
    static constexpr int kMaxSize = 400;

    std::int64_t tableId = 0;
    QString label;
    int seats = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString shape = QStringLiteral("rect");

    // The same table with its size and then its position held to the canvas.
    [[nodiscard]] TablePlacement clamped() const;
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const TablePlacement&, const TablePlacement&) = default;
};

// A rectangle drawn on a floor plan; `kind` is "area", "wall" or "label". A zone keeps its id
// for life: edits copy it and change the other members only.
struct FloorZone {
    static constexpr int kMinSize = 10;

    std::int64_t id = 0;
    QString kind = QStringLiteral("area");
    QString label;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The same zone with its size and then its position held to the canvas.
    [[nodiscard]] FloorZone clamped() const;
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const FloorZone&, const FloorZone&) = default;
};

// The plan of one floor.
struct FloorLayout {
    std::int64_t floorId = 0;
    std::vector<TablePlacement> tables;
    std::vector<FloorZone> zones;

    // The first placement of that table, if it is on the plan.
    [[nodiscard]] std::optional<TablePlacement> placement(std::int64_t tableId) const;
    [[nodiscard]] Json toJson() const;

    // Grid spots, row by row from the top left, for tables that have no place yet.
    [[nodiscard]] static std::vector<QPoint> autoPositions(int count);

    friend bool operator==(const FloorLayout&, const FloorLayout&) = default;
};

struct RestaurantFloor {
    std::int64_t id = 0;
    QString name;
    // Position among the floors.
    int sort = 0;

    [[nodiscard]] Json toJson() const;

    friend bool operator==(const RestaurantFloor&, const RestaurantFloor&) = default;
};

} // namespace ostrel
