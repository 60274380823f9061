// The floor editor opened from the Tables page in the real shell covers the page under it: the
// "Edit floor plan" tooltip, shown or still waiting out its delay, is gone with the press that
// opens the editor and does not come back over it.
#include "dialog_window.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/item_search.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

namespace ostrel {
namespace {

class FloorEditorCover : public test::ScreenHostFixture {
protected:
    // Controls take hover as on a desktop: the off-screen platform says it has no hover.
    void SetUp() override
    {
        QGuiApplication::styleHints()->setUseHoverEffects(true);
        startAsOwner(2);
    }
    void TearDown() override { QGuiApplication::styleHints()->setUseHoverEffects(hoverWas); }
    const bool hoverWas = QGuiApplication::styleHints()->useHoverEffects();

    // The tooltip stands in the window's overlay, the only place its text is drawn.
    static bool tipShown(const QQuickWindow& window)
    {
        return test::DialogWindow::shownTexts(window.contentItem()).contains(QStringLiteral("Edit floor plan"));
    }
    // The shell on the Tables page; gives the middle of its "Edit floor plan" button.
    QPoint showShell(test::DialogWindow& ui)
    {
        shell = ui.show("import Ostrel.Shell", "HostShell { width: 1300; height: 900 }");
        if (!shell)
            return {};
        test::runUntil([&] {
            edit = test::findItem(shell, [](QQuickItem* i) { return i->property("tip").toString() == u"Edit floor plan" && i->isVisible(); });
            return edit != nullptr;
        });
        test::processEvents();
        return edit ? edit->mapToScene(QPointF(edit->width() / 2, edit->height() / 2)).toPoint() : QPoint();
    }
    [[nodiscard]] bool editorOpen() const
    {
        return test::findItem(shell, [](QQuickItem* i) { return i->property("editor").isValid(); }) != nullptr;
    }
    QQuickItem* shell = nullptr;
    QQuickItem* edit = nullptr;
};

TEST_F(FloorEditorCover, ATooltipShownBeforeThePressIsGoneOverTheEditor)
{
    test::DialogWindow ui;
    const QPoint on = showShell(ui);
    ASSERT_TRUE(edit);
    // The pointer comes to the button and rests there until the tooltip shows, then presses it
    // and stays where it pressed.
    QTest::mouseMove(ui.window.get(), on - QPoint(60, 0));
    QTest::mouseMove(ui.window.get(), on);
    ASSERT_TRUE(test::runUntil([&] { return tipShown(*ui.window); }));
    QTest::mousePress(ui.window.get(), Qt::LeftButton, {}, on);
    QTest::qWait(120);
    QTest::mouseRelease(ui.window.get(), Qt::LeftButton, {}, on);
    ASSERT_TRUE(test::runUntil([&] { return editorOpen(); }));
    EXPECT_TRUE(test::runUntil([&] { return !tipShown(*ui.window); }, std::chrono::seconds(1))) << "the tip stays over the editor";

    // The hand moves on by a few pixels, still over the place of the button under the editor, and
    // rests well past the tip's delay.
    for (const QPoint step : {QPoint(2, 1), QPoint(4, 2), QPoint(6, 2)}) {
        QTest::qWait(40);
        QTest::mouseMove(ui.window.get(), on + step);
    }
    EXPECT_FALSE(test::runUntil([&] { return tipShown(*ui.window); }, std::chrono::seconds(1))) << "the tip came back over the editor";
}

TEST_F(FloorEditorCover, AClickInPassingBringsNoTooltipOverTheEditor)
{
    test::DialogWindow ui;
    const QPoint on = showShell(ui);
    ASSERT_TRUE(edit);
    // Clicked in passing, before the tip's delay is out: the press stops it coming.
    QTest::mouseMove(ui.window.get(), on - QPoint(60, 0));
    QTest::mouseMove(ui.window.get(), on);
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, on);
    ASSERT_TRUE(test::runUntil([&] { return editorOpen(); }));
    // Well past the delay; on a slow machine the test may pass when it should not, never the other way.
    EXPECT_FALSE(test::runUntil([&] { return tipShown(*ui.window); }, std::chrono::seconds(1))) << "the tip came after the press";

    // The pointer wanders over the editor, off the place of the button under it and back.
    QTest::mouseMove(ui.window.get(), on - QPoint(60, 0));
    QTest::mouseMove(ui.window.get(), on);
    test::processEvents();
    EXPECT_FALSE(edit->property("hovered").toBool()) << "the page under the editor takes the pointer";
}

} // namespace
} // namespace ostrel
