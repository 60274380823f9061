// The Menu page live over the real host: its tabs by role, the option groups it lists and the dish
// editor's category as the screens show them.
#include "dialog_window.h"
#include "support/english_text.h"
#include "host/ui/kit/still_press.h"
#include "host/ui/kit/work_progress.h"
#include "host/ui/menu/menu_page_model.h"
#include "host/ui/root/host_fixture.h"
#include "menu_fixture.h"
#include "support/row_signals.h"
#include "support/shown_cards.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QTest>

#include <set>

namespace ostrel {
namespace {

using test::english;

// Starts each test from a running host with the owner signed in, the categories "Mains" and
// "Drinks", and one dish. Tests write through the host's core and then wait with settle until the
// page has caught up, because menu changes reach the screens later than the write returns.
class MenuPageScreen : public test::ScreenHostFixture {
protected:
    // Ids handed out by the saves in SetUp and used by tests to name the category and the dish.
    std::int64_t mains = 0;
    std::int64_t buuz = 0;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 2);
        // The login comes before the saves, as each of them is made in the name of host.staffId().
        ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
        mains = test::runTask(host.core().menu.saveCategory(english("Mains"), {}, host.staffId()));
        test::runTask(host.core().menu.saveCategory(english("Drinks"), {}, host.staffId()));
        buuz = test::runTask(host.core().menu.saveItem({.categoryId = mains, .name = english("Buuz"), .price = 12000}, {}, host.staffId()));
        // The saves are done by now, but the host's menu snapshot follows in its own time; tests
        // read it straight away.
        settle([&] { return host.menu().current() && host.menu().current()->items.size() == 1; });
    }

    // The page as the shell shows it, in a window of its own.
    QQuickItem* showPage(test::DialogWindow& ui)
    {
        // The component may end with this call: the page made from it lives on under its own
        // parents.
        QQmlComponent component(&ui.engine);
        component.setData("import QtQuick\nimport Ostrel.Menu\nMenuEditorScreen { width: 1280; height: 800 }",
                          QUrl(QStringLiteral("page.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.create());
        EXPECT_TRUE(page) << component.errorString().toStdString();
        // Two different parents are needed. The item parent puts the page into the window's scene,
        // and the object parent deletes it together with the screen.
        page->setParentItem(ui.screen);
        page->setParent(ui.screen);
        return page;
    }

    static QQuickItem* item(QQuickItem* in, const QString& name) { return test::DialogWindow::itemNamed(in, name); }
    // The default argument is evaluated at the call, so the place handed on is the test's own line
    // and not this helper's.
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }

    // The delegates a list holds at the moment, shown or kept for reuse.
    static std::set<QQuickItem*> delegatesOf(QQuickItem* list)
    {
        // Kept as a set of pointers, so that two moments can be compared whatever order the view
        // holds its children in.
        const QList<QQuickItem*> held = list->property("contentItem").value<QQuickItem*>()->childItems();
        return {held.begin(), held.end()};
    }
    static QQuickItem* rowOf(QQuickItem* list, int row)
    {
        // The list answers null for a row that has no delegate at the moment, such as one scrolled
        // far away, so callers wait for a result before using it.
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
        return delegate;
    }

    // The labels of the tabs shown, in their order.
    static QStringList shownTabs(QQuickItem* page)
    {
        QStringList labels;
        // A tab that doesn't exist and one that is hidden are skipped alike, as a role may lack a
        // tab altogether.
        for (const char* name : {"itemsTab", "todayTab", "groupsTab", "promotionsTab", "qrTab"})
            if (QQuickItem* tab = item(page, QString::fromLatin1(name)); tab && tab->isVisible())
                labels << tab->property("label").toString();
        return labels;
    }
};

TEST_F(MenuPageScreen, AManagerHasFiveTabsAWaiterThreeAndBothTheQrCodes)
{
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    settle([&] { return !page->property("model").value<MenuPageModel*>()->loading(); });
    EXPECT_EQ(shownTabs(page), QStringList({"Items", "Today's menu", "Option groups", "Promotions", "QR codes"}));
    // For the owner, index 4 is the QR codes tab. The waiter has three tabs, where the same tab is
    // index 2, so the page has to keep the tab and not the number.
    item(page, "menuTabs")->setProperty("currentIndex", 4);
    settle([&] { return item(page, "printAll") && item(page, "printAll")->isVisible(); });

    // Added while the owner is still signed in, since the waiter is stored under the owner's staff
    // id. The page stays open through the change of user.
    test::runTask(host.core().staff.addStaff(QStringLiteral("Bat"), QStringLiteral("7391"), StaffRole::waiter, host.staffId()));
    host.session()->lock();
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("7391"))));
    settle([&] { return shownTabs(page).size() == 3; });
    EXPECT_EQ(shownTabs(page), QStringList({"Items", "Today's menu", "QR codes"}));
    EXPECT_TRUE(item(page, "printAll")->isVisible()) << "a waiter stays on the QR codes";
    // The file menu still exists for a waiter and is just hidden, so its presence is asserted
    // before its visibility is read.
    ASSERT_TRUE(item(page, "menuFileMenu"));
    EXPECT_FALSE(item(page, "menuFileMenu")->isVisible());
}

