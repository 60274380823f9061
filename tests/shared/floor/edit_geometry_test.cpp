/*
 * Checks the arithmetic for editing and viewing a floor plan: snapping to a grid step, moving and
 * resizing by an offset, and holding pan and zoom to the floor. The functions are called directly
 * with plain numbers, and no state passes from one test to another.
 */
#include "shared/floor/edit_geometry.h"

#include "core/models/floor.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(SnapTo, NearestMultipleWithHalvesAwayFromZero)
{
    const struct {
        double value;
        int step;
        int snapped;
    } cases[] = {
        {37.5, 25, 50}, {37.4, 25, 25}, {-37.5, 25, -50}, {12.5, 25, 25}, {12.4, 25, 0},
        // A step of 1 or less only rounds.
        {12.5, 1, 13},  {-12.5, 1, -13}, {12.49, 1, 12},  {7.6, 0, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapTo(c.value, c.step), c.snapped) << c.value << " by " << c.step;
}

TEST(DragTo, LandsOnTheGridFromTheStartOfTheDrag)
{
    EXPECT_EQ(dragTo(100, 100, 25, 12.4, 13), QPoint(100, 125));
    // The sum is rounded, not the offset: 100 - 13.5 = 86.5 gives 87, while rounding -13.5 first
    // would give 86.
    EXPECT_EQ(dragTo(100, 100, 1, 12.4, -13.5), QPoint(112, 87));
}

TEST(ResizeTo, SidesBelowOneStepAreOnlyRounded)
{
    // 130 is 5.2 steps and goes down to 125; 87 is 3.48 steps and goes down to 75.
    EXPECT_EQ(resizeTo(110, 90, 25, 20, -3), QSize(125, 75));
    // 20 is below one step: not snapped to 25 or 0, and a table's least size takes over.
    const QSize shrunk = resizeTo(60, 60, 25, -40, -35.4);
    // 60 - 35.4 = 24.6 is also below one step, so its 25 comes from plain rounding.
    EXPECT_EQ(shrunk, QSize(20, 25));
    EXPECT_EQ((TablePlacement{.width = shrunk.width(), .height = shrunk.height()}.clamped().width), 40);
}

TEST(ClampPan, TheZoomedFloorAlwaysCoversTheView)
{
    // The pan runs from view * (1 - zoom) to 0 on each axis: 0 only at zoom 1, -800 to 0 across at
    // zoom 2.
    const QSizeF view(800, 500);
    EXPECT_EQ(clampPan(QPointF(-300, 40), view, 1), QPointF(0, 0));
    EXPECT_EQ(clampPan(QPointF(-900, 40), view, 2), QPointF(-800, 0));
    EXPECT_EQ(clampPan(QPointF(-300, -200), view, 2), QPointF(-300, -200));
    EXPECT_EQ(clampPan(QPointF(-900, -900), view, 1.5), QPointF(-400, -250));
}

TEST(ZoomPan, TheFloorPointUnderTheFocalPointStaysThere)
{
    const QPointF focal(300, 200);
    const QPointF pan(-100, -50);
    const QPointF floorPoint = (focal - pan) / 1.5;
    const QPointF zoomed = zoomPan(pan, focal, 1.5, 2.5);
    // The floor point is (266.67, 166.67), and 300 - 266.67 * 2.5 = -366.67. QPointF compares
    // approximately, so the rounded digits are enough.
    EXPECT_EQ(zoomed, QPointF(-366.666666666666667, -216.666666666666667));
    EXPECT_EQ(floorPoint * 2.5 + zoomed, focal);
}

} // namespace
} // namespace ostrel
