// The floor editor's model over a real host on a real database file: loading, editing with
// merged undo steps, and saving in order as the signed-in member, also after a failure.
#include "core/refused_action.h"
#include "host/ui/floor/floor_editor_model.h"
#include "host/ui/floor/floor_plan_saving.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/host_fixture.h"
#include "shared/floor/edit_geometry.h"

#include <QSignalSpy>

namespace ostrel {
namespace {

// What a floor shows, without the ids that a save gives.
struct Shown {
    QString label;
    int seats = 0;
    QRect box;

    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s)
    {
        return out << s.label.toStdString() << " " << s.seats << " " << s.box.x() << "," << s.box.y() << " "
                   << s.box.width() << "x" << s.box.height();
    }
};

// Flattens tables and zones into one comparable list. A zone's label is prefixed with its kind, as
// in "area:Name", and its seats stay 0.
std::vector<Shown> shown(const FloorDraft& draft)
{
    std::vector<Shown> out;
    for (const TablePlacement& t : draft.tables())
        out.push_back({t.label, t.seats, QRect(t.x, t.y, t.width, t.height)});
    for (const FloorZone& z : draft.zones())
        out.push_back({z.kind + u':' + z.label, 0, QRect(z.x, z.y, z.width, z.height)});
    // Sorted by label because a save may give new ids and another order. Entries with equal labels
    // have no fixed order, so tests should keep labels distinct.
    std::sort(out.begin(), out.end(), [](const Shown& a, const Shown& b) { return a.label < b.label; });
    return out;
}

class FloorEditorModelTest : public test::HostFixture {
protected:
    std::unique_ptr<FloorEditorModel> editor;
    std::int64_t owner = 0;

    void SetUp() override
    {
        open();
        test::setUpRestaurant(core(), 0);
        // The login comes before the editor is built and used, since saves run as the signed-in
        // member; staffId() is only read once the login has succeeded.
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromUtf8(test::kOwnerPin))));
        owner = *host.staffId();
        editor = reopened();
        // The snack bars are shared by the whole process, so messages left by an earlier test are
        // cleared before a test reads the text.
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }
    void TearDown() override { editor.reset(); }

    // A second, independent model that reads the database again. Comparing against it proves what
    // was stored, not what the first editor still holds in memory.
    std::unique_ptr<FloorEditorModel> reopened()
    {
        auto model = std::make_unique<FloorEditorModel>(host, nullptr);
        test::runTask(model->load());
        return model;
    }
    const FloorEditor& state() const { return editor->editor(); }
    std::vector<DiningTable> tables() { return test::runTask(core().floor.tables()); }
    // Adds a table straight through the core, with 4 seats. An editor that is already loaded does
    // not have it, so tests reopen theirs afterwards.
    std::int64_t storedTable(const char* label)
    {
        return test::runTask(core().floor.addTable(QString::fromUtf8(label), 4, true, owner));
    }
};

TEST_F(FloorEditorModelTest, AnEditedPlanIsStoredAsTheEditorShowedIt)
{
    editor->addTable();
    editor->addTable();
    editor->addZone(QStringLiteral("area"));
    editor->setTableName(state().draft.tables()[1].tableId, QStringLiteral("Bar"));
    const std::int64_t first = state().draft.tables()[0].tableId;
    editor->dragStart(QStringLiteral("table"), first);
    editor->dragUpdate(100, 50, false);
    editor->dragEnd();
    const auto beforeMove = shown(state().draft);
    // A second drag of the same table is a step of its own: the undo takes back this move alone
    // and keeps the first drag.
    editor->dragStart(QStringLiteral("table"), first);
    editor->dragUpdate(300, 0, false);
    editor->dragEnd();
    editor->undo();
    EXPECT_EQ(shown(state().draft), beforeMove);
    // One undo is not enough to get back to the stored plan, as the added tables, the zone and the
    // rename remain.
    EXPECT_TRUE(editor->dirty());

    QSignalSpy closed(editor.get(), &FloorEditorModel::closed);
    test::runTask(editor->save());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(SnackBars::instance().text(), "Floor plan saved. Guests see it now.");

    const auto reread = reopened();
    EXPECT_EQ(shown(reread->editor().draft), beforeMove);
    EXPECT_TRUE(reread->editor().draft.unplaced().empty());
    std::vector<QString> labels;
    for (const DiningTable& t : tables())
        labels.push_back(t.label);
    // The table that was never renamed keeps the label "1" it was given, and the zone is not among
    // the tables.
    EXPECT_EQ(labels, (std::vector<QString>{"1", "Bar"}));
}

