/*
 * Checks the draft of a floor being edited: its tables and zones, the ids still without a stored
 * position, and the removed and moved tables. Each edit returns a new draft and leaves the one it
 * was called on alone, so calls can be chained and loaded() gives each test the same start. Edits
 * hold tables and zones to a floor 1000 wide and 625 high. Tables are addressed by id, with
 * negative ids for new ones, and zones by their index.
 */
#include "shared/floor/floor_draft.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The label is the id as text, so tables that differ in id differ in label too. The default size
// is the one that addTable gives a new table.
TablePlacement table(std::int64_t id, int x = 25, int y = 25, int width = 110, int height = 90)
{
    return TablePlacement{.tableId = id,
                          .label = QString::number(id),
                          .seats = 4,
                          .x = x,
                          .y = y,
                          .width = width,
                          .height = height};
}

FloorZone zone(const char* label, int x = 50, int y = 50)
{
    return FloorZone{.kind = "area", .label = label, .x = x, .y = y, .width = 200, .height = 120};
}

// Keeps the order of the list, so a comparison also shows whether an edit moved a table within it.
std::vector<std::int64_t> ids(const FloorDraft& draft)
{
    std::vector<std::int64_t> out;
    for (const TablePlacement& t : draft.tables())
        out.push_back(t.tableId);
    return out;
}

// Three stored tables, 2 and 3 still without a stored position, and one zone.
FloorDraft loaded()
{
    return FloorDraft({table(1), table(2, 300), table(3, 500)}, {zone("Terrace")}, {2, 3});
}

TEST(FloorDraft, SameAsIgnoresUnplacedButNotOrder)
{
    const FloorDraft draft = loaded();
    // Only the unplaced ids differ here, 2 and 3 against none, and the drafts still count as the
    // same.
    EXPECT_TRUE(draft.sameAs(draft.copyWith({.unplaced = TableIdSet{}})));
    // The same three tables with the first two swapped make a different draft, since the order of
    // the list counts.
    EXPECT_FALSE(draft.sameAs(draft.copyWith({.tables = std::vector{table(2, 300), table(1), table(3, 500)}})));
    EXPECT_FALSE(draft.sameAs(draft.copyWith({.zones = std::vector{zone("Bar")}})));
    EXPECT_FALSE(draft.sameAs(draft.updateTable(1, [](TablePlacement t) { t.shape = "round"; return t; })));
    // Removed ids and moves compare as a set and a map.
    const FloorDraft removed = draft.copyWith({.removed = TableIdSet{4, 5}, .moved = TableMoves{{6, 2}, {7, 3}}});
    EXPECT_TRUE(removed.sameAs(draft.copyWith({.removed = TableIdSet{5, 4}, .moved = TableMoves{{7, 3}, {6, 2}}})));
    EXPECT_FALSE(removed.sameAs(removed.copyWith({.moved = TableMoves{{6, 2}, {7, 4}}})));
    EXPECT_FALSE(removed.sameAs(removed.copyWith({.removed = TableIdSet{4}})));
}

TEST(FloorDraft, EditsLeaveTheEarlierDraftAsItWas)
{
    const FloorDraft draft = loaded();
    const FloorDraft before = draft;
    // The chain touches tables, zones, moves and unplaced ids in one go. Table 1 is removed and
    // table 3 moved away, which leaves 2 and the new -1.
    const FloorDraft after = draft.removeTable(1)
                                 .updateTable(2, [](TablePlacement t) { t.x += 50; return t; })
                                 .addZone(zone("Bar"))
                                 .moveTableToFloor(3, 2)
                                 .addTable("")
                                 .draft;
    EXPECT_TRUE(draft.sameAs(before));
    // Compared on its own because sameAs does not look at the unplaced ids.
    EXPECT_EQ(draft.unplaced(), before.unplaced());
    EXPECT_EQ(ids(after), (std::vector<std::int64_t>{2, -1}));
}