TEST_F(MenuPageScreen, AGroupStoredWhileTheOptionGroupsTabIsOpenIsListedAtFullWidth)
{
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    item(page, "menuTabs")->setProperty("currentIndex", 2);
    // Stored after the tab was chosen, so the card has to arrive through a live update and not
    // with the page's first load.
    const std::int64_t size = test::runTask(host.core().menu.saveModifierGroup({.name = english("Size")}, {}, host.staffId()));
    const QString card = QStringLiteral("group-%1").arg(size);
    settle([&] { return item(page, card) && item(page, card)->isVisible(); });
    EXPECT_EQ(item(page, card)->width(), item(page, card)->parentItem()->width());
}

TEST_F(MenuPageScreen, TheDishEditorShowsTheDishsCategory)
{
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    auto* model = page->property("model").value<MenuPageModel*>();
    // The editor is asked for a dish by id, so the model must have its dishes first.
    settle([&] { return model->dishes()->count() > 0; });
    model->editDish(page, buuz);
    settle([&] { return !ui.openDialogs().empty(); });
    QObject* category = ui.control("category");
    ASSERT_TRUE(category);
    // The field shows the category's name, though the dish itself holds just its id.
    EXPECT_EQ(category->property("displayText").toString(), QStringLiteral("Mains"));
}

