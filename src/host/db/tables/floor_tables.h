#pragma once

#include "host/db/sql/companion.h"
#include "host/db/sql/row_record.h"
#include "host/db/sql/table.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

struct FloorRow : RowRecord<FloorRow> {
    std::int64_t id = 0;
    QString name;
    std::int64_t sort = 0;

    [[nodiscard]] static const Table<FloorRow>& table();
};
using FloorsCompanion = Companion<FloorRow>;

// A table guests sit at, with its place on a floor's plan. A NULL floor means the first
// floor; a negative pos_x means not placed yet.
struct DiningTableRow : RowRecord<DiningTableRow> {
    std::int64_t id = 0;
    QString label;
    std::int64_t seats = 0;
    std::int64_t sort = 0;
    bool archived = false;
    std::int64_t posX = 0;
    std::int64_t posY = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    QString shape;
    std::optional<std::int64_t> joinedTo;
    std::optional<std::int64_t> floorId;

    [[nodiscard]] static const Table<DiningTableRow>& table();
};
using DiningTablesCompanion = Companion<DiningTableRow>;

// A rectangle drawn on a floor's plan: an area, a wall or a label.
struct FloorZoneRow : RowRecord<FloorZoneRow> {
    std::int64_t id = 0;
    QString kind;
    QString label;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::optional<std::int64_t> floorId;

    [[nodiscard]] static const Table<FloorZoneRow>& table();
};
using FloorZonesCompanion = Companion<FloorZoneRow>;

} // namespace ostrel
