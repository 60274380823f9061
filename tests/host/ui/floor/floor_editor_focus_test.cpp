// The floor editor in a real window, driven by mouse clicks and key presses: a click on an item
// takes the keys from a text field, so typing reaches only the field staff clicked into, and
// Backspace, the arrows and Escape act on what is picked.
#include "dialog_window.h"
#include "host/ui/floor/floor_editor_model.h"
#include "host/ui/root/host_fixture.h"
#include "sample_floor.h"

#include <QSignalSpy>
#include <QTest>

namespace ostrel {
namespace {

// Runs the editor screen on a started host with the sample floor. Input goes through the window as
// real clicks and keys, while results are read from the model's draft, so a key that lands in the
// wrong place shows up as a changed label.
class FloorEditorFocusTest : public test::ScreenHostFixture {
protected:
    std::unique_ptr<test::DialogWindow> ui;
    QQuickItem* screen = nullptr;
    FloorEditorModel* editor = nullptr;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        // The floor must be stored before the screen is shown, because the editor loads its plan
        // from the host.
        fillSampleFloor(host);
        ui = std::make_unique<test::DialogWindow>();
        screen = ui->show("import Ostrel.Floor", "FloorEditorScreen { width: 1280; height: 900 }");
        ASSERT_TRUE(screen);
        editor = screen->property("editor").value<FloorEditorModel*>();
        // Loading finishes later than show() returns; the draft has no tables to look up until
        // then.
        ASSERT_TRUE(test::runUntil([&] { return editor->loaded(); }));
        test::processEvents();
    }
    // The window goes while the fixture's host still exists; screen and editor must not be used
    // after this.
    void TearDown() override { ui.reset(); }

    const FloorDraft& draft() const { return editor->editor().draft; }
    QQuickItem* item(const QString& name) const { return test::DialogWindow::itemNamed(screen, name); }
    std::int64_t tableId(const char* label) const
    {
        for (const TablePlacement& t : draft().tables())
            if (t.label == QLatin1String(label))
                return t.tableId;
        // 0 means no table has this label, so tests check the result before using it.
        return 0;
    }
    QString zoneLabel(std::size_t index) const { return draft().zones().at(index).label; }

    void clickAt(QPointF scenePoint)
    {
        QTest::mouseClick(ui->window.get(), Qt::LeftButton, {}, scenePoint.toPoint());
        test::processEvents();
    }
    void click(QQuickItem* target)
    {
        // A failed assertion leaves only this helper; the test itself carries on with its next
        // line.
        ASSERT_TRUE(target);
        clickAt(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)));
    }
    // The middle of a table as drawn on the floor view.
    void clickOnFloor(std::int64_t table)
    {
        // The table must be in the draft, since the result is used without a check.
        const TablePlacement placed = *draft().table(table);
        const auto* map = item("floorCanvas")->property("mapItem").value<QQuickItem*>();
        const double scale = editor->scale();
        // Plan units become map pixels through the scale: a table at x 100 and 200 wide, at scale
        // 0.5, is clicked at (100 + 100) * 0.5 = 100.
        clickAt(map->mapToScene(QPointF((placed.x + placed.width / 2.0) * scale, (placed.y + placed.height / 2.0) * scale)));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(ui->window.get(), key, modifiers);
        test::processEvents();
    }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(ui->window.get(), *c);
        test::processEvents();
    }
    // The title of the question now open, after which it is declined.
    QString declineQuestion()
    {
        // If no question opens in time the title comes back empty, and the caller's comparison
        // fails.
        if (!test::runUntil([&] { return !ui->openDialogs().empty(); }))
            return {};
        QObject* dialog = ui->openDialogs().back();
        const QString title = dialog->property("title").toString();
        dialog->property("reply").value<DialogResult*>()->reject();
        test::runUntil([&] { return ui->openDialogs().empty(); });
        // The keys come back to the editor once the question has fully gone.
        test::runUntil([&] {
            const QQuickItem* focused = ui->window->activeFocusItem();
            return focused && screen->isAncestorOf(focused);
        });
        return title;
    }
};