// On a menu of 300 dishes, a dish's new stock and its sold-out state each change its one row on
// the Items tab and on Today's menu: both lists keep every delegate they had and make none.
TEST_F(MenuPageScreen, ADishsStockAndStateChangeItsRowsAndKeepEveryDelegate)
{
    // 299 imported soups and the dish from SetUp make 300.
    test::runTask(host.core().menu.importMenu(test::soupsMenuFile(299), host.core().images, false, host.staffId()));
    settle([&] { return host.menu().current()->items.size() == 300; });
    // The import adds its category after "Mains" and "Drinks", so it is the last one.
    const std::int64_t soups = host.menu().current()->categories.back().id;
    const std::int64_t soup = host.menu().current()->itemsIn(soups).front().id;
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    auto* model = page->property("model").value<MenuPageModel*>();
    model->selectCategory(soups);
    QQuickItem* dishes = nullptr;
    // Waits for the sixth row as well as the first, so that the view has filled its visible part
    // before its delegates are recorded.
    settle([&] {
        dishes = item(page, "dishes");
        return dishes && dishes->property("count").toInt() == 299 && rowOf(dishes, 0) && rowOf(dishes, 5);
    });
    // Only what is on screen is made.
    EXPECT_LT(delegatesOf(dishes).size(), 40u);
    const auto madeItems = delegatesOf(dishes);
    // Made after the lists have loaded, so that the signals of the first fill aren't counted.
    test::RowSignals itemRows(*model->dishes());
    test::RowSignals todayRows(*model->today());

    // A copy of the stored dish with one field changed. It keeps its id, so the save updates that
    // dish and adds none.
    MenuItem counted = *host.menu().current()->item(soup);
    counted.stock = 5;
    test::runTask(host.core().menu.saveItem(counted, {}, host.staffId()));
    settle([&] { return test::DialogWindow::shownTexts(rowOf(dishes, 0)).join(' ').contains(QStringLiteral("5 left")); });
    EXPECT_EQ(delegatesOf(dishes), madeItems);

    // Today's list is laid out once its tab shows; the hidden Items tab may let its delegates go.
    item(page, "menuTabs")->setProperty("currentIndex", 1);
    QQuickItem* today = nullptr;
    settle([&] {
        today = item(page, "todayList");
        // 302 rows are the 300 dishes and two more, which fits a heading for "Mains" and one for
        // the soups, with none for the empty "Drinks": heading 0, Buuz 1, heading 2 and the first
        // soup at 3.
        return today && today->property("count").toInt() == 302 && rowOf(today, 3);
    });
    EXPECT_LT(delegatesOf(today).size(), 40u);
    const auto madeToday = delegatesOf(today);
    test::runTask(host.core().menu.setToday(soup, DishToday::soldOut, host.staffId()));
    settle([&] { return rowOf(today, 3)->property("today").toInt() == int(DishToday::soldOut); });

    // The Items row changed twice, once for the stock and once for the state. Today's row changed
    // just for the state.
    EXPECT_EQ(itemRows.changed.size(), 2u);
    EXPECT_EQ(todayRows.changed.size(), 1u);
    // Delegates survive when a model reports a change to a row in place; a reset would make the
    // view build them anew.
    EXPECT_EQ(itemRows.structural() + todayRows.structural(), 0);
    EXPECT_EQ(delegatesOf(today), madeToday);
}

// Both actions on one row in reading order; a new promotion opens without a complaint, and its
// name's check shows once "Save" is pressed.
TEST_F(MenuPageScreen, ThePromotionsTabsActionsShareARowAndANewPromotionIsCheckedOnSave)
{
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    item(page, "menuTabs")->setProperty("currentIndex", 3);
    settle([&] { return item(page, "newPromotion") && item(page, "newPromotion")->isVisible(); });
    QQuickItem* added = item(page, "newPromotion");
    QQuickItem* flash = item(page, "flashSale");
    // The layout may place the buttons after they become visible, so the shared height is waited
    // for before the sides are compared.
    settle([&] { return added->mapToScene({}).y() == flash->mapToScene({}).y(); });
    // The right edge of the first button must not pass the left edge of the second.
    EXPECT_LE(added->mapToScene({added->width(), 0}).x(), flash->mapToScene({}).x());

    QMetaObject::invokeMethod(added, "clicked");
    settle([&] { return !ui.openDialogs().empty() && ui.control("name"); });
    const QString message = QStringLiteral("Name: fill in at least one language");
    // Looks the field up again on each call, so it reads what the dialog shows at that moment.
    const auto complaint = [&] {
        return test::DialogWindow::shownTexts(qobject_cast<QQuickItem*>(ui.control("name"))).contains(message);
    };
    EXPECT_FALSE(complaint());
    QMetaObject::invokeMethod(ui.control("save"), "clicked");
    settle(complaint);
    // The refused save leaves the dialog open for the user to fill in the name.
    EXPECT_EQ(ui.openDialogs().size(), 1u);
}

