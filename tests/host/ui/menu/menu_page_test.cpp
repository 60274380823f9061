// The Menu page's view models against a real host on a real file: the Items and Today's menu
// tabs, the category dialog, the dish editor, menu files, and what phones see of a change.
#include "core/refused_action.h"
#include "support/english_text.h"
#include "core/schedule.h"
#include "host/server/http_client.h"
#include "host/server/sockets/ws_client.h"
#include "host/ui/menu/category_dialog_model.h"
#include "host/ui/menu/item_editor_model.h"
#include "host/ui/menu/menu_fixture.h"
#include "host/ui/menu/menu_page_model.h"
#include "host/services/menu/menu_file.h"
#include "platform/data_folder.h"
#include "support/refusal.h"
#include "support/row_signals.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>

namespace ostrel {
namespace {

using test::english;

// Each test drives the page's view models as the screen would, then compares the result with the
// host's menu copy, the stored snapshot, the activity log or what a phone receives. A write runs
// through test::runTask, which hands back the task's result, but menu() and the page's rows catch
// up later, so a settle on the expected state stands between a write and the checks that read
// them. The numbers rest on the fixture's menu: one category, mains, with three dishes whose ids
// are in dishes.
class MenuPage : public test::MenuFixture {
protected:
    // Held by pointer so that SetUp can build it after the base fixture's own SetUp has run.
    std::unique_ptr<MenuPageModel> page;

    void SetUp() override
    {
        MenuFixture::SetUp();
        page = std::make_unique<MenuPageModel>(host, nullptr);
        // The lists may fill after the constructor returns. Without this wait a test could read
        // row 0 of an empty list.
        settle([&] { return page->dishes()->count() == 3; });
    }

