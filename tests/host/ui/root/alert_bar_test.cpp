// A staff alert that comes while a dialog is open shows above the dialog's dim, and its "Open"
// waits for the dialog to close, so the page never changes under a dialog; a snack bar shown
// with it stands clear of it, beside a dialog as without one, and a refusal and an alert that come
// together are both readable; a tall dialog's list can be scrolled out from under the bar.
#include "dialog_window.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/theme_object.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/shell_model.h"
#include "support/shown_cards.h"

#include <QGuiApplication>
#include <QWheelEvent>
#include <QtTest/QTest>

namespace ostrel {
namespace {

class AlertBar : public test::ScreenHostFixture {
protected:
    void SetUp() override { startAsOwner(2); }

    // The shell with a closed dialog ("dialog") over it.
    static QQuickItem* showShellWithDialog(test::DialogWindow& ui,
                                           const QByteArray& dialog = "ConfirmDialog { title: \"Remove table 4?\";"
                                                                      " actionLabel: \"Remove\"; cancelLabel: \"Cancel\"")
    {
        return ui.show("import QtQuick.Controls\nimport Ostrel.Kit\nimport Ostrel.Shell\nimport Ostrel.Table",
                       "Item {\n"
                       "    width: 1300; height: 900\n"
                       "    property alias dialog: dialog\n"
                       "    HostShell { anchors.fill: parent }\n"
                       "    SnackBarHost {}\n    " +
                           dialog + "; id: dialog; parent: Overlay.overlay }\n}\n");
    }
    static QQuickItem* frameOf(QObject* popup) { return popup->property("background").value<QQuickItem*>()->parentItem(); }
    static QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }
    // Opens the shell's dialog, then a printer's alert comes: the alert bar once shown, kept up
    // however long a busy machine takes between the steps; none when a step fails.
    QObject* alertOverDialog(QQuickItem* shown)
    {
        auto* bar = shown->findChild<QObject*>(QStringLiteral("alertBar"));
        auto* dialog = shown->property("dialog").value<QObject*>();
        if (!bar || !dialog)
            return nullptr;
        bar->setProperty("displayMs", 3600 * 1000);
        QMetaObject::invokeMethod(dialog, "open");
        if (!test::runUntil([&] { return dialog->property("opened").toBool(); }))
            return nullptr;
        host.core().events.emit(StaffAlert{AlertKind::printer, QStringLiteral("9"), QStringLiteral("Kitchen")});
        return test::runUntil([&] { return bar->property("opened").toBool(); }) ? bar : nullptr;
    }
};

TEST_F(AlertBar, AnAlertOverAnOpenDialogShowsAboveItsDimAndOpensItsPageOnceTheDialogCloses)
{
    test::DialogWindow ui;
    QQuickItem* shown = showShellWithDialog(ui);
    auto* shell = shown->findChild<ShellModel*>();
    QObject* bar = alertOverDialog(shown);
    ASSERT_TRUE(shell && bar);
    auto* dialog = shown->property("dialog").value<QObject*>();
    EXPECT_FALSE(bar->property("actionShown").toBool()) << "no page opens under the dialog";
    QQuickItem* frame = frameOf(bar);
    const QPointF edge = frame->mapToScene(QPointF(4, frame->height() / 2));
    // As 8-bit colours: the theme computes its colours in floating point.
    EXPECT_EQ(ui.window->grabWindow().pixelColor(edge.toPoint()).name(), Theme::instance().inverseSurface().name()) << "drawn above the dim";

    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(test::runUntil([&] { return bar->property("actionShown").toBool(); }));
    QQuickItem* open = test::DialogWindow::itemNamed(frame, QStringLiteral("bottomBarAction"));
    ASSERT_TRUE(open);
    test::processEvents();
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint());
    EXPECT_EQ(shell->current(), ShellSection::orders);
    EXPECT_FALSE(shell->alertShown());
}

TEST_F(AlertBar, AnAlertAndASnackBarStandApartWhereverTheDialogLeavesThemRoom)
{
    test::DialogWindow ui;
    QQuickItem* shown = showShellWithDialog(ui);
    auto* snack = ui.window->findChild<QObject*>(QStringLiteral("snackBar"));
    QObject* bar = alertOverDialog(shown);
    ASSERT_TRUE(bar && snack);
    auto* dialog = shown->property("dialog").value<QObject*>();
    // The error comes while the alert shows.
    SnackBars::instance().showError(QStringLiteral("The printer did not answer"));
    ASSERT_TRUE(test::runUntil([&] { return snack->property("opened").toBool(); }));
    // Shown until the test is done, however long a busy machine takes.
    snack->findChild<QObject*>(QStringLiteral("displayTimer"))->setProperty("interval", 3600 * 1000);

    // The window's height puts the dialog's bottom just over the alert's own place, with room for
    // one bar under the dialog: by a sum, each bar took that room for itself.
    const int tall = int(frameOf(dialog)->height());
    for (const int height : {900, tall + 168, tall + 60}) {
        shown->setHeight(height);
        ui.window->resize(1300, height);
        ASSERT_TRUE(test::runUntil([&] { return int(frameOf(dialog)->parentItem()->height()) == height; }));
        test::processEvents();
        const QRectF alertRect = sceneRect(frameOf(bar));
        const QRectF snackRect = sceneRect(frameOf(snack));
        EXPECT_FALSE(alertRect.intersects(snackRect)) << "window height " << height;
        EXPECT_GE(std::min(alertRect.top(), snackRect.top()), 0) << height;
    }
    SnackBars::instance().dismiss();
}