// The pointer rests on a promotion's switch while promotions are added: a double click changes
// that switch only (the second click comes right after the first changed it, and is refused).
TEST_F(MenuPageScreen, ASwitchDoubleClickedWhilePromotionsAreAddedChangesOnlyThatPromotion)
{
    for (const char* id : {"a", "b"})
        test::runTask(host.core().promotions.save({.id = id, .name = english(id), .percentOff = 10}, host.staffId()));
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    item(page, "menuTabs")->setProperty("currentIndex", 3);
    settle([&] { return item(page, "promotion-a") && item(page, "promotion-b"); });
    ASSERT_TRUE(test::drawn(*ui.window));
    QQuickItem* aimed = item(item(page, "promotion-a"), "enabled");
    ASSERT_TRUE(aimed);
    // Worked out once and used in all four rounds, so a promotion added later must not push this
    // switch from under the pointer.
    const QPoint at = aimed->mapToScene({aimed->width() / 2, aimed->height() / 2}).toPoint();
    QTest::mouseMove(ui.window.get(), at);
    // Read from the store and not from the screen, so a change to a promotion that is out of sight
    // would be noticed too.
    const auto enabled = [&] {
        std::map<QString, bool> out;
        for (const Promotion& promotion : test::runTask(host.core().promotions.all()))
            out[promotion.id] = promotion.enabled;
        return out;
    };
    for (int round = 0; round < 4; ++round) {
        // Longer than the time a control must stand still, so the last round's change no longer
        // holds back a press. The wait comes before the save, which lets the double click follow
        // soon after the new row appears.
        QTest::qWait(int(StillPress::kStill.count()) + 200);
        const QString id = QStringLiteral("new%1").arg(round);
        test::runTask(host.core().promotions.save({.id = id, .name = english(id.toUtf8().constData()), .percentOff = 5},
                                                  host.staffId()));
        settle([&] { return item(page, QStringLiteral("promotion-") + id); });
        // Taken once the new promotion is stored, so that it is in both maps and doesn't count as
        // a difference.
        std::map<QString, bool> before = enabled();
        QTest::mouseDClick(ui.window.get(), Qt::LeftButton, {}, at);
        // Two accepted clicks would put the switch back where it was; a lasting change means that
        // one counted.
        settle([&] { return enabled().at(QStringLiteral("a")) != before.at(QStringLiteral("a")); });
        ASSERT_TRUE(test::drawn(*ui.window));
        std::map<QString, bool> after = enabled();
        // With "a" taken out, the rest must be equal: "b" and "new0" in the first round, "b" and
        // "new0" to "new3" in the last.
        before.erase(QStringLiteral("a"));
        after.erase(QStringLiteral("a"));
        EXPECT_EQ(after, before) << "round " << round;
    }
}

// A waiter's Items tab lists the categories with their names, and the arrow keys move only
// between the three tabs a waiter may see.
TEST_F(MenuPageScreen, AWaitersCategoriesShowTheirNamesAndTheKeysReachOnlyTheWaitersTabs)
{
    test::runTask(host.core().staff.addStaff(QStringLiteral("Bat"), QStringLiteral("7391"), StaffRole::waiter, host.staffId()));
    host.session()->lock();
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("7391"))));
    // The page is first made with the waiter already signed in, unlike the test that changes the
    // user under an open page.
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    QQuickItem* list = nullptr;
    settle([&] {
        list = item(page, "categories");
        return list && list->property("count").toInt() == 2;
    });
    // The count tells just that the rows are there; the names have to be shown as text too.
    settle([&] {
        const QStringList shown = test::DialogWindow::shownTexts(list);
        return shown.contains("Mains") && shown.contains("Drinks");
    });
    for (int row = 0; row < 2; ++row) {
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
        ASSERT_TRUE(delegate);
        // A row can exist and still have collapsed to no height, which the count and the texts
        // would not reveal.
        EXPECT_GE(delegate->height(), 40) << "row " << row;
    }

    QQuickItem* tabs = item(page, "menuTabs");
    // The window passes keys to the item with the focus, so a tab must have it before the first
    // press.
    item(page, "itemsTab")->forceActiveFocus();
    QStringList reached;
    // Four presses are more than the two steps to the last tab. Going round to the start again
    // would add "Items" to the list, so the row of tabs has to stop at its end.
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(ui.window.get(), Qt::Key_Right);
        QQuickItem* current = tabs->property("currentItem").value<QQuickItem*>();
        if (!reached.contains(current->property("label").toString()))
            reached << current->property("label").toString();
    }
    EXPECT_EQ(reached, QStringList({"Today's menu", "QR codes"}));
    // The other two tabs are not made at all for a waiter, so the count is 3 and a search finds
    // nothing.
    EXPECT_EQ(tabs->property("count").toInt(), 3);
    EXPECT_FALSE(item(page, "groupsTab"));
    EXPECT_FALSE(item(page, "promotionsTab"));
}