TEST_F(FloorEditorFocusTest, TypingReachesOnlyTheFieldClickedIntoAndKeysActOnThePickedItem)
{
    const std::int64_t four = tableId("4");
    const std::int64_t five = tableId("5");
    ASSERT_TRUE(four && five);

    click(item("zoneRow2"));
    ASSERT_EQ(editor->selectedKind(), "zone");
    click(item("zoneText"));
    // The click puts the cursor wherever the middle of the field falls, so End is needed for the
    // text to be appended.
    press(Qt::Key_End);
    type(" hall");
    EXPECT_EQ(zoneLabel(2), "Entrance hall");

    clickOnFloor(five);
    ASSERT_EQ(editor->selectedKind(), "table");
    ASSERT_EQ(editor->selectedNumber(), five);
    // No field was clicked after the table was picked on the floor, so these letters must change
    // no label at all.
    type("xy");
    EXPECT_EQ(zoneLabel(0), "Terrace") << "the hidden zone field took the keys";
    EXPECT_EQ(zoneLabel(2), "Entrance hall");
    EXPECT_EQ(draft().table(five)->label, "5") << "a click on the floor leaves no field with the keys";

    click(item("tableName"));
    press(Qt::Key_End);
    type("A");
    EXPECT_EQ(draft().table(five)->label, "5A");
    EXPECT_EQ(zoneLabel(0), "Terrace");
    EXPECT_EQ(zoneLabel(2), "Entrance hall");

    click(item(QStringLiteral("tableRow%1").arg(four)));
    ASSERT_EQ(editor->selectedNumber(), four);
    // With a row picked from the list, Backspace asks to remove the table. It would only delete a
    // character if the name field still had the keys.
    press(Qt::Key_Backspace);
    EXPECT_EQ(declineQuestion(), "Remove table 4?");
    EXPECT_EQ(draft().table(four)->label, "4");
    EXPECT_EQ(draft().table(five)->label, "5A");

    const int x = draft().table(four)->x;
    const int y = draft().table(four)->y;
    // Each arrow press moves the picked table 25 units along its own axis.
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    EXPECT_EQ(draft().table(four)->x, x + 25);
    EXPECT_EQ(draft().table(four)->y, y + 25);
}

TEST_F(FloorEditorFocusTest, ANewTableTakesItsNameUntilAnotherItemIsPickedAndEscapeThenLeaves)
{
    const std::int64_t four = tableId("4");
    click(item("addTableButton"));
    ASSERT_EQ(editor->selectedKind(), "table");
    const std::int64_t added = editor->selectedNumber();
    // A table that is not saved yet carries a negative id.
    ASSERT_LT(added, 0);
    // The name field is not clicked: adding a table gives it the keys, and selecting all lets the
    // typed name replace the suggested one.
    press(Qt::Key_A, Qt::ControlModifier);
    type("Bar");
    EXPECT_EQ(draft().table(added)->label, "Bar");

    click(item(QStringLiteral("tableRow%1").arg(four)));
    press(Qt::Key_Delete);
    EXPECT_EQ(declineQuestion(), "Remove table 4?");
    EXPECT_EQ(draft().table(added)->label, "Bar");

    QSignalSpy closed(editor, &FloorEditorModel::closed);
    press(Qt::Key_Escape);
    EXPECT_EQ(editor->selectedKind(), "");
    EXPECT_TRUE(ui->openDialogs().empty()) << "the first Escape only lets go of the table";
    // Nothing is picked any more, so this Escape tries to leave, and the unsaved table brings up
    // the question. Declining it keeps the editor open.
    press(Qt::Key_Escape);
    EXPECT_EQ(declineQuestion(), "Discard changes?");
    EXPECT_EQ(closed.count(), 0);

    click(item("zoneRow0"));
    click(item("zoneText"));
    press(Qt::Key_Escape);
    EXPECT_EQ(editor->selectedKind(), "zone") << "Escape in a text field stays with the field";
    // A spot near the canvas corner, with no item on it, takes the keys from the field and drops
    // the selection.
    clickAt(item("floorCanvas")->mapToScene(QPointF(5, 5)));
    EXPECT_EQ(editor->selectedKind(), "");
    // Loading again replaces the draft with the stored plan, so there are no changes left to ask
    // about.
    test::runTask(editor->load());
    press(Qt::Key_Escape);
    EXPECT_TRUE(test::runUntil([&] { return closed.count() == 1; })) << "nothing to lose: it closes at once";
}

} // namespace
} // namespace ostrel
