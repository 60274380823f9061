/*
 * Checks the geometry and the JSON of a restaurant's floor plan. Tables and zones are clamped to a
 * canvas of 1000 by 625, each with its own size limits. Tables can also get automatic positions on
 * a grid that grows denser with their count. The last tests cover the lookup of a table's
 * placement and the exact JSON text of the records.
 */
#include "core/models/floor.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Holds the four numbers that clamping may change; the tests fill the other fields alike on both
// sides, so a change there fails too.
struct Box {
    int width, height, x, y;
};

TEST(TablePlacement, ClampedHoldsSizeThenPositionToTheCanvas)
{
    // Sides are held to 40 to 400, and the position then follows from the new size. In the first
    // case the height 500 becomes 400, so y 600 becomes 625 - 400 = 225; using the old height
    // would give 125.
    const struct {
        Box in, out;
    } cases[] = {
        {{20, 500, -30, 600}, {40, 400, 0, 225}},
        {{400, 90, 700, 10}, {400, 90, 600, 10}},
        {{400, 90, 600, 10}, {400, 90, 600, 10}},
        {{110, 90, 990, 600}, {110, 90, 890, 535}},
        {{500, 39, 0, 0}, {400, 40, 0, 0}},
    };
    for (const auto& c : cases) {
        const TablePlacement table{7, QStringLiteral("A1"), 6, c.in.x, c.in.y, c.in.width, c.in.height,
                                   QStringLiteral("round")};
        const TablePlacement expected{7, QStringLiteral("A1"), 6, c.out.x, c.out.y, c.out.width, c.out.height,
                                      QStringLiteral("round")};
        EXPECT_EQ(table.clamped(), expected) << c.in.width << "x" << c.in.height << " at " << c.in.x << "," << c.in.y;
    }
}

TEST(FloorZone, ClampedHoldsSizeThenPositionToTheCanvas)
{
    // A zone may be as thin as 10 and as large as the whole canvas. A width of 2000 becomes 1000,
    // which leaves 0 as the only x.
    const struct {
        Box in, out;
    } cases[] = {
        {{2000, 5, 10, 700}, {1000, 10, 0, 615}},
        {{10, 625, 995, -1}, {10, 625, 990, 0}},
        {{300, 200, 100, 100}, {300, 200, 100, 100}},
    };
    for (const auto& c : cases) {
        const FloorZone zone{3, QStringLiteral("wall"), QStringLiteral("Bar"), c.in.x, c.in.y, c.in.width, c.in.height};
        const FloorZone expected{3, QStringLiteral("wall"), QStringLiteral("Bar"), c.out.x, c.out.y, c.out.width,
                                 c.out.height};
        EXPECT_EQ(zone.clamped(), expected) << c.in.width << "x" << c.in.height << " at " << c.in.x << "," << c.in.y;
    }
}

TEST(FloorLayout, AutoPositionsForTenTables)
{
    // Six columns, 153 apart, fill the first row; the other four tables start again at x 40, 137
    // lower.
    const std::vector<QPoint> expected{{40, 40},  {193, 40},  {346, 40},  {499, 40},  {652, 40},
                                       {805, 40}, {40, 177},  {193, 177}, {346, 177}, {499, 177}};
    EXPECT_EQ(FloorLayout::autoPositions(10), expected);
}

TEST(FloorLayout, AutoPositionsGridFollowsTheCount)
{
    // In these cases the step is 920 / columns, rounded down: 920 / 7 = 131. Of 30 tables the last
    // has index 29, which is row 4, column 1, so it stands at 40 + 131 = 171 and 40 + 4 * 117 =
    // 508.
    const struct {
        int count, columns, step, rowStep;
        QPoint last;
    } cases[] = {
        {1, 6, 153, 137, {40, 40}},
        {30, 7, 131, 117, {171, 508}},
        {37, 8, 115, 103, {500, 452}},
        {100, 13, 70, 63, {600, 481}},
    };
    for (const auto& c : cases) {
        const auto spots = FloorLayout::autoPositions(c.count);
        // Stops the test on a wrong size, since the lines below index into the vector.
        ASSERT_EQ(spots.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(spots.front(), QPoint(40, 40)) << c.count;
        EXPECT_EQ(spots.back(), c.last) << c.count;
        // Without a second row there is no spot at index `columns` to look at.
        if (c.count > c.columns) {
            EXPECT_EQ(spots[1], QPoint(40 + c.step, 40)) << c.count;
            EXPECT_EQ(spots[c.columns], QPoint(40, 40 + c.rowStep)) << c.count;
        }
    }
    EXPECT_TRUE(FloorLayout::autoPositions(0).empty());
    // A negative count gives no positions, just like zero.
    EXPECT_TRUE(FloorLayout::autoPositions(-2).empty());
}

TEST(FloorLayout, PlacementFindsTheFirstOfThatTable)
{
    FloorLayout layout{1, {}, {}};
    // Table 5 is listed twice on purpose; the lookup returns the earlier entry.
    layout.tables = {{4, QStringLiteral("A"), 2}, {5, QStringLiteral("B"), 4}, {5, QStringLiteral("B again"), 4}};
    ASSERT_TRUE(layout.placement(5).has_value());
    EXPECT_EQ(layout.placement(5)->label, QStringLiteral("B"));
    EXPECT_FALSE(layout.placement(6).has_value());
    EXPECT_FALSE(FloorLayout{}.placement(0).has_value());
}

TEST(FloorRecords, JsonKeysInOrder)
{
    const TablePlacement table{12, QStringLiteral("Терраса 1"), 4, 40, 60, 110, 90, QStringLiteral("rect")};
    const FloorZone zone{2, QStringLiteral("label"), QString(), 0, 615, 1000, 10};
    // Comparing the dumped text fixes the order of the keys as well as their values.
    EXPECT_EQ(dumpJson(table.toJson()),
              R"({"tableId":12,"label":"Терраса 1","seats":4,"x":40,"y":60,"width":110,"height":90,"shape":"rect"})");
    EXPECT_EQ(dumpJson(zone.toJson()),
              R"({"id":2,"kind":"label","label":"","x":0,"y":615,"width":1000,"height":10})");
    // The layout must contain its parts exactly as they write themselves.
    EXPECT_EQ(dumpJson(FloorLayout{3, {table}, {zone}}.toJson()),
              R"({"floorId":3,"tables":[)" + dumpJson(table.toJson()) + "],\"zones\":[" + dumpJson(zone.toJson()) + "]}");
    EXPECT_EQ(dumpJson(FloorLayout{3, {}, {}}.toJson()), R"({"floorId":3,"tables":[],"zones":[]})");
    EXPECT_EQ(dumpJson(RestaurantFloor{1, QStringLiteral("Ground floor"), 0}.toJson()),
              R"({"id":1,"name":"Ground floor","sort":0})");
}

} // namespace
} // namespace ostrel