// The last dish of a long Today's menu, at the bottom of a 1366 x 768 window: its list of four
// states opens above the pill, wholly in the window, and takes a click.
TEST_F(MenuPageScreen, TheDishTodayListOfTheLastRowOpensInsideTheWindow)
{
    std::int64_t last = 0;
    // Ends with the id of the 14th dish; with the one from SetUp the menu has 15.
    for (int i = 1; i <= 14; ++i)
        last = test::runTask(host.core().menu.saveItem(
            {.categoryId = mains, .name = LText({{QStringLiteral("en"), QStringLiteral("Dish %1").arg(i)}}), .price = 9000}, {}, host.staffId()));
    settle([&] { return host.menu().current()->items.size() == 15; });
    test::DialogWindow ui;
    ui.window->resize(1366, 768);
    QQmlComponent component(&ui.engine);
    // Made here and not by showPage, whose page is 1280 x 800 and would not fit this window.
    component.setData("import QtQuick\nimport Ostrel.Menu\nMenuEditorScreen { width: 1366; height: 768 }", QUrl(QStringLiteral("page.qml")));
    auto* page = qobject_cast<QQuickItem*>(component.create());
    ASSERT_TRUE(page) << component.errorString().toStdString();
    page->setParentItem(ui.screen);
    page->setParent(ui.screen);
    item(page, "menuTabs")->setProperty("currentIndex", 1);
    const QString name = QStringLiteral("dishToday-%1").arg(last);
    QQuickItem* view = nullptr;
    settle([&] { return (view = item(page, "todayList")) && view->isVisible() && view->height() > 0; });
    const QRectF window(0, 0, 1366, 768);
    // Compares in scene coordinates, where the window starts at 0, 0; an item cut off at any edge
    // fails.
    const auto whole = [&](const QQuickItem* shown) {
        return window.contains(shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height())));
    };
    // Scrolled to its end, the last row is the window's last.
    QQuickItem* pill = nullptr;
    settle([&] {
        // The end of the list is originY + contentHeight - height, so 1000 of content from 0 in a
        // view of 600 gives 400. It is set again on each pass because a list view estimates its
        // content height and corrects it as rows are made.
        view->setProperty("contentY", view->property("contentHeight").toDouble() + view->property("originY").toDouble() - view->height());
        pill = item(page, name);
        // The pill must start below 568, in the window's lowest 200 pixels, where a list opening
        // downwards would have little room.
        return pill && pill->isVisible() && whole(pill) && pill->mapToScene({0, 0}).y() > 768 - 200;
    });
    // Scrolled there, the row takes a press once it has stood still.
    QTest::qWait(int(StillPress::kStill.count()) + 100);
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, pill->mapToScene({pill->width() / 2, pill->height() / 2}).toPoint());
    std::vector<QQuickItem*> choices;
    settle([&] {
        // Emptied on each pass, so that a choice found in an earlier pass isn't counted twice.
        choices.clear();
        for (int state = 0; state < 4; ++state) {
            // Searched from the window's content item, because an open popup is shown in the
            // window's overlay and not inside the page.
            if (auto* choice = test::DialogWindow::itemNamed(ui.window->contentItem(), QStringLiteral("today-%1").arg(state));
                choice && choice->isVisible())
                choices.push_back(choice);
        }
        return choices.size() == 4;
    });
    // The popup is an object and not an item, so it is reached by climbing the object parents. It
    // is recognised by class name, as Qt keeps that class private.
    QObject* popup = choices.front()->parentItem();
    while (popup && !popup->inherits("QQuickPopup"))
        popup = popup->parent();
    ASSERT_TRUE(popup);
    // Sizes and positions may still be moving during the opening, so they are checked once it has
    // finished.
    settle([&] { return popup->property("opened").toBool(); });
    for (const QQuickItem* choice : choices)
        EXPECT_TRUE(whole(choice)) << choice->objectName().toStdString();
    // The choices were gathered in the order of their states, so index 3 is "today-3", which the
    // host must then store as sold out.
    QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, choices[3]->mapToScene({choices[3]->width() / 2, choices[3]->height() / 2}).toPoint());
    settle([&] {
        const auto& menu = host.menu().current();
        const auto dish = std::ranges::find_if(menu->items, [&](const MenuItem& d) { return d.id == last; });
        return dish != menu->items.end() && menu->todayOf(*dish) == DishToday::soldOut;
    });
}

