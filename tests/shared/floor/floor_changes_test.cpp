/*
 * Checks how a stored and an edited draft of a floor are turned into what a save has to write: ids
 * to remove, tables to add, and label or seat edits of stored tables. The edited drafts are mostly
 * built by chaining calls that each return a new draft, so kStored serves the tests unchanged. Ids
 * above zero belong to stored tables and negative ones to tables added while editing.
 */
#include "shared/floor/floor_changes.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TablePlacement table(std::int64_t id, const char* label, int seats = 4)
{
    return TablePlacement{.tableId = id, .label = label, .seats = seats, .x = 25, .y = 25, .width = 110, .height = 90};
}

std::vector<QString> labels(const std::vector<TablePlacement>& tables)
{
    std::vector<QString> out;
    for (const TablePlacement& t : tables)
        out.push_back(t.label);
    return out;
}

// The cases for table 3 below repeat its label and seats, so changing "Bar" or 6 here changes
// which of them count as edits.
const FloorDraft kStored({table(1, "1"), table(2, "2"), table(3, "Bar", 6), table(4, "Window", 2), table(5, "Corner"),
                          table(6, "Door")},
                         {});

TEST(FloorChanges, AnEditSessionBecomesWhatTheSaveWrites)
{
    const auto rename = [](const char* label) {
        return [label](TablePlacement t) { t.label = label; return t; };
    };
    const auto seat = [](int seats) {
        return [seats](TablePlacement t) { t.seats = seats; return t; };
    };
    // The added tables get the ids -1, -2 and -3 in call order, which is how the last update
    // reaches "Patio". Table 1 goes to another floor and must show up neither as removed nor as
    // changed.
    const FloorDraft edited = kStored.addTable("").draft
                                  .removeTable(6)
                                  .updateTable(2, rename(" 2 "))
                                  .updateTable(3, rename(" Garden "))
                                  .updateTable(4, rename("  "))
                                  .updateTable(4, seat(8))
                                  .addTable("  Patio ").draft
                                  .addTable("").draft
                                  .removeTable(5)
                                  .moveTableToFloor(1, 7)
                                  .updateTable(-2, [](TablePlacement t) { t.x = 600; return t; });

    // Tables 5 and 6 are removed in the order 6, 5 but reported ascending. The largest number
    // among the edited labels is the 2 of " 2 ", so the unnamed tables become 3 and 4, and "Patio"
    // between them uses up no number.
    const FloorChanges changes = floorChanges(kStored, edited);
    EXPECT_EQ(changes.removed, (std::vector<std::int64_t>{5, 6}));
    // Unnamed new tables are numbered after the labels in use, each after the one before.
    EXPECT_EQ(labels(changes.added), (std::vector<QString>{"3", "Patio", "4"}));
    EXPECT_EQ(changes.added[1].tableId, -2);
    EXPECT_EQ(changes.added[1].x, 600);
    // Spaces around a label are no change, and a cleared label keeps the stored one.
    EXPECT_EQ(changes.changed, (std::map<std::int64_t, TableEdit>{{3, {.label = "Garden"}}, {4, {.seats = 8}}}));
    // Nothing changed, nothing to write.
    const FloorChanges none = floorChanges(kStored, kStored);
    EXPECT_TRUE(none.removed.empty() && none.added.empty() && none.changed.empty());
}

TEST(FloorChanges, LabelsAndSeatsOfStoredTables)
{
    const struct {
        TablePlacement edited;
        std::optional<TableEdit> edit;
    } cases[] = {
        {table(3, "Bar", 6), std::nullopt},
        {table(3, "  Bar\t", 6), std::nullopt},
        {table(3, "", 6), std::nullopt},
        {table(3, " Bar 2 ", 6), TableEdit{.label = "Bar 2"}},
        {table(3, "Bar", 0), TableEdit{.seats = 0}},
        {table(3, "", 2), TableEdit{.seats = 2}},
        {table(3, "Garden", 10), TableEdit{.label = "Garden", .seats = 10}},
        // Not stored as far as the stored draft knows: left alone.
        {table(9, "Garden", 10), std::nullopt},
    };
    for (const auto& c : cases) {
        // The edited draft holds this one table only. Stored tables that are merely absent from it
        // have no edit, so at most one entry may come back.
        const FloorChanges changes = floorChanges(kStored, FloorDraft({c.edited}, {}));
        const auto it = changes.changed.find(c.edited.tableId);
        EXPECT_EQ(it == changes.changed.end() ? std::nullopt : std::optional(it->second), c.edit)
            << c.edited.label.toStdString() << " " << c.edited.seats;
        EXPECT_LE(changes.changed.size(), 1u);
    }
}

TEST(FloorChanges, NewTablesNumberAfterEveryLabelOfTheEditedFloor)
{
    // Labels of the stored draft do not count; those of the edited one do, even untrimmed.
    const FloorDraft edited({table(1, " 7 "), table(-1, ""), table(-2, " "), table(-3, "12")}, {});
    // The blank tables come before the one labelled 12 and still get 13 and 14, so the labels in
    // use are gathered before the first number is given out. The results keep the order of the
    // tables.
    EXPECT_EQ(labels(floorChanges(kStored, edited).added), (std::vector<QString>{"13", "14", "12"}));
}

TEST(FloorChanges, RemovedIdsAscendingWithoutTemporaryOnes)
{
    // The set is put in directly, without removing tables, so that it can hold 0 and -3, which
    // name no stored table and must be dropped.
    const FloorDraft edited = FloorDraft().copyWith({.removed = TableIdSet{7, -3, 2, 0, 5}});
    EXPECT_EQ(floorChanges(kStored, edited).removed, (std::vector<std::int64_t>{2, 5, 7}));
}

} // namespace
} // namespace ostrel