TEST_F(FloorEditorModelTest, TypingAndSteppingMergeIntoStepsUntilTheSelectionChanges)
{
    for (int i = 0; i < 3; ++i)
        editor->addTable();
    const std::int64_t a = state().draft.tables()[0].tableId;
    const std::int64_t b = state().draft.tables()[1].tableId;
    const auto tableOf = [&](std::int64_t id) { return *state().draft.table(id); };
    const TablePlacement before = tableOf(b);

    editor->pick(QStringLiteral("table"), a);
    for (const char* typed : {"B", "Ba", "Bar"})
        editor->setTableName(a, QString::fromUtf8(typed));
    // Picking another table ends the typing run on the first one, so the three name changes stay
    // together as a single undo step.
    editor->pick(QStringLiteral("table"), b);
    editor->setTableName(b, QStringLiteral("Window"));
    // Three presses of 10 widen the table by 30 in one step. The height press that follows changes
    // the other dimension and starts a new step.
    for (int i = 0; i < 3; ++i)
        editor->stepTableSize(b, 10, 0);
    editor->stepTableSize(b, 0, 10);
    // Sixty presses are more than the range allows, so the count stops at 50.
    for (int i = 0; i < 60; ++i)
        editor->stepTableSeats(b, 1);

    EXPECT_EQ(tableOf(b).seats, 50);
    // The undos run backwards through five steps: seats, height, width, the name of b, then the
    // name of a.
    editor->undo();
    EXPECT_EQ(tableOf(b).seats, before.seats) << "the seats run is one step";
    editor->undo();
    EXPECT_EQ(tableOf(b).height, before.height);
    EXPECT_EQ(tableOf(b).width, before.width + 30) << "the height press began a step of its own";
    editor->undo();
    EXPECT_EQ(tableOf(b).width, before.width);
    editor->undo();
    EXPECT_EQ(tableOf(b).label, before.label);
    EXPECT_EQ(tableOf(a).label, "Bar");
    // Read just before the undo, so that the check below counts this undo alone.
    const int generation = editor->generation();
    editor->undo();
    EXPECT_EQ(tableOf(a).label, "1") << "typing the name was one step";
    EXPECT_EQ(editor->generation(), generation + 1) << "the name field shows the restored text";

    // Sixty presses down from at most 50 would pass zero; the count stops at 1.
    for (int i = 0; i < 60; ++i)
        editor->stepTableSeats(b, -1);
    EXPECT_EQ(tableOf(b).seats, 1);
}

TEST_F(FloorEditorModelTest, KeysActOnTheEditorUnlessATextFieldHasThem)
{
    editor->addTable();
    const std::int64_t id = state().draft.tables()[0].tableId;
    const int x = state().draft.tables()[0].x;
    // The expected places are worked out with the same snapping helper, so the test does not
    // depend on the new table starting on the 25 grid.
    const int once = snapTo(x + 25, 25);
    const int twice = snapTo(once + 25, 25);
    // The last argument says that a text field has the keys. Returning false leaves the key
    // unhandled, so the field can use it.
    EXPECT_FALSE(editor->key(Qt::Key_Right, Qt::NoModifier, false, true)) << "the field moves its cursor";
    EXPECT_TRUE(editor->key(Qt::Key_Right, Qt::NoModifier, false, false));
    EXPECT_TRUE(editor->key(Qt::Key_Right, Qt::NoModifier, true, false));
    EXPECT_EQ(state().draft.table(id)->x, twice);
    EXPECT_FALSE(editor->key(Qt::Key_Delete, Qt::NoModifier, false, true)) << "Delete in the name field deletes a character";
    EXPECT_TRUE(state().draft.table(id).has_value());
    EXPECT_TRUE(editor->key(Qt::Key_Escape, Qt::NoModifier, false, false));
    EXPECT_EQ(editor->selectedKind(), "");
    EXPECT_FALSE(editor->key(Qt::Key_Delete, Qt::NoModifier, false, false)) << "nothing selected";
    // Undo needs no selection. Both arrow presses form one step, so a single Ctrl+Z goes from
    // twice straight back to x, and the redo returns to twice.
    EXPECT_TRUE(editor->key(Qt::Key_Z, Qt::ControlModifier, false, false));
    EXPECT_EQ(state().draft.table(id)->x, x);
    EXPECT_TRUE(editor->key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false, false));
    EXPECT_EQ(state().draft.table(id)->x, twice);

    QSignalSpy closed(editor.get(), &FloorEditorModel::closed);
    EXPECT_TRUE(editor->key(Qt::Key_S, Qt::ControlModifier, false, true)) << "Ctrl+S saves while typing";
    // The key only starts the save, so the test waits for closed before it reads the tables.
    ASSERT_TRUE(test::runUntil([&] { return closed.count() == 1; }));
    EXPECT_EQ(tables().size(), 1u);
}