    // Gives the dish ids in the order shown. A row's key carries the dish id, so comparing this
    // list with dishes checks the order on the screen.
    [[nodiscard]] std::vector<std::int64_t> shownIds()
    {
        std::vector<std::int64_t> ids;
        for (int row = 0; row < page->dishes()->count(); ++row)
            ids.push_back(page->dishes()->row(row).key.toLongLong());
        return ids;
    }
    // An id of 0 opens a new dish in mains with its other fields at their defaults; another id
    // must already be in menu(). The editor gets a copy of the dish as it stands now, and the
    // tests on changes made meanwhile depend on that.
    [[nodiscard]] std::unique_ptr<ItemEditorModel> editor(std::int64_t id)
    {
        MenuItem dish = id == 0 ? MenuItem{.categoryId = mains} : *menu().item(id);
        return std::make_unique<ItemEditorModel>(host, menuCopy(), std::move(dish));
    }
    // Adds a category of `count` dishes from a menu file's content and gives its id once shown.
    std::int64_t importDishes(int count)
    {
        const std::size_t before = menu().items.size();
        // With false the dishes already there stay, which is why the count below starts from
        // before.
        test::runTask(core().menu.importMenu(test::soupsMenuFile(count), core().images, false, host.staffId()));
        // Today's menu has a title row for each category besides the dishes. With 3 dishes before
        // and 297 imported that is 3 + 297 + 2 = 302 rows, where the 2 are the titles of mains and
        // of the one new category.
        settle([&] { return page->today()->count() == int(before) + count + 2; });
        return menu().categories.back().id;
    }
    // Saves through the editor and waits for the page to show the stored dish.
    void save(ItemEditorModel& model)
    {
        // Read before the store, because the wait below ends on the first version above this one.
        // An earlier write still on its way could end it too soon, so settle such writes before
        // calling save.
        const std::int64_t version = menu().version;
        test::runTask(model.store());
        settle([&] { return menu().version > version; });
    }
};

TEST_F(MenuPage, ItemsTabShowsCategoriesDishesAndOrdersThemByDrag)
{
    // No category was chosen yet, so the page has picked mains by itself.
    EXPECT_EQ(page->shownCategoryId().toLongLong(), mains);
    EXPECT_EQ(page->categories()->value(0, "subtitle").toString(), QStringLiteral("3 items"));
    EXPECT_EQ(page->uncheckedCount(), 3);
    EXPECT_EQ(page->dishes()->value(0, "line").toString(), QStringLiteral("12,000₮"));

    // Moves row 0 to position 2. From here on row 0 is dishes[1] and row 2 is dishes[0], which the
    // row numbers below rely on.
    test::runTask(page->reorderDishes(0, 2));
    settle([&] { return shownIds() == std::vector<std::int64_t>{dishes[1], dishes[2], dishes[0]}; });
    // The stored version, not the page's copy, which may still trail the last change.
    const std::int64_t version = test::runTask(core().menu.snapshot()).version;
    // Dropping a dish where it already lies stores nothing, so the version stays the same.
    test::runTask(page->reorderDishes(1, 1));
    EXPECT_EQ(test::runTask(core().menu.snapshot()).version, version);

    // A 10 % sale on the first dish shows both prices.
    test::runTask(core().promotions.startFlashSale(english("Lunch"), 10, std::chrono::hours(1), {dishes[0]}, false, host.staffId()));
    // 10 % of 12,000 is 1,200, which leaves 10,800. The dish is looked up at row 2, where the drag
    // put it.
    settle([&] { return page->dishes()->value(2, "line").toString() == QStringLiteral("12,000₮ → 10,800₮"); });

    // One sold-out dish leaves "All sold out", which sells out every dish; then all come back.
    test::runTask(page->storeToday(dishes[1], DishToday::soldOut));
    settle([&] { return page->dishes()->value(0, "today").toInt() == int(DishToday::soldOut) && !page->allSoldOut(); });
    test::runTask(page->storeSoldOut());
    // Waited for before the next call, which brings the dishes back only when it finds them all
    // sold out.
    settle([&] { return page->allSoldOut(); });
    test::runTask(page->storeSoldOut());
    settle([&] { return !page->allSoldOut(); });
    // allSoldOut() turns false as soon as one dish is back, so each dish is checked on its own.
    for (const std::int64_t id : dishes)
        EXPECT_FALSE(menu().item(id)->soldOut);
}

TEST_F(MenuPage, TodaysMenuCountsSpecialsOffAndDishesNotServedToday)
{
    MenuItem weekends = *menu().item(dishes[2]);
    const int weekday = QDate::currentDate().dayOfWeek();
    // Picks the day after today, so the dish is not served on whichever day the test runs. Days
    // count from 1 to 7: Wednesday gives 3 % 7 + 1 = 4, and Sunday wraps round with 7 % 7 + 1 = 1.
    weekends.availableDays = {weekday % 7 + 1};
    test::runTask(core().menu.saveItem(weekends, {}, host.staffId()));
    test::runTask(page->storeToday(dishes[0], DishToday::special));
    test::runTask(page->storeToday(dishes[1], DishToday::off));
    settle([&] { return page->specials() == 1 && page->offToday() == 1 && page->notToday() == 1; });
    // The category's title row, then its dishes.
    const KeyedRows& today = *page->today();
    // One title and three dishes: a dish that is off or not served today keeps its row.
    ASSERT_EQ(today.count(), 4);
    EXPECT_TRUE(today.value(0, "header").toBool());
    // A title row's key is the category id negated, which keeps it apart from a dish with the same
    // id.
    EXPECT_EQ(today.row(0).key.toLongLong(), -mains);
    EXPECT_FALSE(today.value(3, "onToday").toBool());
    EXPECT_TRUE(today.value(3, "last").toBool());
    // The weekday named after "Only" changes with the day of the run, so the check stops before
    // it.
    EXPECT_TRUE(today.value(3, "line").toString().contains(QStringLiteral("Not today · Only ")));
    EXPECT_TRUE(page->dishes()->value(0, "special").toBool());

    // The result is the number of specials cleared, here the one set above.
    EXPECT_EQ(test::runTask(core().menu.clearSpecials(host.staffId())), 1);
    settle([&] { return page->specials() == 0; });
}

// A dish's stock set by staff, then lowered by a guest's order, on a menu of 300 dishes: each
// reaches the Items tab as one changed row, and Today's menu, which does not show stock, not at all.
TEST_F(MenuPage, OneDishsStockChangesOneRowOfAThreeHundredDishMenu)
{
    const std::int64_t soups = importDishes(297);
    // The page still shows mains after the import, and the row numbers below count within the new
    // category.
    page->selectCategory(soups);
    ASSERT_EQ(page->dishes()->count(), 297);
    const int at = 150;
    MenuItem counted = *menu().item(page->dishes()->row(at).key.toLongLong());
    // The recorders start after the import and the choice of category, so they hold nothing but
    // the signals of the two stock changes.
    test::RowSignals items(*page->dishes());
    test::RowSignals today(*page->today());
    test::RowSignals categories(*page->categories());

    counted.stock = 5;
    test::runTask(core().menu.saveItem(counted, {}, host.staffId()));
    // Waited for before the order is sent, so that the two changes cannot merge into one signal.
    settle([&] { return page->dishes()->value(at, "line").toString().endsWith(QStringLiteral("5 left")); });
    const std::int64_t table = test::runTask(core().floor.tables()).front().id;
    test::runTask(core().floor.submitOrder(table, {.id = QStringLiteral("o1"), .lines = {{.itemId = counted.id, .qty = 2}}}));
    // The order took 2 of the 5.
    settle([&] { return page->dishes()->value(at, "line").toString().endsWith(QStringLiteral("3 left")); });

    // Change signals name roles by number, so the number of "line" is looked up first.
    const QList<int> line{page->dishes()->roleNames().key("line")};
    // Two signals, both for row 150 and both for the one role. A signal that covered more rows or
    // more roles would fail here.
    EXPECT_EQ(items.changed, (std::vector<std::pair<int, QList<int>>>{{at, line}, {at, line}}));
    EXPECT_EQ(items.structural() + today.structural() + categories.structural(), 0);
    EXPECT_TRUE(today.changed.empty());
    EXPECT_TRUE(categories.changed.empty());
}

// A 2,500-dish menu file imported with the page open arrives in each list as one run of rows.
TEST_F(MenuPage, AnImportedMenuArrivesAsOneRunOfRowsInEachList)
{
    test::RowSignals today(*page->today());
    test::RowSignals categories(*page->categories());
    const std::int64_t soups = importDishes(2500);
    EXPECT_EQ(today.inserts, 1);
    EXPECT_EQ(categories.inserts, 1);
    // The two inserts already make up the total of 2, so no other structural signal came with
    // them.
    EXPECT_EQ(today.structural() + categories.structural(), 2);
    // Rows 0 to 3 are the title of mains and its three dishes, so the new category's title is row
    // 4.
    EXPECT_EQ(page->today()->row(4).key.toLongLong(), -soups);
    // Only the count in the Mains row's subtitle could have changed, and it did not.
    EXPECT_TRUE(categories.changed.empty());
    EXPECT_TRUE(today.changed.empty());
}

TEST_F(MenuPage, CategoryDialogKeepsItsWindowAndRefusesToDeleteACategoryWithDishes)
{
    CategoryDialogModel fresh(host, std::nullopt, menu().settings.languages);
    EXPECT_TRUE(fresh.visible());
    EXPECT_FALSE(fresh.scheduled());
    // A new category has no schedule yet, but the dialog already offers a window, so switching the
    // schedule on starts from 08:00 to 11:00.
    EXPECT_EQ(clockText(fresh.from()), QStringLiteral("08:00"));
    EXPECT_EQ(clockText(fresh.to()), QStringLiteral("11:00"));

    fresh.setName({{"en", "Breakfast"}});
    fresh.setScheduled(true);
    // Ticked out of order on purpose: the days are stored in ascending order, 1 before 5.
    fresh.toggleDay(5, true);
    fresh.toggleDay(1, true);
    test::runTask(fresh.store());
    settle([&] { return menu().categories.size() == 2; });
    const MenuCategory breakfast = menu().categories.back();
    // Times are minutes after midnight: 08:00 is 8 × 60 = 480.
    EXPECT_EQ(breakfast.availableFrom, 480);
    EXPECT_EQ(breakfast.availableDays, (std::vector<int>{1, 5}));

    // Turning the window off clears it.
    CategoryDialogModel edit(host, breakfast, menu().settings.languages);
    EXPECT_TRUE(edit.scheduled());
    edit.setScheduled(false);
    test::runTask(edit.store());
    settle([&] { return !menu().categories.back().scheduled(); });

    CategoryDialogModel full(host, *menu().category(mains), menu().settings.languages);
    // Mains still holds its three dishes, so the delete must be refused.
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(full.deleteStored()); }),
              QStringLiteral("Move or delete the items in this category first"));
    // The last category is now the one added above. It has no dishes, so its delete goes through.
    CategoryDialogModel empty(host, menu().categories.back(), menu().settings.languages);
    test::runTask(empty.deleteStored());
    settle([&] { return menu().categories.size() == 1; });
}

