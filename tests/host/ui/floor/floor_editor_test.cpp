// The floor editor's state on its own: undo, selections, drags, resizes, nudges, drops, zoom.
#include "host/ui/floor/floor_editor.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The label is the id as text, so the loaded tables read "1" to "3" and the next free number a new
// table can take is 4.
TablePlacement table(std::int64_t id, int x, int y, int width = 80, int height = 80)
{
    return {.tableId = id, .label = QString::number(id), .seats = 4, .x = x, .y = y, .width = width, .height = height};
}

// Every zone gets the same id, so the tests tell zones apart by their index in the draft:
// `FloorSelection::zone(0)` is Terrace, 1 is Bar, 2 the thin nameless one.
FloorZone zone(const char* label, int x, int y, int width, int height)
{
    return {.id = 1, .kind = QStringLiteral("area"), .label = QString::fromUtf8(label), .x = x, .y = y, .width = width,
            .height = height};
}

class FloorEditorTest : public ::testing::Test {
protected:
    FloorEditor editor;

    void SetUp() override
    {
        // The last list names the unplaced tables, here table 3. Table 2 stands at x 13, off the
        // grid of 25, which the nudge test relies on.
        editor.load({}, 1,
                    FloorDraft({table(1, 100, 100), table(2, 13, 300), table(3, 600, 300)},
                               {zone("Terrace", 0, 0, 500, 250), zone("Bar", 600, 0, 200, 100), zone("", 500, 500, 300, 12)},
                               {3}));
        editor.setViewSize({1000, 625});
    }
    // The id must be in the draft, since the result is dereferenced unchecked. It returns a copy,
    // so call it again after each change.
    [[nodiscard]] TablePlacement at(std::int64_t id) const { return *editor.draft.table(id); }
    void drag(FloorSelection item, QPointF by, bool resize = false)
    {
        editor.dragStart(item);
        editor.dragUpdate(by, resize);
        editor.dragEnd();
    }
};