TEST(FloorDraft, AddTableTakesTheNextTemporaryIdAndAFreeSpot)
{
    // A new id is one below the lowest temporary id, or -1 when there is none. With table 1 ending
    // at 25 + 110 = 135 and a gap of 15, the next free column is 150. In the last case the middle
    // is (1000 - 110) / 2 = 445 and (625 - 90) / 2 = 267 in whole numbers.
    const struct {
        std::vector<TablePlacement> tables;
        std::int64_t id;
        QPoint spot;
    } cases[] = {
        {{}, -1, {25, 25}},
        {{table(1)}, -1, {150, 25}},
        {{table(3, 400), table(5, 600), table(-1)}, -2, {150, 25}},
        // No free spot anywhere: the middle of the floor.
        {{table(1, 0, 0, 1000, 625)}, -1, {445, 267}},
    };
    for (const auto& c : cases) {
        const auto [draft, id] = FloorDraft(c.tables, {}).addTable("Window");
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(draft.tables().back(), (TablePlacement{.tableId = c.id, .label = "Window", .seats = 4,
                                                          .x = c.spot.x(), .y = c.spot.y(), .width = 110,
                                                          .height = 90, .shape = "rect"}));
        EXPECT_TRUE(draft.unplaced().empty());
    }
}

TEST(FloorDraft, RemoveTableRemembersOnlyStoredTables)
{
    // The two new tables are -1 and -2. Removing -2 leaves no trace, since nothing is stored under
    // that id, while 3 and 1 are remembered. Table 3 also leaves the unplaced set, which keeps
    // only ids still on the floor.
    const FloorDraft draft =
        loaded().addTable("").draft.addTable("").draft.removeTable(-2).removeTable(3).removeTable(1);
    EXPECT_EQ(ids(draft), (std::vector<std::int64_t>{2, -1}));
    EXPECT_EQ(draft.removed(), (TableIdSet{3, 1}));
    EXPECT_EQ(draft.unplaced(), (TableIdSet{2}));
    // A table that is no longer on the floor changes nothing.
    EXPECT_EQ(draft.removeTable(3).removed(), (TableIdSet{3, 1}));
    EXPECT_EQ(draft.removeTable(9).removed(), (TableIdSet{3, 1}));
}

TEST(FloorDraft, UpdateTableHoldsToTheFloorAndOnlyAMovePlacesIt)
{
    const auto widen = [](TablePlacement t) { t.width = 200; t.label = "Long"; return t; };
    const auto nudge = [](TablePlacement t) { t.y += 1; return t; };
    const auto huge = [](TablePlacement t) { t.width = 500; t.x = 900; return t; };

    // A new size or label leaves table 2 where it was, so it still counts as unplaced.
    const FloorDraft widened = loaded().updateTable(2, widen);
    EXPECT_EQ(widened.table(2)->width, 200);
    EXPECT_EQ(widened.table(2)->label, "Long");
    EXPECT_EQ(widened.unplaced(), (TableIdSet{2, 3}));
    EXPECT_EQ(ids(widened), (std::vector<std::int64_t>{1, 2, 3}));

    // One unit down is enough to count as a move, and table 2 is then placed.
    EXPECT_EQ(loaded().updateTable(2, nudge).unplaced(), (TableIdSet{3}));

    // The width 500 is cut to 400 first, and then x goes from 900 back to 1000 - 400 = 600. The
    // table is copied out because the draft is a temporary that ends with this statement.
    const TablePlacement held = *loaded().updateTable(3, huge).table(3);
    EXPECT_EQ(held.width, 400);
    EXPECT_EQ(held.x, 600);
    // Pushing against the edge moves nothing, so the table stays unplaced.
    const FloorDraft atEdge = FloorDraft({table(1, 0, 0)}, {}, {1});
    EXPECT_EQ(atEdge.updateTable(1, [](TablePlacement t) { t.x -= 25; return t; }).unplaced(), (TableIdSet{1}));

    // An id that is not on the floor leaves the draft as it is.
    EXPECT_TRUE(loaded().updateTable(9, huge).sameAs(loaded()));
}

