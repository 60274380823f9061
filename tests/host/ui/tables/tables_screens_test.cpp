// The tables page over a real host, empty and with tables in every tone, rendered in English
// and Mongolian, light and dark, wide and narrow, without QML warnings.
#include "dialog_window.h"
#include "host/ui/root/host_fixture.h"
#include "screenshot.h"

#include <QQuickItem>

namespace ostrel {
namespace {

class TablesScreensTest : public test::ScreenHostFixture {
protected:
    // The tests wait on the overview before a page that shows it exists.
    StoreUse overview{host.overviewStore()};
};

TEST_F(TablesScreensTest, TheBusyFloorInBothLanguagesAndThemes)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    ASSERT_TRUE(test::runUntil([&] { return host.overview().current().has_value(); }));
    for (const char* language : {"en", "mn"}) {
        const Screenshot shot = renderScreenshot({"Ostrel.Tables.TablesPage", language, QSize(1100, 700), true});
        EXPECT_TRUE(shot.warnings.isEmpty()) << language << ": " << shot.warnings.join(u'\n').toStdString();
        shot.image.save(QString::fromUtf8(SCREENSHOT_DIR "/TablesPage-empty-%1.png").arg(language));
    }

    test::setUpRestaurant(host.core(), 8);
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));

    test::runTask(host.core().floorPlan.addFloor(QStringLiteral("Terrace"), host.staffId()));
    FloorService& floor = host.core().floor;
    const std::vector<DiningTable> tables = test::runTask(floor.tables());
    ASSERT_GE(tables.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i)
        test::runTask(floor.openVisit(tables[i].id, std::int64_t(i) + 2));
    test::runTask(floor.addRequest(tables[0].id, QStringLiteral("waiter"), QStringLiteral("×2")));
    test::runTask(floor.addRequest(tables[1].id, QStringLiteral("bill"), QString()));
    test::runTask(floor.addRequest(tables[2].id, QStringLiteral("water"), QString()));
    const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
    const std::int64_t category = test::runTask(host.core().menu.saveCategory(name, {}, host.staffId()));
    const std::int64_t dish = test::runTask(host.core().menu.saveItem({.categoryId = category, .name = name, .price = 9000}, {}, host.staffId()));
    for (const std::size_t i : {3u, 4u}) {
        const Order order = test::runTask(
            floor.submitOrder(tables[i].id, OrderRequest{.id = QString::number(i), .lines = {{.itemId = dish, .qty = 2}}}));
        if (i == 4)
            test::runTask(floor.setLineStatus(order.lines.front().id, LineStatus::ready));
    }
    test::runTask(floor.joinTables(tables[3].id, {tables[5].id}));
    ASSERT_TRUE(test::runUntil([&] {
        const auto& overviews = host.overview().current();
        return overviews && std::ranges::any_of(*overviews, [](const TableOverview& o) { return o.mainTable.has_value(); });
    }));

    for (const QSize size : {QSize(1280, 800), QSize(900, 700)}) {
        for (const char* language : {"en", "mn"}) {
            for (const bool dark : {false, true}) {
                for (const char* view : {"TablesPage", "TablesGrid"}) {
                    const Screenshot shot = renderScreenshot({QStringLiteral("Ostrel.Tables.") + view, language, size, dark});
                    const QString name = QStringLiteral("%1-%2-%3-%4").arg(view).arg(size.width()).arg(language, dark ? "dark" : "light");
                    EXPECT_TRUE(shot.warnings.isEmpty()) << name.toStdString() << ": " << shot.warnings.join(u'\n').toStdString();
                    ASSERT_FALSE(shot.image.isNull()) << name.toStdString();
                    shot.image.save(QString::fromUtf8(SCREENSHOT_DIR "/%1.png").arg(name));
                }
            }
        }
    }
}

// The map after the first order of the day and again after a restart over the same data.
TEST_F(TablesScreensTest, TheMapAfterTheFirstOrderAndAfterARestart)
{
    const auto shoot = [](const char* name) {
        const Screenshot shot = renderScreenshot({"Ostrel.Tables.TablesPage", "en", QSize(1280, 800), false});
        EXPECT_TRUE(shot.warnings.isEmpty()) << name << ": " << shot.warnings.join(u'\n').toStdString();
        shot.image.save(QString::fromUtf8(SCREENSHOT_DIR "/TablesPage-%1.png").arg(QString::fromUtf8(name)));
    };
    const auto tablesShown = [&] {
        const auto& overviews = host.overview().current();
        return overviews && overviews->size() == 8;
    };
    start(screenHostOptions(dataDirectory()));
    test::setUpRestaurant(host.core(), 8);
    ASSERT_TRUE(test::runUntil(tablesShown));
    const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
    const std::int64_t owner = test::ownerId(host.core());
    const std::int64_t category = test::runTask(host.core().menu.saveCategory(name, {}, owner));
    const std::int64_t dish = test::runTask(host.core().menu.saveItem({.categoryId = category, .name = name, .price = 9000}, {}, owner));
    const std::int64_t first = test::runTask(host.core().floor.tables()).front().id;
    test::runTask(host.core().floor.submitOrder(first, OrderRequest{.id = QStringLiteral("first"), .lines = {{.itemId = dish, .qty = 2}}}));
    ASSERT_TRUE(test::runUntil([&] {
        const auto& overviews = host.overview().current();
        return overviews && std::ranges::any_of(*overviews, [](const TableOverview& o) { return !o.orders.empty(); });
    }));
    shoot("after-order");

    test::runTask(host.shutDown());
    start(screenHostOptions(dataDirectory()));
    ASSERT_TRUE(test::runUntil(tablesShown));
    shoot("after-restart");
}