TEST_F(MenuPage, TheDishEditorChecksThePriceCountsTheBadgeAndKeepsOrdersTakenMeanwhile)
{
    auto fresh = editor(0);
    EXPECT_EQ(fresh->title(), QStringLiteral("New item"));
    // A spy records only what is emitted after it is attached, so it comes before save().
    QSignalSpy basics(fresh.get(), &ItemEditorModel::basicsAsked);
    fresh->setName({{"en", "Tea"}});
    fresh->save();
    EXPECT_EQ(basics.count(), 1);
    EXPECT_EQ(fresh->priceError(), QStringLiteral("Enter a price"));
    // Zero counts as a price; what was refused above is the empty field.
    fresh->setPrice(QStringLiteral("0"));
    EXPECT_TRUE(fresh->valid());

    const std::int64_t size = test::runTask(core().menu.saveModifierGroup({.name = english("Size")}, {}, host.staffId()));
    // The editor works from a copy of the menu taken when it opens, so the new group must have
    // arrived in menu() first.
    settle([&] { return menu().modifierGroups.size() == 1; });
    auto options = editor(dishes[0]);
    EXPECT_EQ(options->badge(), 0);
    options->toggleGroup(size, true);
    options->toggleTag(QStringLiteral("vegan"), true);
    options->toggleTag(QStringLiteral("spicy"), true);
    options->setSpice(2);
    EXPECT_EQ(options->badge(), 4);
    options->toggleDay(7, true);
    options->toggleDay(3, true);
    save(*options);
    const MenuItem stored = *menu().item(dishes[0]);
    // Days and tags were ticked in another order and come back sorted: 3 before 7, "spicy" before
    // "vegan".
    EXPECT_EQ(stored.availableDays, (std::vector<int>{3, 7}));
    EXPECT_EQ(stored.tags, QStringList({"spicy", "vegan"}));
    EXPECT_EQ(stored.modifierGroupIds, (std::vector<std::int64_t>{size}));

    // Stock 5 when opened, 3 after orders meanwhile: an untouched field keeps 3.
    MenuItem counted = *menu().item(dishes[1]);
    counted.stock = 5;
    test::runTask(core().menu.saveItem(counted, {}, host.staffId()));
    settle([&] { return menu().item(dishes[1])->stock == 5; });
    // Opened while the stock is 5, before the order below lowers it.
    auto opened = editor(dishes[1]);
    const std::int64_t table = test::runTask(core().floor.tables()).front().id;
    test::runTask(core().floor.submitOrder(table, {.id = QStringLiteral("o1"), .lines = {{.itemId = dishes[1], .qty = 2}}}));
    settle([&] { return menu().item(dishes[1])->stock == 3; });
    opened->setPrice(QStringLiteral("13000"));
    // The editor was opened with a stock of 5. Writing that back along with the price would return
    // the two portions sold in between.
    save(*opened);
    EXPECT_EQ(menu().item(dishes[1])->stock, 3);
    EXPECT_EQ(menu().item(dishes[1])->price, 13000);

    // A waiter marking it sold out meanwhile keeps it sold out; choosing "On the menu" brings it back.
    auto kept = editor(dishes[1]);
    test::runTask(core().menu.setToday(dishes[1], DishToday::soldOut, host.staffId()));
    settle([&] { return menu().item(dishes[1])->soldOut; });
    // Nothing was touched in this editor, which opened while the dish was on sale, so storing it
    // must not undo the waiter's mark.
    save(*kept);
    EXPECT_TRUE(menu().item(dishes[1])->soldOut);
    auto back = editor(dishes[1]);
    // Choosing a state explicitly is what lets the editor overrule the stored one.
    back->setToday(int(DishToday::available));
    save(*back);
    EXPECT_FALSE(menu().item(dishes[1])->soldOut);
}