TEST(FloorDraft, MoveTableToFloorKeepsTheLatestFloorPerTable)
{
    // After the first call table 3 is no longer in the list, yet the later call still replaces its
    // target floor 2 with 5. A moved table also leaves the unplaced set, but it is not a removed
    // one.
    const FloorDraft draft = loaded().moveTableToFloor(3, 2).moveTableToFloor(1, 4).moveTableToFloor(3, 5);
    EXPECT_EQ(ids(draft), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(draft.unplaced(), (TableIdSet{2}));
    EXPECT_EQ(draft.moved(), (TableMoves{{3, 5}, {1, 4}}));
    EXPECT_TRUE(draft.removed().empty());
}

TEST(FloorDraft, ZonesAreHeldToTheFloorAndAddressedByIndex)
{
    // The wall becomes zone 1, after the Terrace. Its width 5 is raised to the least size 10 and
    // its height 2000 cut to 625, and at x 990 it just fits, ending at 1000.
    const FloorDraft draft = loaded().addZone(FloorZone{.kind = "wall", .x = 990, .y = 0, .width = 5, .height = 2000})
                                 .addZone(zone("Bar"));
    EXPECT_EQ(draft.zones()[1], (FloorZone{.kind = "wall", .x = 990, .y = 0, .width = 10, .height = 625}));

    // The width 5000 is cut to the whole floor, 1000, which leaves only x = 0 for a zone that
    // stood at 50.
    const FloorDraft stretched = draft.updateZone(2, [](FloorZone z) { z.width = 5000; return z; });
    EXPECT_EQ(stretched.zones()[2].width, 1000);
    EXPECT_EQ(stretched.zones()[2].x, 0);

    // The zones behind the removed one move down by one, so an index taken before a removal no
    // longer names the same zone.
    const FloorDraft removed = draft.removeZone(0);
    ASSERT_EQ(removed.zones().size(), 2u);
    EXPECT_EQ(removed.zones()[0].kind, "wall");
    EXPECT_EQ(removed.zones()[1].label, "Bar");
    // With three zones the last index is 2, so 3 is out of range and both calls change nothing.
    EXPECT_TRUE(draft.removeZone(3).sameAs(draft));
    EXPECT_TRUE(draft.updateZone(3, [](FloorZone z) { z.x = 0; return z; }).sameAs(draft));
}

TEST(FloorDraft, ArrangeInGridPlacesEveryTableInListOrder)
{
    // Table 1 already has a position and is moved into the grid with the others. The new table is
    // last in the list and gets the last spot.
    const FloorDraft draft = loaded().addTable("Bar").draft.arrangeInGrid();
    const std::vector<QPoint> grid = FloorLayout::autoPositions(4);
    ASSERT_EQ(draft.tables().size(), 4u);
    for (std::size_t i = 0; i < grid.size(); ++i)
        EXPECT_EQ(QPoint(draft.tables()[i].x, draft.tables()[i].y), grid[i]) << i;
    EXPECT_EQ(draft.tables()[3].label, "Bar");
    EXPECT_TRUE(draft.unplaced().empty());
}

TEST(FloorDraft, RenumberGivesANewTableItsStoredIdInPlace)
{
    const FloorDraft added = loaded().moveTableToFloor(1, 2).addTable("Bar").draft;
    // addTable gives a new table a spot and does not list it as unplaced, so -1 is put into the
    // set by hand to show that renumbering replaces the id there as well.
    const FloorDraft unplacedNew = added.copyWith({.unplaced = TableIdSet{2, -1}});
    // The table keeps its place at the end of the list and its label, and the move of table 1 is
    // not touched.
    const FloorDraft draft = unplacedNew.renumber(-1, 12);
    EXPECT_EQ(ids(draft), (std::vector<std::int64_t>{2, 3, 12}));
    EXPECT_EQ(draft.table(12)->label, "Bar");
    EXPECT_EQ(draft.unplaced(), (TableIdSet{2, 12}));
    EXPECT_EQ(draft.moved(), (TableMoves{{1, 2}}));
}

TEST(FloorDraft, LayoutsCarryTheTablesAndZones)
{
    const FloorDraft draft = loaded();
    const FloorLayout layout = draft.layoutOf(7);
    EXPECT_EQ(layout, (FloorLayout{.floorId = 7, .tables = draft.tables(), .zones = draft.zones()}));
    // Without a floor id the layout carries 0, with the same tables.
    EXPECT_EQ(draft.layout().floorId, 0);
    EXPECT_EQ(draft.layout().tables, draft.tables());
    EXPECT_FALSE(draft.table(9));
}

} // namespace
} // namespace ostrel
