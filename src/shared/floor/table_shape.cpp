// A table's shape as the choice offered to the user, and reshaping a table by that choice.
#include "shared/floor/table_shape.h"

#include "shared/floor/edit_geometry.h"

namespace ostrel {

namespace {

const QString kRound = QStringLiteral("round");
const QString kRect = QStringLiteral("rect");
// Sides of reshaped tables land on tens.
constexpr int kShapeStep = 10;
// A square turned rectangle becomes this much wider than deep.
constexpr double kRectangleAspect = 1.4;

} // namespace

TableShapeChoice shapeChoiceOf(const TablePlacement& table)
{
    if (table.shape == kRound)
        return TableShapeChoice::round;
    return table.width == table.height ? TableShapeChoice::square : TableShapeChoice::rectangle;
}

TablePlacement withShapeChoice(TablePlacement table, TableShapeChoice choice)
{
    const int meanSide = snapTo((table.width + table.height) / 2.0, kShapeStep);
    switch (choice) {
    case TableShapeChoice::round:
    case TableShapeChoice::square:
        table.shape = choice == TableShapeChoice::round ? kRound : kRect;
        table.width = meanSide;
        table.height = meanSide;
        break;
    case TableShapeChoice::rectangle:
        table.shape = kRect;
        if (table.width == table.height)
            table.width = snapTo(table.width * kRectangleAspect, kShapeStep);
        break;
    }
    return table.clamped();
}

} // namespace ostrel