TEST_F(MenuPage, APhotoChosenInTheEditorIsServedToPhones)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString file = home.filePath(QStringLiteral("buuz.png"));
    ASSERT_TRUE(picture.save(file));

    auto model = editor(dishes[0]);
    // This gives the photo to the editor; the dish in the menu is read for its image id only after
    // the save below.
    test::runTask(model->storePhoto(file));
    ASSERT_TRUE(model->hasPhoto());
    save(*model);
    const std::optional<QString> id = menu().item(dishes[0])->imageId;
    ASSERT_TRUE(id.has_value());

    const auto reply = test::fetch(*host.server()->boundPort(), "/images/" + id->toUtf8());
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->status, 200);
    // Decoding the reply shows that a real picture came back, without tying the test to the bytes
    // or size of the chosen file.
    EXPECT_FALSE(QImage::fromData(reply->body).isNull());
}

TEST_F(MenuPage, APriceChangedInTheEditorReachesAPhoneOverItsSocket)
{
    const std::int64_t table = test::runTask(core().floor.tables()).front().id;
    // The phone's socket and menu request both carry the code of its table, so the code is looked
    // up by table id.
    QString code;
    for (const TableCode& c : test::runTask(core().guests.codes()))
        if (c.tableId == table)
            code = c.code;
    const quint16 port = *host.server()->boundPort();
    test::WsClient phone(port, "/ws?table=" + code.toUtf8());
    // The socket must be open before the price changes, or the phone could miss the notice.
    ASSERT_TRUE(phone.open());

    auto model = editor(dishes[0]);
    model->setPrice(QStringLiteral("15000"));
    test::runTask(model->store());
    // The new price is not read from the notice: the phone learns that the menu changed and then
    // fetches it.
    ASSERT_TRUE(phone.nextOf("menu.changed").has_value());
    const auto reply = test::fetch(port, "/api/menu?table=" + code.toUtf8());
    ASSERT_TRUE(reply.has_value());
    const Json body = parseJson(reply->body.toStdString());
    // Stays false both when the dish is missing and when its price is wrong, so the failure
    // message prints the start of the reply.
    bool found = false;
    for (const Json& item : body.at("items"))
        if (item.at("id") == dishes[0])
            found = item.at("price") == 15000;
    EXPECT_TRUE(found) << reply->body.left(400).toStdString();
}

