/*
 * Checks how the shape of a table on the floor is read and changed. shapeChoiceOf derives round,
 * square or rectangle from the shape text and the sides, and withShapeChoice returns a reshaped
 * table that is held to the floor. Both are called with tables built by one helper, so expected
 * and actual tables can be compared whole.
 */
#include "shared/floor/table_shape.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TablePlacement table(const char* shape, int width, int height, int x = 100)
{
    return TablePlacement{.tableId = 3, .label = "3", .seats = 4, .x = x, .y = 100,
                          .width = width, .height = height, .shape = shape};
}

TEST(ShapeChoiceOf, RoundFirstThenBySides)
{
    // The sides differ, yet the shape text is looked at first, so this is round and not a
    // rectangle.
    EXPECT_EQ(shapeChoiceOf(table("round", 110, 90)), TableShapeChoice::round);
    EXPECT_EQ(shapeChoiceOf(table("rect", 90, 90)), TableShapeChoice::square);
    EXPECT_EQ(shapeChoiceOf(table("rect", 110, 90)), TableShapeChoice::rectangle);
    // Anything but "round" is drawn as a rectangle.
    EXPECT_EQ(shapeChoiceOf(table("oval", 90, 90)), TableShapeChoice::square);
}

TEST(WithShapeChoice, ReshapesBySidesSnappedToTens)
{
    // A rectangle keeps sides that already differ and otherwise widens by 1.4. Round and square
    // take the mean side: (110 + 90) / 2 = 100. In the clamped cases 300 * 1.4 = 420 is cut to
    // 400; 70 still fits at x 900, but a mean of (300 + 40) / 2 = 170 does not, so x goes back to
    // 1000 - 170 = 830.
    const struct {
        TablePlacement from;
        TableShapeChoice choice;
        TablePlacement to;
    } cases[] = {
        // 90 x 1.4 = 126, snapped to 130.
        {table("rect", 90, 90), TableShapeChoice::rectangle, table("rect", 130, 90)},
        {table("round", 110, 90), TableShapeChoice::rectangle, table("rect", 110, 90)},
        {table("rect", 110, 90), TableShapeChoice::round, table("round", 100, 100)},
        // The mean side 92.5 snaps to 90.
        {table("round", 95, 90), TableShapeChoice::square, table("rect", 90, 90)},
        // Held to the floor: no wider than 400, and then inside the canvas.
        {table("rect", 300, 300), TableShapeChoice::rectangle, table("rect", 400, 300)},
        {table("rect", 100, 40, 900), TableShapeChoice::square, table("rect", 70, 70, 900)},
        {table("rect", 300, 40, 900), TableShapeChoice::round, table("round", 170, 170, 830)},
    };
    for (const auto& c : cases) {
        const TablePlacement reshaped = withShapeChoice(c.from, c.choice);
        EXPECT_EQ(reshaped, c.to) << c.from.width << "x" << c.from.height << " to " << static_cast<int>(c.choice)
                                  << ": " << reshaped.toJson().dump();
    }
}

} // namespace
} // namespace ostrel
