#pragma once

#include "core/models/floor.h"

namespace ostrel {

// The shapes offered for a table, in the order they are offered.
enum class TableShapeChoice { square, rectangle, round };

[[nodiscard]] TableShapeChoice shapeChoiceOf(const TablePlacement& table);

// The table reshaped: square and round take the mean side, a square turned rectangle grows
// wider; the result is held to the floor.
[[nodiscard]] TablePlacement withShapeChoice(TablePlacement table, TableShapeChoice choice);

} // namespace ostrel