TEST_F(MenuPage, MenuFilesGoToDownloadsAndOnlyMenuFilesComeBack)
{
    const QString path = test::runTask(page->writeMenuFile(nullptr)).value();
    EXPECT_EQ(entries().filter(QStringLiteral("menu_exported")).size(), 1);
    EXPECT_EQ(QFileInfo(path).dir().path(), QDir(downloadsDirectory()).path());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("menu-")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const Json content = parseJson(written.readAll().toStdString());
    EXPECT_EQ(content.at("format"), "dorvane-menu");
    EXPECT_EQ(content.at("version"), 1);

    // Valid JSON under a menu file's ending, but with a list at the top, so the refusal must come
    // from the content and not from the name or the syntax.
    const QString list = home.filePath(QStringLiteral("list.ostrel.json"));
    QFile bad(list);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[1, 2]");
    bad.close();
    const std::int64_t version = menu().version;
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(page->importMenuFile(list, true)); }),
              QStringLiteral("This is not an Ostrel menu file"));
    // The refused import was asked to replace the menu, and the unchanged version shows that it
    // removed nothing first.
    EXPECT_EQ(test::runTask(core().menu.snapshot()).version, version);

    test::runTask(core().menu.saveCategory(english("Drinks"), {}, host.staffId()));
    // With true the file replaces the menu: Drinks is gone and the one category from the file is
    // left. The result is the number of dishes read.
    EXPECT_EQ(test::runTask(page->importMenuFile(path, true)), 3);
    settle([&] { return menu().categories.size() == 1 && menu().items.size() == 3; });
    // With false the same three dishes are added again, giving 3 + 3 = 6.
    EXPECT_EQ(test::runTask(page->importMenuFile(path, false)), 3);
    settle([&] { return menu().items.size() == 6; });
}