TEST_F(MenuPageScreen, AMenuImportShowsItsProgressAndHoldsTheFileActionsUntilItEnds)
{
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    auto* model = page->property("model").value<MenuPageModel*>();
    settle([&] { return !model->loading(); });
    const QString path = QDir(downloadsDirectory()).filePath(QStringLiteral("soups.ostrel.json"));
    // The folder may not exist yet on a fresh data directory, and opening a file doesn't create
    // it.
    QDir().mkpath(downloadsDirectory());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(dumpJson(test::soupsMenuFile(300))));
    // Closing writes out what is still buffered, so the import reads the whole file.
    file.close();

    WorkProgress* work = model->fileWork();
    std::vector<double> shares;
    // Connected before the import starts, so the first small shares are caught. A negative
    // fraction is not a share of the work and is left out, or it would upset the checks on order
    // and range below.
    QObject::connect(work, &WorkProgress::changed, work, [&] {
        if (work->fraction() >= 0)
            shares.push_back(work->fraction());
    });
    QObject* entries = item(page, "menuFileMenu");
    ASSERT_TRUE(entries);
    auto entry = [&](const char* name) { return entries->findChild<QObject*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(entry("importMenu") && entry("exportMenu"));
    EXPECT_TRUE(entry("importMenu")->property("enabled").toBool());

    // The import is under way as soon as the call returns, so the busy state can be checked at
    // once. The task is kept to be waited for later.
    auto importing = model->importChosenFile(page, path, false);
    ASSERT_TRUE(work->running());
    QQuickItem* line = item(page, "menuFileProgress");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(item(line, "progressText")->property("text").toString(), QStringLiteral("Importing the menu…"));
    EXPECT_FALSE(entry("importMenu")->property("enabled").toBool());
    EXPECT_FALSE(entry("exportMenu")->property("enabled").toBool());

    // A second start while the first runs does nothing: no dialog, no second import.
    test::runTask(model->importChosenFile(page, path, false));
    // Called on the model directly, past the disabled entries, so the model itself has to turn a
    // second start away.
    model->importMenu(page);
    model->exportMenu(page);
    EXPECT_TRUE(ui.openDialogs().empty());
    EXPECT_TRUE(work->running());

    // Runs the first import to its end; from here on the page must be back in its idle state.
    test::runTask(std::move(importing));
    EXPECT_FALSE(work->running());
    EXPECT_FALSE(line->isVisible());
    EXPECT_TRUE(entry("importMenu")->property("enabled").toBool());
    // The share done grew dish by dish, to the whole.
    EXPECT_GE(shares.size(), 100u);
    // Equal neighbours are allowed, but a share must not fall back.
    EXPECT_TRUE(std::ranges::is_sorted(shares));
    EXPECT_LT(shares.front(), 0.1);
    EXPECT_EQ(shares.back(), 1.0);
    // The 300 imported soups and the dish from SetUp.
    settle([&] { return host.menu().current()->items.size() == 301; });
    // One entry for two starts proves that the second import did not run.
    EXPECT_EQ(std::ranges::count(test::runTask(host.core().activity.day(QDateTime::currentDateTime())), QStringLiteral("menu_imported"),
                                 &ActivityEntry::action),
              1);
    EXPECT_TRUE(std::ranges::none_of(test::runTask(host.core().activity.day(QDateTime::currentDateTime())),
                                     [](const ActivityEntry& e) { return e.action == QStringLiteral("menu_exported"); }));
}

} // namespace
} // namespace ostrel
