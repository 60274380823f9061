// The floor map's scale, its pixel-to-floor mapping and the measures of tables and zones.
#include "host/ui/kit/floor_map.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(FloorMap, TheLargestScaleThatKeepsTheFloorsProportions)
{
    // The floor is 1000 by 625, and the tighter side decides: 500 by 625 gives 0.5 from the width,
    // 1000 by 312.5 gives 0.5 from the height. An empty or negative width gives 0, never a
    // negative scale.
    const struct {
        QSizeF available;
        double scale;
    } cases[] = {
        {{2000, 625}, 1}, {{1000, 1250}, 1}, {{500, 625}, 0.5}, {{1000, 312.5}, 0.5}, {{0, 625}, 0}, {{-10, 625}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(floorMapScale(c.available), c.scale) << c.available.width() << "x" << c.available.height();
        EXPECT_EQ(floorMapSize(c.scale), QSizeF(1000 * c.scale, 625 * c.scale));
    }
}

TEST(FloorMap, ToCanvasUndoesTheCentredMap)
{
    // Half the free space is taken off and the rest divided by the scale. In the last case (468.75
    // - 312.5) / 0.5 = 312.5. Pixels beside the map give points outside the floor, such as -500,
    // and are not clamped.
    const struct {
        QSizeF area;
        QPointF pixel;
        QPointF floor;
    } cases[] = {
        // The map is centred: 500 px free on each side.
        {{2000, 625}, {500, 0}, {0, 0}},
        {{2000, 625}, {1500, 625}, {1000, 625}},
        {{2000, 625}, {0, 0}, {-500, 0}},
        // Scale 0.5, 312.5 px free above and below.
        {{500, 937.5}, {250, 468.75}, {500, 312.5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toCanvas(c.area, c.pixel), c.floor) << c.pixel.x() << "," << c.pixel.y();
    // The scale is 0 here, so there is nothing to divide by and the origin comes back.
    EXPECT_EQ(toCanvas(QSizeF(0, 0), QPointF(10, 10)), QPointF()) << "no map to point at";
}

TEST(FloorMap, TableAndZoneMeasuresFollowTheScale)
{
    using namespace floor_look;
    // A round table's radius is half its shorter side times the scale: 90 / 2 = 45. The other
    // shapes, "oval" among them, get a corner of 14 times the scale.
    EXPECT_DOUBLE_EQ(tableRadius("round", 110, 90, 1), 45);
    EXPECT_DOUBLE_EQ(tableRadius("round", 90, 90, 0.5), 22.5);
    EXPECT_DOUBLE_EQ(tableRadius("rect", 110, 90, 1), 14);
    EXPECT_DOUBLE_EQ(tableRadius("oval", 110, 90, 0.5), 7);
    EXPECT_DOUBLE_EQ(captionSideInset("round", 100, 1), 8);
    EXPECT_DOUBLE_EQ(captionSideInset("rect", 100, 1), 0);
    EXPECT_DOUBLE_EQ(zoneRadius("wall", 2), 2);
    EXPECT_DOUBLE_EQ(zoneRadius("label", 2), 0);
    EXPECT_DOUBLE_EQ(zoneRadius("area", 0.5), 5);

    // Text sizes follow the scale within their bounds.
    const struct {
        // Captions are 21 times the scale, held between 10 and 15; zone texts 22.4 times, held
        // between 9 and 22. At 0.25 the caption would be 5.25 and becomes 10; at 1 the zone text
        // would be 22.4 and becomes 22.
        double scale;
        double caption;
        double zoneText;
    } sizes[] = {{0.25, 10, 9}, {0.5, 10.5, 11.2}, {0.6, 12.6, 13.44}, {1, 15, 22}, {2, 15, 22}};
    for (const auto& s : sizes) {
        EXPECT_DOUBLE_EQ(captionSize(s.scale), s.caption) << s.scale;
        EXPECT_DOUBLE_EQ(zoneTextSize(s.scale), s.zoneText) << s.scale;
    }
}

} // namespace
} // namespace ostrel
