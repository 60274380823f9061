// A staff member without a mouse, in the real shell: by keys alone a table opens from the map and
// from the grid, a dish with a required option goes on its order, the bill is paid, and the floor
// editor opens, keeps the keys inside it and closes on Escape. And one with a mouse: a dialog
// opened by a click takes the digits typed next.
#include "dialog_window.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/item_search.h"
#include "sample_menu_page.h"

#include <QQuickWindow>
#include <QTest>

#include <functional>

namespace ostrel {
namespace {

using namespace std::chrono_literals;

bool isScreen(const QQuickItem* item, const char* type)
{
    return QByteArray(item->metaObject()->className()).startsWith(type);
}

// The table's place on the floor map.
std::function<bool(QQuickItem*)> onTheMap(std::int64_t tableId)
{
    return [tableId](const QQuickItem* item) {
        return isScreen(item, "FloorTableView") && item->property("placement").toMap().value(QStringLiteral("tableId")).toLongLong() == tableId;
    };
}

// The table's tile in the grid.
std::function<bool(QQuickItem*)> tileOf(const QString& label)
{
    return [label](const QQuickItem* item) { return isScreen(item, "TableTile") && item->property("label").toString() == label; };
}

class KeysOnly : public test::ScreenHostFixture {
protected:
    std::unique_ptr<test::DialogWindow> ui;
    std::vector<std::int64_t> tables;

    // Eight tables.
    void startHost()
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        // Added as the set-up does, by no one signed in.
        for (int i = 1; i <= 8; ++i)
            tables.push_back(test::runTask(host.core().floor.addTable(QString::number(i), 4, true, std::nullopt)));
    }
    // The shell showing the Tables page's map.
    void showShell()
    {
        ui = std::make_unique<test::DialogWindow>();
        ui->window->resize(1366, 768);
        QQuickItem* shell = ui->show("import Ostrel.Shell", "HostShell {}");
        ASSERT_TRUE(shell);
        shell->setSize(QSizeF(1366, 768));
        ASSERT_TRUE(test::runUntil([&] { return test::findItem(ui->window->contentItem(), onTheMap(tables.back())) != nullptr; }));
    }

