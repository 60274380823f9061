// A staff alert that comes while a dialog is open shows above the dialog's dim, and its "Open"
// waits for the dialog to close, so the page never changes under a dialog; an alert and a snack
// bar shown together stack.
#include "dialog_window.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/theme_object.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/shell_model.h"

#include "support/shown_cards.h"

#include <QtTest/QTest>

namespace ostrel {
namespace {

class AlertBar : public test::ScreenHostFixture {
protected:
    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 2);
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    }
};

TEST_F(AlertBar, AnAlertOverAnOpenDialogShowsAboveItsDimAndOpensItsPageOnceTheDialogCloses)
{
    test::DialogWindow ui;
    QQuickItem* shown = ui.show("import QtQuick.Controls\nimport Ostrel.Kit\nimport Ostrel.Host",
                                "Item {\n"
                                "    width: 1300; height: 900\n"
                                "    property alias dialog: dialog\n"
                                "    HostShell { anchors.fill: parent }\n"
                                "    ConfirmDialog { id: dialog; parent: Overlay.overlay; title: \"Remove table 4?\";"
                                " actionLabel: \"Remove\"; cancelLabel: \"Cancel\" }\n"
                                "}\n");
    auto* shell = shown->findChild<ShellModel*>();
    auto* bar = shown->findChild<QObject*>(QStringLiteral("alertBar"));
    ASSERT_TRUE(shell && bar);
    // Shown until used, however long a busy machine takes between the steps.
    bar->setProperty("displayMs", 3600 * 1000);
    auto* dialog = shown->property("dialog").value<QObject*>();
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(test::runUntil([&] { return dialog->property("opened").toBool(); }));

    host.core().events.emit(StaffAlert{AlertKind::printer, QStringLiteral("9"), QStringLiteral("Kitchen")});
    ASSERT_TRUE(test::runUntil([&] { return bar->property("opened").toBool(); }));
    EXPECT_FALSE(bar->property("actionShown").toBool()) << "no page opens under the dialog";
    auto* frame = bar->property("background").value<QQuickItem*>()->parentItem();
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

TEST_F(AlertBar, ARefusalAndAStaffAlertTogetherAreBothReadable)
{
    test::DialogWindow ui;
    QQuickItem* shown = ui.show("import Ostrel.Kit\nimport Ostrel.Host",
                                "Item { width: 1300; height: 900; HostShell { anchors.fill: parent } SnackBarHost {} }");
    auto* bar = shown->findChild<QObject*>(QStringLiteral("alertBar"));
    auto* snack = shown->findChild<QObject*>(QStringLiteral("snackBar"));
    ASSERT_TRUE(bar && snack);
    bar->setProperty("displayMs", 3600 * 1000);
    const QString refusal = QStringLiteral("This order has already moved on");
    const auto frameOf = [](QObject* popup) { return popup->property("background").value<QQuickItem*>()->parentItem(); };
    const auto area = [](QQuickItem* frame) { return frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height())); };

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
        const QRectF alertArea = area(frameOf(bar));
        const QRectF snackArea = area(frameOf(snack));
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
