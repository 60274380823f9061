// Tab walks the shell, the Orders page and a dialog with chips: every control it stops at shows
// the theme's focus ring, so Space never acts on something nobody saw focused, and no control
// carries the style's ripple, which strays to the window's corner after a press.
#include "dialog_window.h"
#include "host/texts/host_texts.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/item_search.h"

#include <QQuickWindow>
#include <QTest>

#include <functional>

namespace ostrel {
namespace {

bool showsRing(const QQuickItem& item)
{
    const auto children = item.childItems();
    return std::ranges::any_of(children, [](const QQuickItem* child) {
        return (child->objectName() == u"focusRing" && child->isVisible() && child->width() > 0) || showsRing(*child);
    });
}

// The controls under `in` that carry the style's ripple.
QStringList withRipple(QQuickItem* in)
{
    QStringList found;
    for (QQuickItem* child : in->childItems()) {
        if (QByteArray(child->metaObject()->className()).contains("Ripple")) {
            QQuickItem* control = child;
            while (control && !control->inherits("QQuickControl"))
                control = control->parentItem();
            found << QString::fromLatin1(control ? control->metaObject()->className() : "?");
        }
        found << withRipple(child);
    }
    return found;
}

struct Walk {
    int stops = 0;
    QStringList withoutRing;
};

// Presses Tab until the focus comes back to where the walk began (or a walk far longer than any
// screen's), and names each control it stopped at that showed no ring. Text fields are left
// out: their caret and outline show the focus.
Walk tabThrough(QQuickWindow& window)
{
    Walk walk;
    QQuickItem* first = nullptr;
    for (int press = 0; press < 200; ++press) {
        QTest::keyClick(&window, Qt::Key_Tab);
        QQuickItem* focused = window.activeFocusItem();
        if (!focused || focused == first)
            break;
        if (!first)
            first = focused;
        if (!focused->inherits("QQuickControl") || focused->inherits("QQuickTextField") || focused->inherits("QQuickTextArea"))
            continue;
        ++walk.stops;
        if (!showsRing(*focused))
            walk.withoutRing << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(focused->metaObject()->className()),
                                                              focused->objectName().isEmpty() ? focused->property("text").toString()
                                                                                              : focused->objectName());
    }
    return walk;
}

class FocusRings : public test::ScreenHostFixture {
protected:
    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 4);
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
        setCurrentStaffLanguage(QStringLiteral("en"));
    }
};

TEST_F(FocusRings, EveryStopOfTabThroughTheShellTheOrdersPageAndADialogWithChipsShowsTheRing)
{
    test::DialogWindow ui;
    ui.window->resize(1366, 768);
    QQuickItem* shell = ui.show("import Ostrel.Shell", "HostShell {}");
    ASSERT_TRUE(shell);
    QQuickItem* orders = nullptr;
    ASSERT_TRUE(test::runUntil([&] {
        orders = test::findItem(shell, [](QQuickItem* i) {
            return i->inherits("QQuickAbstractButton") && i->property("label").toString() == u"Orders";
        });
        return orders != nullptr;
    }));
    Walk walk = tabThrough(*ui.window);
    EXPECT_GE(walk.stops, 6) << "the sidebar's pages at least";
    EXPECT_EQ(walk.withoutRing.join(u", ").toStdString(), "") << "the shell on Tables";
    EXPECT_EQ(withRipple(ui.window->contentItem()).join(u", ").toStdString(), "") << "the shell on Tables";

    QMetaObject::invokeMethod(orders, "clicked");
    ASSERT_TRUE(test::runUntil([&] { return test::DialogWindow::itemNamed(shell, QStringLiteral("toDoSegment")) != nullptr; }));
    walk = tabThrough(*ui.window);
    EXPECT_GE(walk.stops, 8) << "the sidebar's pages and the Orders page's segments";
    EXPECT_EQ(walk.withoutRing.join(u", ").toStdString(), "") << "the Orders page";
    EXPECT_EQ(withRipple(ui.window->contentItem()).join(u", ").toStdString(), "") << "the Orders page";

    test::DialogWindow dialog;
    dialog.window->resize(1366, 768);
    // Opened once it stands in the window, as a screen opens it.
    ASSERT_TRUE(dialog.show("import QtQuick.Controls\nimport Ostrel.Settings",
                            "Item { StaffDialog { id: staff; parent: Overlay.overlay }"
                            " Timer { running: true; interval: 0; onTriggered: staff.open() } }"));
    ASSERT_TRUE(test::runUntil([&] {
        const auto objects = dialog.window->findChildren<QObject*>();
        return std::ranges::any_of(objects, [](QObject* o) { return o->property("footerItems").isValid() && o->property("opened").toBool(); });
    }));
    walk = tabThrough(*dialog.window);
    EXPECT_GE(walk.stops, 4) << "the role chips and the buttons";
    EXPECT_EQ(walk.withoutRing.join(u", ").toStdString(), "") << "the staff dialog";
    EXPECT_EQ(withRipple(dialog.window->contentItem()).join(u", ").toStdString(), "") << "the staff dialog";
}

} // namespace
} // namespace ostrel