// The panel slides when staff open or close it; as the page first lays itself out it takes its
// width at once, so it never shows cut off.
TEST_F(TablesScreensTest, TheNeedsAttentionPanelTakesItsWidthAtOnceOnTheFirstView)
{
    start(screenHostOptions(dataDirectory()));
    test::setUpRestaurant(host.core(), 4);
    test::DialogWindow ui;
    // Made before the shell gives it its size, as a page is.
    QQuickItem* page = ui.show("import Ostrel.Tables", "TablesPage {}");
    ASSERT_TRUE(page);
    auto* slot = page->findChild<QQuickItem*>(QStringLiteral("panelSlot"));
    ASSERT_TRUE(slot);
    QList<qreal> widths;
    QObject::connect(slot, &QQuickItem::widthChanged, [&] { widths << slot->width(); });
    page->setSize({1280, 800});
    auto* panel = page->findChild<QQuickItem*>(QStringLiteral("sidePanel"));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(test::runUntil([&] { return panel->isVisible() && slot->width() == panel->width(); }));
    test::runUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(widths.size(), 1) << "widths the slot passed through: " << QDebug::toString(widths).toStdString();
}

// Beside the wide sidebar of a 1024 x 700 window, with the panel open, a tile whose request
// wraps still shows its whole amount inside it.
TEST_F(TablesScreensTest, TheTileAmountShowsWholeBesideTheOpenPanelInTheSmallestWindow)
{
    start(screenHostOptions(dataDirectory()));
    test::setUpRestaurant(host.core(), 4);
    const std::int64_t owner = test::ownerId(host.core());
    const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
    const std::int64_t category = test::runTask(host.core().menu.saveCategory(name, {}, owner));
    const std::int64_t dish = test::runTask(host.core().menu.saveItem({.categoryId = category, .name = name, .price = 1234500}, {}, owner));
    FloorService& floor = host.core().floor;
    const std::int64_t first = test::runTask(floor.tables()).front().id;
    test::runTask(floor.submitOrder(first, OrderRequest{.id = QStringLiteral("o"), .lines = {{.itemId = dish, .qty = 9}}}));
    test::runTask(floor.addRequest(first, QStringLiteral("other"), QStringLiteral("A high chair and crayons for the children")));
    ASSERT_TRUE(test::runUntil([&] {
        const auto& overviews = host.overview().current();
        return overviews && std::ranges::any_of(*overviews, [](const TableOverview& o) { return !o.openRequests.empty(); });
    }));

    test::DialogWindow ui;
    // 1024 less the open sidebar and its edge.
    QQuickItem* page = ui.show("import Ostrel.Tables", "TablesPage { width: 783; height: 700; Component.onCompleted: { model.showMap = false; model.openPanel() } }");
    ASSERT_TRUE(page);
    QQuickItem* total = nullptr;
    ASSERT_TRUE(test::runUntil([&] {
        total = test::DialogWindow::itemNamed(page, QStringLiteral("tileTotal"));
        return total && total->isVisible() && total->width() > 0;
    }));
    // Inside the tile's padding, whole.
    const QQuickItem* content = total->parentItem();
    const QRectF shown(total->position(), total->size());
    EXPECT_TRUE(QRectF(0, 0, content->width(), content->height()).contains(shown)) << QDebug::toString(shown).toStdString();
    EXPECT_LE(total->implicitWidth(), total->width());
}

// The shots of what only a pointer or an event brings: the page header's tooltip, the pointer
// resting on its button until it shows, and a new order's alert with a snack bar over the shell.
TEST_F(TablesScreensTest, ShotsOfAHeaderTooltipAndOfTheAlertStack)
{
    start(screenHostOptions(dataDirectory()));
    test::setUpRestaurant(host.core(), 4);
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    const QSize size(1024, 700);

    ScreenshotRequest tip{"Ostrel.Tables.TablesGrid", "en", size};
    // The last of the header's buttons: "Edit floor plan".
    tip.hover = QPoint(size.width() - 52, 54);
    const Screenshot tipped = renderScreenshot(tip);
    EXPECT_TRUE(tipped.warnings.isEmpty()) << tipped.warnings.join(u'\n').toStdString();
    tipped.image.save(QString::fromUtf8(SCREENSHOT_DIR "/TablesGrid-tooltip.png"));

    ScreenshotRequest alert{"Ostrel.Shell.HostShell", "en", size};
    const Screenshot plain = renderScreenshot(alert);
    alert.alert = true;
    const Screenshot alerted = renderScreenshot(alert);
    EXPECT_TRUE(alerted.warnings.isEmpty()) << alerted.warnings.join(u'\n').toStdString();
    alerted.image.save(QString::fromUtf8(SCREENSHOT_DIR "/HostShell-alert.png"));
    // The bars stand at the bottom of the window, where the plain shell shows the page.
    const QRect bottom(0, size.height() - 160, size.width(), 160);
    EXPECT_NE(alerted.image.copy(bottom), plain.image.copy(bottom)) << "no bars were drawn";
}

} // namespace
} // namespace ostrel