TEST_F(MenuPage, AMenuFileTooLargeToImportIsWrittenOnlyWhenStaffAgree)
{
    // Only a photo the store did not make itself can be this large: a sparse file here.
    const QString id(40, u'b');
    QFile huge(core().images.file(id));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Sets the length without writing content. The photo alone reaches the limit, so whatever the
    // menu itself adds takes the file over it.
    ASSERT_TRUE(huge.resize(kMaxMenuFileBytes));
    huge.close();
    MenuItem dish = test::runTask(core().menu.snapshot()).items.front();
    dish.imageId = id;
    test::runTask(core().menu.saveItem(dish, {}, host.staffId()));
    // Proves the setup: with a smaller file the checks below would not be about the limit.
    ASSERT_GT(test::runTask(core().menu.prepareMenuFile(core().images)).bytes, kMaxMenuFileBytes);

    // Without a window to ask in, the answer is no: nothing is written, and no export is logged.
    QDir downloads(downloadsDirectory());
    // The folder may already hold files, so its listing is compared before and after instead of
    // being expected empty.
    const QStringList before = downloads.entryList(QDir::Files);
    EXPECT_EQ(test::runTask(page->writeMenuFile(nullptr)), std::nullopt);
    EXPECT_EQ(downloads.entryList(QDir::Files), before);
    EXPECT_TRUE(entries().filter(QStringLiteral("menu_exported")).isEmpty());
}

TEST_F(MenuPage, AWaiterSeesTheMenuButOnlyRunsTheDay)
{
    test::runTask(core().staff.addStaff(QStringLiteral("Bat"), QStringLiteral("7391"), StaffRole::waiter, host.staffId()));
    host.session()->lock();
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("7391"))));
    // The page was built before the waiter logged in, so this also shows that it follows a change
    // of session.
    EXPECT_FALSE(page->canManage());
    // A real move from 0 to 2: dropping a dish in place stores nothing and could pass without
    // asking for the right to manage.
    EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(page->reorderDishes(0, 2)); }),
              QString::fromUtf8(MenuService::kMenuNeedsManager));
    test::runTask(page->storeToday(dishes[0], DishToday::special));
    test::runTask(page->storeSoldOut());
    settle([&] { return page->allSoldOut(); });
}

} // namespace
} // namespace ostrel