TEST(UndoStackTest, EqualKeysMakeOneStepAndTheHistoryKeepsTheNewest100)
{
    // `record` takes the state before a change, and `undo` takes the current one to keep for redo.
    // Of 0, 1 and 2 under one key only 0 stays, so `undo(3)` gives 0 and `redo(0)` gives 3 back.
    UndoStack<int> stack;
    stack.record(0, QStringLiteral("name1"));
    stack.record(1, QStringLiteral("name1"));
    stack.record(2, QStringLiteral("name1"));
    EXPECT_EQ(stack.undo(3), 0) << "the whole run of typing goes at once";
    EXPECT_FALSE(stack.canUndo());
    EXPECT_EQ(stack.redo(0), 3);

    stack.clear();
    // Without a key no two records merge, so these are 101 steps, one over the limit. State 0
    // falls out, and the undos run from 100 down to 1.
    for (int state = 0; state <= 100; ++state)
        stack.record(state);
    int current = 101;
    int undone = 0;
    while (auto back = stack.undo(current)) {
        current = *back;
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(current, 1) << "the oldest snapshot was dropped";

    stack.record(current, QStringLiteral("seats2"));
    EXPECT_FALSE(stack.canRedo()) << "a new change empties the redo list";
    EXPECT_EQ(stack.undo(5), 1);
    stack.record(1, QStringLiteral("seats2"));
    EXPECT_TRUE(stack.canUndo()) << "an undo ends the run, so the same key starts a new step";
}

TEST(FloorSelectionTest, AZoneAndATableWithTheSameNumberDiffer)
{
    EXPECT_NE(FloorSelection::zone(3), FloorSelection::table(3));
    EXPECT_EQ(FloorSelection::zone(3), FloorSelection::zone(3));
    // Table ids can be negative, so a hash may meet that of a zone. Equality has to compare the
    // kind as well.
    EXPECT_EQ(FloorSelection::zone(3).hash(), -4);
    EXPECT_EQ(FloorSelection::table(3).hash(), 3);
    EXPECT_EQ(FloorSelection::table(-2).hash(), -2);
}

TEST_F(FloorEditorTest, ANewEditorCannotSaveBeforeItsFirstLoad)
{
    const FloorEditor fresh;
    EXPECT_FALSE(fresh.loaded());
    EXPECT_FALSE(fresh.dirty());
    EXPECT_EQ(fresh.zoom, 1);
    EXPECT_TRUE(fresh.snap);
    EXPECT_TRUE(editor.loaded());
    EXPECT_FALSE(editor.dirty());
}

TEST_F(FloorEditorTest, DragsMoveInGridStepsWithSnappingAndUnitsWithout)
{
    struct Case {
        bool snap;
        double pixels;
        double scale;
        int x;
    };
    // Table 1 starts at x 100. Pixels are divided by the scale, added, then rounded to the nearest
    // 25: 30 gives 130 and so 125, 12 gives 112 and so 100, 13 gives 113 and so 125. At scale 2,
    // 60 pixels are 30 units. -200 would end at -100 and stops at 0.
    for (const Case c : {Case{true, 30, 1, 125}, Case{false, 30, 1, 130}, Case{true, 12, 1, 100}, Case{true, 13, 1, 125},
                         Case{true, 60, 2, 125}, Case{false, -200, 1, 0}}) {
        // Reloads the draft, so each case starts from x 100 and not from where the last one left
        // the table.
        SetUp();
        editor.snap = c.snap;
        editor.scale = c.scale;
        drag(FloorSelection::table(1), {c.pixels, 0});
        EXPECT_EQ(at(1).x, c.x) << c.snap << " " << c.pixels << " at scale " << c.scale;
        EXPECT_EQ(at(1).y, 100);
    }
}

TEST_F(FloorEditorTest, ADragOfAnyLengthIsOneUndoStepAndATapRecordsNothing)
{
    editor.dragStart(FloorSelection::table(1));
    editor.dragEnd();
    EXPECT_FALSE(editor.undo.canUndo());
    EXPECT_EQ(editor.selection, FloorSelection::table(1));

    editor.dragStart(FloorSelection::table(1));
    // Each update carries only the movement since the last one. The editor must sum the raw
    // movement: if every 10 were snapped on its own, 110 would fall back to 100 and the table
    // would never move.
    for (int i = 0; i < 10; ++i)
        editor.dragUpdate({10, 5});
    editor.dragEnd();
    EXPECT_EQ(at(1).x, 200);
    EXPECT_EQ(at(1).y, 150);
    editor.undoChange();
    EXPECT_EQ(at(1).x, 100);
    EXPECT_FALSE(editor.undo.canUndo());

    editor.dragUpdate({100, 0});
    EXPECT_EQ(at(1).x, 100) << "after the end, a move without a new start does nothing";
}

TEST_F(FloorEditorTest, DraggingAnUnplacedTableOrAZonePlacesIt)
{
    drag(FloorSelection::table(3), {25, 0});
    EXPECT_EQ(at(3).x, 625);
    EXPECT_TRUE(editor.draft.unplaced().empty());
    drag(FloorSelection::zone(1), {-100, 50});
    EXPECT_EQ(editor.draft.zones()[1].x, 500);
    EXPECT_EQ(editor.draft.zones()[1].y, 50);
}

TEST_F(FloorEditorTest, ResizingSnapsOnlyFromOneStepAndHoldsTablesTo40To400)
{
    // The wall is 300 by 12, so its height starts below one grid step: 12 + 5 = 17 stays, while
    // 300 + 40 = 340 is long enough to snap.
    const FloorSelection wall = FloorSelection::zone(2);
    drag(wall, {0, 5}, true);
    EXPECT_EQ(editor.draft.zones()[2].height, 17) << "a side under one step is rounded, not snapped";
    drag(wall, {40, 0}, true);
    EXPECT_EQ(editor.draft.zones()[2].width, 350) << "340 snaps to the grid";

    // 80 - 200 is negative, so the lower bound decides. It wins over the grid, as 40 is no
    // multiple of 25.
    drag(FloorSelection::table(1), {-200, -200}, true);
    EXPECT_EQ(at(1).width, 40);
    EXPECT_EQ(at(1).height, 40);
    drag(FloorSelection::table(1), {900, 900}, true);
    EXPECT_LE(at(1).width, 400);
    EXPECT_LE(at(1).height, 400);
}

TEST_F(FloorEditorTest, NudgesStepAndAlignAndAHeldKeyIsOneStep)
{
    editor.select(FloorSelection::table(2));
    editor.nudge(1, 0);
    EXPECT_EQ(at(2).x, 50) << "13 + 25 = 38 lands on 50";
    editor.nudge(1, 0);
    editor.nudge(0, 1);
    EXPECT_EQ(at(2).x, 75);
    EXPECT_EQ(at(2).y, 325);
    // One undo takes back all three nudges, though the last went in another direction.
    editor.undoChange();
    EXPECT_EQ(at(2).x, 13);
    EXPECT_EQ(at(2).y, 300);

    editor.snap = false;
    // Without snapping the step is smaller but still aligned: 13 goes to 10, not to 12.
    editor.nudge(-1, 0);
    EXPECT_EQ(at(2).x, 10);
}

TEST_F(FloorEditorTest, AChangeThatLeavesTheDraftAsItIsRecordsNothing)
{
    const auto wider = [](TablePlacement t) {
        t.width += 10;
        return t;
    };
    editor.changeTable(1, [](TablePlacement t) {
        t.width = 400;
        return t;
    });
    // Setting the width to 400 recorded a step of its own, which would hide the result. After it,
    // 410 is held to 400, so the draft ends equal to what it was.
    editor.undo.clear();
    editor.changeTable(1, wider, QStringLiteral("width1"));
    EXPECT_FALSE(editor.undo.canUndo());
}

TEST_F(FloorEditorTest, UndoKeepsTheSelectionOnlyWhileItStillExists)
{
    editor.select(FloorSelection::zone(0));
    editor.removeSelected();
    EXPECT_FALSE(editor.selection.has_value());
    EXPECT_EQ(editor.draft.zones().size(), 2u);
    editor.undoChange();
    EXPECT_FALSE(editor.selection.has_value());
    ASSERT_EQ(editor.draft.zones().size(), 3u);
    EXPECT_EQ(editor.draft.zones()[0].label, "Terrace");
    EXPECT_EQ(editor.generation, 1);

    // The new table is selected at once. Undo removes it and the selection with it, and redo
    // brings it back under the same id.
    const std::int64_t added = editor.addTable();
    EXPECT_EQ(editor.selection, FloorSelection::table(added));
    EXPECT_EQ(editor.draft.table(added)->label, "4");
    editor.undoChange();
    EXPECT_FALSE(editor.selection.has_value()) << "the new table is gone";
    editor.redoChange();
    EXPECT_TRUE(editor.draft.table(added).has_value());
}

TEST_F(FloorEditorTest, NewZonesTakeTheirKindsSizes)
{
    editor.addZone(QStringLiteral("wall"), QString());
    editor.addZone(QStringLiteral("label"), QStringLiteral("Entrance"));
    const auto& zones = editor.draft.zones();
    ASSERT_EQ(zones.size(), 5u);
    EXPECT_EQ(QSize(zones[3].width, zones[3].height), QSize(300, 12));
    EXPECT_EQ(QSize(zones[4].width, zones[4].height), QSize(225, 50));
    EXPECT_EQ(QPoint(zones[4].x, zones[4].y), QPoint(50, 50));
    EXPECT_EQ(editor.selection, FloorSelection::zone(4));
}

TEST_F(FloorEditorTest, ADroppedTableIsCentredOnThePointPlacedAndPicked)
{
    // Table 3 is 80 by 80, so its corner is 40 less than the point: 212 - 40 = 172 snaps to 175,
    // and 190 - 40 = 150 is already on the grid.
    EXPECT_TRUE(editor.dropTable(3, 212, 190));
    EXPECT_EQ(at(3).x, 175);
    EXPECT_EQ(at(3).y, 150);
    EXPECT_TRUE(editor.draft.unplaced().empty());
    EXPECT_EQ(editor.selection, FloorSelection::table(3));
    EXPECT_FALSE(editor.dropTable(42, 10, 10));
}

TEST_F(FloorEditorTest, TheHandleOfTheSelectedItemIsFoundAlsoOutsideIt)
{
    editor.scale = 2;
    // Table 1 ends at 180, which is 360 at scale 2. The point 9 further each way is about 12.7
    // from the corner, within the reach of 14, yet outside the table and inside Terrace.
    const QPointF corner(360, 360);
    EXPECT_EQ(editor.hitAt(corner + QPointF(9, 9), 14), (FloorHit{FloorSelection::zone(0)}))
        << "an unselected table has no handle: the zone under it is hit";
    editor.select(FloorSelection::table(1));
    EXPECT_EQ(editor.hitAt(corner + QPointF(9, 9), 14), (FloorHit{FloorSelection::table(1), true}));
    EXPECT_EQ(editor.hitAt(QPointF(250, 250), 14), (FloorHit{FloorSelection::table(1)}));
    EXPECT_EQ(editor.hitAt(QPointF(50, 50), 14), (FloorHit{FloorSelection::zone(0)})) << "tables lie over zones";
    EXPECT_FALSE(editor.hitAt(QPointF(1900, 1100), 14).has_value());
}

TEST_F(FloorEditorTest, ZoomStaysWithin1And3AndKeepsThePointUnderThePointer)
{
    editor.panBy({-50, -50});
    EXPECT_EQ(editor.pan, QPointF()) << "at zoom 1 the floor does not pan";
    editor.zoomTo(0.5);
    EXPECT_EQ(editor.zoom, 1);
    // The point under the pointer stays put: 200 - 2 * 200 = -200 and 100 - 2 * 100 = -100.
    editor.zoomTo(2, QPointF(200, 100));
    EXPECT_EQ(editor.zoom, 2);
    EXPECT_EQ(editor.pan, QPointF(-200, -100));
    editor.zoomTo(10);
    EXPECT_EQ(editor.zoom, 3);
    editor.panBy({-5000, 5000});
    // Pan runs from the view's size less the zoomed floor's up to 0: 1000 - 3 * 1000 = -2000
    // across, while 5000 down is cut to 0. In the view of 500 the limit becomes 500 - 1500 =
    // -1000.
    EXPECT_EQ(editor.pan, QPointF(-2000, 0));
    editor.setViewSize({500, 300});
    EXPECT_EQ(editor.pan, QPointF(-1000, 0)) << "a smaller view keeps the floor covering it";
}

} // namespace
} // namespace ostrel