    [[nodiscard]] QQuickItem* focused() const { return ui->window->activeFocusItem(); }
    void press(Qt::Key key)
    {
        QTest::keyClick(ui->window.get(), key);
        test::processEvents();
    }
    // Presses Tab until the focus stands on what `wanted` picks, as someone reading the rings would.
    bool tabTo(const std::function<bool(QQuickItem*)>& wanted)
    {
        for (int press = 0; press < 300; ++press) {
            this->press(Qt::Key_Tab);
            if (focused() && wanted(focused()))
                return true;
        }
        return false;
    }
    bool tabTo(const QString& name)
    {
        return tabTo([&](const QQuickItem* item) { return item->objectName() == name && item->isEnabled(); });
    }
    [[nodiscard]] QQuickItem* screen(const char* type) const
    {
        return test::findItem(ui->window->contentItem(), [&](const QQuickItem* item) { return isScreen(item, type) && item->isVisible(); });
    }
    [[nodiscard]] bool detailOf(std::int64_t tableId) const
    {
        QQuickItem* detail = screen("TableDetail");
        return detail && detail->property("tableId").toLongLong() == tableId;
    }
    [[nodiscard]] QObject* topDialog() const
    {
        const auto open = ui->openDialogs();
        return open.empty() ? nullptr : open.back();
    }
};

TEST_F(KeysOnly, ATableOpensFromTheMapAndFromTheGrid)
{
    startHost();
    showShell();
    const std::int64_t seventh = tables[6];

    ASSERT_TRUE(tabTo(onTheMap(seventh))) << "Tab reaches the table on the map";
    press(Qt::Key_Return);
    ASSERT_TRUE(test::runUntil([&] { return detailOf(seventh); }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(test::runUntil([&] { return screen("TableDetail") == nullptr; }));

    ASSERT_TRUE(tabTo(QStringLiteral("gridView")));
    press(Qt::Key_Space);
    ASSERT_TRUE(tabTo(tileOf(QStringLiteral("7")))) << "Tab reaches the table's tile";
    press(Qt::Key_Space);
    EXPECT_TRUE(test::runUntil([&] { return detailOf(seventh); }));
}

TEST_F(KeysOnly, ATableIsOrderedForAndPaidAndTheFloorEditorOpensAndClosesByKeysAlone)
{
    startHost();
    fillSampleMenu(host);
    showShell();
    const MenuSnapshot& menu = *host.menu().current();
    const auto requiresAChoice = [&](std::int64_t dishId) {
        const auto dish = std::ranges::find(menu.items, dishId, &MenuItem::id);
        return dish != menu.items.end() && std::ranges::any_of(dish->modifierGroupIds, [&](std::int64_t group) {
                   const auto found = std::ranges::find(menu.modifierGroups, group, &ModifierGroup::id);
                   return found != menu.modifierGroups.end() && found->minSelect > 0;
               });
    };
    const std::int64_t table = tables[6];

    // The table opens from the map; an order is started with nobody seated yet.
    ASSERT_TRUE(tabTo(onTheMap(table)));
    press(Qt::Key_Return);
    ASSERT_TRUE(test::runUntil([&] { return detailOf(table); }));
    ASSERT_TRUE(tabTo(QStringLiteral("orderDirectly")));
    press(Qt::Key_Space);
    ASSERT_TRUE(test::runUntil([&] { return topDialog() && topDialog()->property("loaded").toBool(); }));

    // A dish that asks for a choice: its options take the keys, and "Add" follows the choice.
    ASSERT_TRUE(tabTo([&](const QQuickItem* item) {
        return item->objectName().startsWith(u"add-") && requiresAChoice(item->objectName().mid(4).toLongLong());
    }));
    QObject* order = topDialog();
    press(Qt::Key_Space);
    ASSERT_TRUE(test::runUntil([&] { return topDialog() != order && topDialog()->property("choice").isValid(); }));
    QObject* options = topDialog();
    test::processEvents();
    ASSERT_TRUE(focused());
    EXPECT_TRUE(focused()->inherits("QQuickItemDelegate")) << "the first option has the keys";
    QQuickItem* add = test::DialogWindow::itemNamed(options->property("contentItem").value<QQuickItem*>()->parentItem(), QStringLiteral("add"));
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isEnabled());
    press(Qt::Key_Space);
    EXPECT_TRUE(add->isEnabled()) << "a choice made by the keys counts";
    ASSERT_TRUE(tabTo(QStringLiteral("add")));
    press(Qt::Key_Return);
    ASSERT_TRUE(test::runUntil([&] { return topDialog() == order; }));
    ASSERT_TRUE(tabTo(QStringLiteral("send")));
    press(Qt::Key_Space);
    ASSERT_TRUE(test::runUntil([&] {
        const auto open = test::runTask(host.core().floor.openOrders());
        return std::ranges::any_of(open, [&](const Order& o) { return o.tableId == table; });
    }));
    ASSERT_TRUE(test::runUntil([&] { return topDialog() == nullptr; }));

    // The bill, paid in full.
    ASSERT_TRUE(tabTo(QStringLiteral("recordPayment")));
    press(Qt::Key_Space);
    ASSERT_TRUE(test::runUntil([&] { return topDialog() && topDialog()->property("footerItems").isValid(); }));
    ASSERT_TRUE(tabTo(QStringLiteral("save")));
    press(Qt::Key_Return);
    ASSERT_TRUE(test::runUntil([&] {
        return topDialog() == nullptr && test::findItem(screen("TableDetail"), [](const QQuickItem* item) { return item->objectName() == u"close"; });
    }));

    // The floor editor: Tab goes round inside it, Escape closes it.
    press(Qt::Key_Escape);
    ASSERT_TRUE(test::runUntil([&] { return screen("TableDetail") == nullptr; }));
    ASSERT_TRUE(tabTo([](const QQuickItem* item) { return item->property("tip").toString() == u"Edit floor plan"; }));
    press(Qt::Key_Space);
    QQuickItem* editor = nullptr;
    ASSERT_TRUE(test::runUntil([&] { return (editor = screen("FloorEditorScreen")) != nullptr; }));
    for (int tab = 0; tab < 40; ++tab) {
        press(Qt::Key_Tab);
        ASSERT_TRUE(focused() && editor->isAncestorOf(focused())) << "Tab " << tab + 1 << " left the editor";
    }
    press(Qt::Key_Escape);
    EXPECT_TRUE(test::runUntil([&] { return screen("FloorEditorScreen") == nullptr; }));
}

// Digits typed right after a click that opened a dialog land in its field.
TEST_F(KeysOnly, ADialogOpenedByAClickTakesTheDigitsTypedNext)
{
    startHost();
    showShell();
    const std::int64_t table = tables[6];
    test::runTask(host.core().floor.openVisit(table, 2));
    const auto click = [&](const QQuickItem* item) {
        // The pointer rests on it first, as a hand does.
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseMove(ui->window.get(), at);
        QTest::qWait(700);
        QTest::mouseClick(ui->window.get(), Qt::LeftButton, {}, at);
        test::processEvents();
    };

    QQuickItem* onMap = nullptr;
    ASSERT_TRUE(test::runUntil([&] { return (onMap = test::findItem(ui->window->contentItem(), onTheMap(table))) && onMap->property("tappable").toBool(); }));
    click(onMap);
    ASSERT_TRUE(test::runUntil([&] { return detailOf(table); }));
    QQuickItem* guests = nullptr;
    ASSERT_TRUE(test::runUntil([&] { return (guests = test::DialogWindow::itemNamed(screen("TableDetail"), QStringLiteral("guests"))) && guests->isVisible(); }));
    click(guests);
    ASSERT_TRUE(test::runUntil([&] { return topDialog() != nullptr; }));
    test::processEvents();
    press(Qt::Key_5);
    press(Qt::Key_Return);
    EXPECT_TRUE(test::runUntil([&] { return topDialog() == nullptr && guests->property("text").toString().contains(u'5'); }))
        << guests->property("text").toString().toStdString();
}

} // namespace
} // namespace ostrel