TEST_F(AlertBar, AnAlertOverATallDialogsListLetsItsLastRowScrollOutFromUnderIt)
{
    test::DialogWindow ui;
    ui.window->resize(1024, 700);
    QByteArray candidates;
    for (int table = 1; table <= 14; ++table)
        candidates += "{id: " + QByteArray::number(table) + ", title: \"Table " + QByteArray::number(table) + "\", subtitle: \"Free\"},";
    QQuickItem* shown = showShellWithDialog(ui, "JoinDialog { candidates: [" + candidates + "]");
    shown->setSize({1024, 700});
    QObject* bar = alertOverDialog(shown);
    ASSERT_TRUE(bar);
    auto* dialog = shown->property("dialog").value<QObject*>();
    test::processEvents();

    // By the wheel, as far as the body goes.
    QQuickItem* body = test::DialogWindow::itemNamed(frameOf(dialog), QStringLiteral("modalBody"));
    ASSERT_TRUE(body);
    const QPoint over = sceneRect(body).center().toPoint();
    const auto end = [body] {
        return body->property("contentHeight").toDouble() + body->property("bottomMargin").toDouble() - body->height();
    };
    // Each notch later than the last, as a real wheel's: a view ignores a repeated stamp.
    ulong stamp = 0;
    ASSERT_TRUE(test::runUntil([&] {
        QWheelEvent wheel(over, ui.window->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        wheel.setTimestamp(stamp += 500);
        QGuiApplication::sendEvent(ui.window.get(), &wheel);
        return body->property("contentY").toDouble() >= end() - 0.5;
    }));
    ASSERT_TRUE(test::runUntil([&] { return !body->property("moving").toBool(); }));
    QQuickItem* last = test::DialogWindow::itemNamed(frameOf(dialog), QStringLiteral("table-14"));
    ASSERT_TRUE(last);
    EXPECT_FALSE(sceneRect(last).intersects(sceneRect(frameOf(bar)))) << "the last table stays under the alert";
    EXPECT_LE(sceneRect(last).bottom(), sceneRect(body).bottom());
}

TEST_F(AlertBar, ARefusalAndAStaffAlertTogetherAreBothReadable)
{
    test::DialogWindow ui;
    QQuickItem* shown = ui.show("import Ostrel.Kit\nimport Ostrel.Shell",
                                "Item { width: 1300; height: 900; HostShell { anchors.fill: parent } SnackBarHost {} }");
    auto* bar = shown->findChild<QObject*>(QStringLiteral("alertBar"));
    auto* snack = shown->findChild<QObject*>(QStringLiteral("snackBar"));
    ASSERT_TRUE(bar && snack);
    bar->setProperty("displayMs", 3600 * 1000);
    const QString refusal = QStringLiteral("This order has already moved on");

    // Either may come first.
    for (const bool alertFirst : {true, false}) {
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
        const auto alert = [&] { host.core().events.emit(StaffAlert{AlertKind::order, QStringLiteral("9"), QString()}); };
        if (alertFirst)
            alert();
        SnackBars::instance().showError(refusal);
        if (!alertFirst)
            alert();
        ASSERT_TRUE(test::runUntil([&] { return bar->property("opened").toBool() && snack->property("opened").toBool(); }));
        ASSERT_TRUE(test::drawn(*ui.window));
        const QRectF alertArea = sceneRect(frameOf(bar));
        const QRectF snackArea = sceneRect(frameOf(snack));
        EXPECT_FALSE(alertArea.intersects(snackArea)) << "alert first: " << alertFirst;
        EXPECT_TRUE(QRectF(0, 0, ui.window->width(), ui.window->height()).contains(snackArea.united(alertArea)));
        const auto text = [](QQuickItem* frame) {
            return test::DialogWindow::itemNamed(frame, QStringLiteral("bottomBarText"))->property("text").toString();
        };
        EXPECT_EQ(text(frameOf(snack)), refusal);
        EXPECT_EQ(text(frameOf(bar)), QStringLiteral("New order — table 9"));
        EXPECT_LT(snackArea.bottom(), alertArea.top()) << "the refusal stands above the alert";
    }
}

} // namespace
} // namespace ostrel
