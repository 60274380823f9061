// The floor editor opened from the Tables page in the real shell covers the page under it: the
// "Edit floor plan" tooltip is stopped by the press and does not come over the editor.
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
};

TEST_F(FloorEditorCover, TheEditFloorPlanTooltipDoesNotStayOverTheOpenEditor)
{
    test::DialogWindow ui;
    QQuickItem* shell = ui.show("import Ostrel.Host", "HostShell { width: 1300; height: 900 }");
    ASSERT_TRUE(shell);
    QQuickItem* edit = nullptr;
    ASSERT_TRUE(test::runUntil([&] {
        edit = test::findItem(shell, [](QQuickItem* i) { return i->property("tip").toString() == u"Edit floor plan" && i->isVisible(); });
        return edit != nullptr;
    }));
    test::processEvents();
    const QPoint on = edit->mapToScene(QPointF(edit->width() / 2, edit->height() / 2)).toPoint();
    // Clicked in passing, before the tip's delay is out: the press stops it coming.
    QTest::mouseMove(ui.window.get(), on - QPoint(60, 0));
    QTest::mouseMove(ui.window.get(), on);
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, on);
    ASSERT_TRUE(test::runUntil([&] {
        return test::findItem(shell, [](QQuickItem* i) { return i->property("editor").isValid(); }) != nullptr;
    }));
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