TEST_F(FloorEditorModelTest, ASaveThatFailsPartWayKeepsWhatWasStoredAndASecondSaveFinishesIt)
{
    const std::int64_t four = storedTable("4");
    const std::int64_t nine = storedTable("9");
    editor = reopened();
    // The plan is shared with saveFloorPlan, which updates it as steps are stored. That is what
    // lets a later save continue from where this one stopped.
    auto edited = std::make_shared<FloorEditor>(state());
    edited->draft = edited->draft.removeTable(nine).removeTable(four).addTable(QStringLiteral("Patio")).draft;
    // The visit is opened after the editor was loaded, so the refusal first appears during the
    // save.
    test::runTask(core().floor.openVisit(nine, 2));

    const auto save = [&] {
        // Each attempt gets fresh progress, so what must survive between attempts lives in the
        // edited plan. A refusal is returned as text, with an empty string for none.
        auto progress = std::make_shared<FloorSaveProgress>();
        QString refused;
        try {
            test::runTask(saveFloorPlan(edited, progress, core().floor, core().floorPlan, owner));
        } catch (const RefusedAction& e) {
            refused = QString::fromUtf8(e.what());
        }
        return std::pair{*progress, refused};
    };
    const auto [first, firstRefusal] = save();
    EXPECT_EQ(firstRefusal, "Close the open visit on this table first");
    // stored without done means the database has changed but the plan is not finished.
    EXPECT_TRUE(first.stored) << "table 4 was archived before table 9 failed";
    EXPECT_FALSE(first.done);
    EXPECT_EQ(tables().size(), 1u) << "only table 9 is left, and Patio was not created";
    // Table 4 has left both the removal list and the saved plan, so the next save does not try to
    // archive it again.
    EXPECT_EQ(edited->draft.removed(), TableIdSet{nine});
    EXPECT_FALSE(edited->saved->table(four).has_value());
    EXPECT_TRUE(edited->dirty());

    // With the visit closed, the same edited plan can be saved without repeating any edit.
    test::runTask(core().floor.closeVisit(nine, owner));
    const auto [second, secondRefusal] = save();
    EXPECT_EQ(secondRefusal, "");
    EXPECT_TRUE(second.done);
    const auto left = tables();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].label, "Patio");
    const auto stored = test::runTask(core().floorPlan.layout(edited->floorId));
    ASSERT_EQ(stored.tables.size(), 1u);
    // Patio had a temporary id in the draft. The layout must refer to the id the database gave, or
    // it would point at no table.
    EXPECT_EQ(stored.tables[0].tableId, left[0].id) << "the layout carries the new table's stored id";

    const auto [third, thirdRefusal] = save();
    EXPECT_TRUE(third.done);
    EXPECT_EQ(tables().size(), 1u) << "saving again creates nothing twice";
}

TEST_F(FloorEditorModelTest, ATableSentToAnotherFloorStandsThereWithoutAPlace)
{
    const std::int64_t table = storedTable("7");
    const std::int64_t terrace = test::runTask(core().floorPlan.addFloor(QStringLiteral("Terrace"), owner));
    // Reopened after both the table and the second floor exist, so the draft knows them.
    editor = reopened();
    auto edited = std::make_shared<FloorEditor>(state());
    edited->draft = edited->draft.moveTableToFloor(table, terrace);
    auto progress = std::make_shared<FloorSaveProgress>();
    test::runTask(saveFloorPlan(edited, progress, core().floor, core().floorPlan, owner));
    EXPECT_TRUE(progress->done);
    // The table leaves the first floor's layout, appears in the terrace's, and is also listed as
    // unplaced: it belongs to a floor but has no position on it yet.
    EXPECT_TRUE(test::runTask(core().floorPlan.layout(edited->floorId)).tables.empty());
    const auto there = test::runTask(core().floorPlan.layout(terrace)).tables;
    ASSERT_EQ(there.size(), 1u);
    EXPECT_EQ(there[0].tableId, table);
    EXPECT_TRUE(test::runTask(core().floorPlan.unplacedTableIds()).contains(table));
}

TEST_F(FloorEditorModelTest, AWaitersSaveIsRefusedAndStoresNothing)
{
    test::runTask(core().staff.addStaff(QStringLiteral("Wes"), QStringLiteral("3333"), StaffRole::waiter, owner));
    // This login replaces the owner's session while the editor from SetUp stays open. Editing
    // still works; it is the save that checks who is signed in.
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("3333"))));
    editor->addTable();
    QSignalSpy closed(editor.get(), &FloorEditorModel::closed);
    // The model catches the refusal and shows it as a snack bar, so nothing is thrown here.
    test::runTask(editor->save());
    EXPECT_EQ(closed.count(), 0);
    // The edit is kept and saving is switched off again, so another member could sign in and save
    // the same plan.
    EXPECT_TRUE(editor->dirty());
    EXPECT_FALSE(editor->saving());
    EXPECT_TRUE(tables().empty());
    EXPECT_EQ(SnackBars::instance().text(), "Only an owner or a manager can change the tables");
}

} // namespace
} // namespace ostrel
