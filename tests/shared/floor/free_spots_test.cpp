#include "shared/floor/free_spots.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TablePlacement table(int x, int y, int width = 110, int height = 90)
{
    return TablePlacement{.x = x, .y = y, .width = width, .height = height};
}

TEST(FreeSpot, FirstCandidateClearOfEveryTableByTheGap)
{
    const struct {
        std::vector<TablePlacement> placed;
        int width, height;
        std::optional<QPoint> spot;
    } cases[] = {
        {{}, 110, 90, QPoint(25, 25)},
        // Its right edge is at 135, so every column before 150 comes within 15 units of it.
        {{table(25, 25)}, 110, 90, QPoint(150, 25)},
        // A wide table leaves a strip at the top: too low for 40, enough for 30.
        {{table(25, 75, 950, 500)}, 40, 40, std::nullopt},
        {{table(25, 75, 950, 500)}, 40, 30, QPoint(25, 25)},
        {{table(0, 0, 1000, 625)}, 40, 40, std::nullopt},
        // Taller than the canvas leaves room for.
        {{}, 110, 601, std::nullopt},
        {{}, 110, 600, QPoint(25, 25)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(freeSpot(c.placed, c.width, c.height), c.spot) << c.width << "x" << c.height;
}

TEST(SpotsForUnplaced, NothingPlacedGivesTheAutomaticGrid)
{
    const std::vector<TablePlacement> unplaced(3, table(-1, -1));
    EXPECT_EQ(spotsForUnplaced({}, unplaced), FloorLayout::autoPositions(3));
    EXPECT_TRUE(spotsForUnplaced({}, {}).empty());
}

TEST(SpotsForUnplaced, EachSpotCountsAsPlacedForTheNext)
{
    const std::vector<TablePlacement> unplaced{table(-1, -1), table(-1, -1, 40, 40), table(-1, -1)};
    const auto spots = spotsForUnplaced({table(25, 25)}, unplaced);
    EXPECT_EQ(spots, (std::vector<QPoint>{{150, 25}, {275, 25}, {350, 25}}));
}

TEST(SpotsForUnplaced, NoRoomLeftFallsBackToTheGridSpotOfItsIndex)
{
    const std::vector<TablePlacement> unplaced{table(-1, -1, 40, 40), table(-1, -1, 400, 400)};
    const auto spots = spotsForUnplaced({table(0, 0, 1000, 400)}, unplaced);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0], QPoint(25, 425));
    EXPECT_EQ(spots[1], FloorLayout::autoPositions(2)[1]);
}

} // namespace
} // namespace ostrel
