// The staff pages at the window's smallest size, 1024 x 700, full of content and long names:
// stacked panels keep their rows and scroll, the tables grid keeps two columns beside the open
// panel, the sidebar keeps every page in the window, and names are cut before a card's edge.
#include "dialog_window.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/theme_object.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/item_search.h"
#include "host/ui/root/staff_name.h"
#include "host/ui/tables/tables_page_model.h"

#include <QQmlComponent>

namespace ostrel {
namespace {


// The page beside the full sidebar, and beside the narrow strip.
constexpr int kBesideSidebar = 1024 - 241;
// Of the window's 1024 units, 783 are left beside the sidebar and 951 beside the strip. Tests that
// loop over both cover the tighter and the roomier page.
constexpr int kBesideStrip = 1024 - 73;
constexpr int kWindowHeight = 700;

// Counts the layouts' warnings of a size that depends on itself while it lives.
class PolishLoops {
public:
    // The previous handler is kept so that note can pass messages on and the destructor can put it
    // back. Only one object may live at a time: a second would store note itself as the previous
    // handler, and note would then call itself without end.
    PolishLoops() { previous = qInstallMessageHandler(&PolishLoops::note); }
    ~PolishLoops() { qInstallMessageHandler(previous); }
    // A copy would restore the old handler when it is destroyed, while the first object is still
    // meant to be counting.
    PolishLoops(const PolishLoops&) = delete;
    PolishLoops& operator=(const PolishLoops&) = delete;
    static int seen() { return count; }

private:
    // A message handler is a plain function pointer with no object behind it, which is why this
    // function and the state it uses are static.
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // Leaving out the first letter matches both "Polish loop" and "polish loop"; the second
        // pattern takes the wording with brackets.
        if (message.contains(QStringLiteral("olish loop")) || message.contains(QStringLiteral("polish() loop")))
            ++count;
        // Passing each message on keeps the log as it would be without the counter.
        previous(type, context, message);
    }
    static inline QtMessageHandler previous = nullptr;
    // Shared by the whole process and not reset by the constructor, so a later object in the same
    // run goes on from the earlier total.
    static inline int count = 0;
};

// Host, restaurant and owner are ready after SetUp; tables and the sign-in are left to each test,
// because the order matters to some: the long-name test renames the owner before signing in. The
// helpers find QML items by object name or class name and compare them in scene coordinates.
class SmallWindow : public test::ScreenHostFixture {
protected:
    std::int64_t owner = 0;
    // Ids in the order addTables creates them: tables[0] has the label "1", tables[3] the label
    // "4", and back() is the extra table with the label the test chose.
    std::vector<std::int64_t> tables;

    // The host has to be running before the restaurant is set up in its core, and the owner's id
    // is read after that setup.
    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(host.core(), 0);
        owner = test::ownerId(host.core());
    }

    void signIn() { ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin)))); }

    // 40 tables on three floors, and one more.
    void addTables(const QString& firstLabel = QStringLiteral("41"))
    {
        std::vector<std::int64_t> floors;
        for (const char* name : {"Garten", "Terrasse"})
            floors.push_back(test::runTask(host.core().floorPlan.addFloor(QString::fromLatin1(name), owner)));
        // Tables 1 to 14 stay on the floor addTable gives them, 15 to 27 move to the first added
        // floor and 28 to 40 to the second, so each added floor gets 13.
        for (int i = 1; i <= 40; ++i) {
            const std::int64_t id = test::runTask(host.core().floor.addTable(QString::number(i), 4, true, owner));
            if (i > 14)
                test::runTask(host.core().floorPlan.moveTableToFloor(id, floors[i > 27 ? 1 : 0], owner));
            tables.push_back(id);
        }
        // Added after the loop, so it is not moved to another floor and is the last id. It brings
        // the total to 41, the count the grid test waits for.
        tables.push_back(test::runTask(host.core().floor.addTable(firstLabel, 4, true, owner)));
    }

    // A window of the smallest size in German, with the item sized as a page beside the sidebar.
    static QQuickItem* show(test::DialogWindow& ui, const QByteArray& imports, const QByteArray& qml, int width)
    {
        // The language is set before the QML is loaded, so the item is built with German texts
        // from the start.
        setCurrentStaffLanguage(QStringLiteral("de"));
        ui.window->resize(1024, kWindowHeight);
        QQuickItem* shown = ui.show(imports, qml);
        shown->setSize(QSizeF(width, kWindowHeight));
        // The item is pushed to the right edge, where the page stands in the real window: a width
        // of 783 gives x = 241, and the full 1024 gives x = 0.
        shown->setX(1024 - width);
        return shown;
    }

    static QQuickItem* item(QQuickItem* in, const char* name) { return test::DialogWindow::itemNamed(in, QString::fromLatin1(name)); }
    // The default argument is evaluated where settle is called, so runUntil is handed the test's
    // own line and not this helper's.
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }
    // The table detail's state beside its name, once the table has loaded.
    static QQuickItem* shownState(QQuickItem* detail)
    {
        QQuickItem* state = nullptr;
        // The item is looked up anew on each pass, since it may not exist yet. Being visible is
        // not enough: its text stays empty until the table's data has come.
        settle([&] {
            state = item(detail, "titleState");
            return state && state->isVisible() && !state->property("text").toString().isEmpty();
        });
        return state;
    }
    // The request tile's "Done" covers none of the tile's texts.
    static void expectDoneBesideItsTexts(QQuickItem* detail, const std::string& where)
    {
        // The class name of a QML type carries a generated suffix, so its start is compared and
        // not the whole. The tile exists only for a table with an open request, which the caller
        // has to have added.
        QQuickItem* tile = test::findItem(detail, [](const QQuickItem* it) { return QByteArray(it->metaObject()->className()).startsWith("RequestTile"); });
        ASSERT_TRUE(tile) << where;
        QQuickItem* done = item(tile, "done");
        ASSERT_TRUE(done && done->isVisible()) << where;
        const QRectF button = inScene(done);
        EXPECT_LE(button.right(), inScene(tile).right() + 0.5) << where;
        // The search is used as a walk: the predicate returns false for every item, so findItem
        // does not stop at a match and each text in the tile is checked.
        test::findItem(tile, [&](QQuickItem* it) {
            // The button's own label lies inside the button and would fail the check, so texts
            // below it are left out, as are hidden ones and those without width. Rectangles that
            // merely touch do not count as intersecting.
            if (it->isVisible() && it->inherits("QQuickText") && !done->isAncestorOf(it) && it->width() > 0) {
                EXPECT_FALSE(inScene(it).intersects(button)) << where << ": \"Done\" over " << it->property("text").toString().toStdString();
            }
            return false;
        });
    }
    // Positions are relative to an item's parent, so items from different branches can be compared
    // only once both are mapped to the scene. Clipping is not considered: a row scrolled out of
    // its list still has a rectangle here.
    static QRectF inScene(QQuickItem* it) { return it->mapRectToScene(QRectF(0, 0, it->width(), it->height())); }
    static void save(test::DialogWindow& ui, const QString& name)
    {
        // The result of saving is not checked; the pictures are there to be looked at and do not
        // decide whether a test passes.
        ui.window->grabWindow().save(QString::fromUtf8(SCREENSHOT_DIR "/%1.png").arg(name));
    }

    // The scrolling view of the panel row an item stands in.
    static QQuickItem* rowOf(QQuickItem* in)
    {
        // The climb starts at the parent, so the item itself is not considered. It ends with null
        // when no ancestor is the scrolling row, and callers assert on that.
        QQuickItem* row = in->parentItem();
        while (row && row->objectName() != u"panelRowScroll")
            row = row->parentItem();
        return row;
    }

    // A stacked panel keeps a useful height of its own, and the row it stands in scrolls to it.
    static void expectStackedPanel(QQuickItem* tab, const char* name)
    {
        QQuickItem* panel = item(tab, name);
        ASSERT_TRUE(panel) << name;
        QQuickItem* row = rowOf(panel);
        ASSERT_TRUE(row) << name;
        // Two panels of 360 already need 720, more than the 700 of the window, so stacked panels
        // of this height must scroll. The upper bound matters as much: a panel taller than the row
        // could not be seen whole at any scroll position.
        EXPECT_GE(panel->height(), 360) << name;
        EXPECT_LE(panel->height(), row->height()) << name << ": scrolled to, the whole panel is in view";
        // The row's contentItem is the flickable that does the scrolling. It must accept dragging,
        // and its content must be taller than the row, or there would be nothing to scroll to.
        auto* flick = row->property("contentItem").value<QQuickItem*>();
        EXPECT_TRUE(flick->property("interactive").toBool());
        EXPECT_GT(flick->property("contentHeight").toReal(), row->height());
    }

    // How many rows of a list are in its view when it shows its start; rows beyond scroll in.
    static int rowsInView(QQuickItem* list)
    {
        int rows = 0;
        for (int i = 0; i < list->property("count").toInt(); ++i) {
            QQuickItem* row = nullptr;
            // A list creates items only for rows in or near its view; for the others this gives
            // null, and they are not counted.
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
            // Only the lower edge is compared, so rows scrolled off above would count too. That is
            // why the list has to stand at its start. A row cut by the lower edge does not count;
            // the half unit allows for fractional positions.
            if (row && inScene(row).bottom() <= inScene(list).bottom() + 0.5)
                ++rows;
        }
        return rows;
    }

    // Goes through the whole tree below the item, which is not itself tested, and lists a match
    // before the matches inside it. Hidden items are left out, so callers count what the user can
    // see.
    static std::vector<QQuickItem*> itemsOfType(QQuickItem* in, const char* type)
    {
        std::vector<QQuickItem*> found;
        for (QQuickItem* child : in->childItems()) {
            if (child->isVisible() && QByteArray(child->metaObject()->className()).startsWith(type))
                found.push_back(child);
            for (QQuickItem* deeper : itemsOfType(child, type))
                found.push_back(deeper);
        }
        return found;
    }
};

TEST_F(SmallWindow, SocialMessagesStackTheEveryoneRoomWithItsInputAndLastMessageInReach)
{
    addTables();
    signIn();
    for (int i = 0; i < 8; ++i)
        test::runTask(host.core().social.setSession(tables[std::size_t(i)], QStringLiteral("Gast %1").arg(i)));
    // The 30 messages go round the eight named tables, so the last, number 29, comes from
    // tables[5].
    for (int i = 0; i < 30; ++i)
        test::runTask(host.core().social.send(tables[std::size_t(i % 8)], std::nullopt, QStringLiteral("Nachricht %1").arg(i), QString()));

    for (const int width : {kBesideSidebar, kBesideStrip}) {
        test::DialogWindow ui;
        QQuickItem* page = show(ui, "import Ostrel.Social", "CommunityScreen {}", width);
        QQuickItem* everyone = nullptr;
        QQuickItem* list = nullptr;
        // The panel, its list and the messages arrive at different times, so all are awaited
        // together. The checks need a list long enough to scroll, and 20 of the 30 messages will
        // do.
        settle([&] {
            everyone = item(page, "everyonePanel");
            if (!everyone)
                return false;
            for (QQuickItem* it : itemsOfType(everyone, "QQuickListView"))
                list = it;
            return list && list->property("count").toInt() >= 20 && item(page, "everyoneInput");
        });
        for (const char* name : {"threadsPanel", "everyonePanel", "guestsPanel"})
            expectStackedPanel(page, name);
        QQuickItem* input = item(page, "everyoneInput");
        EXPECT_TRUE(input->isVisible());
        EXPECT_LE(inScene(input).bottom(), inScene(list).bottom()) << "the input is inside its panel";
        EXPECT_GE(rowsInView(list), 2) << "the first messages show under the input";
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QQuickItem* last = nullptr;
        const int lastRow = list->property("count").toInt() - 1;
        // The last row's item may be created only after the view has moved to the end, so it is
        // asked for until it exists.
        settle([&] {
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, last), Q_ARG(int, lastRow));
            return last != nullptr;
        });
        EXPECT_LE(inScene(last).bottom(), inScene(list).bottom() + 0.5);
        // Together with the check of the lower edge this shows the whole last message in view, not
        // just a part of it.
        EXPECT_GE(inScene(last).top(), inScene(list).top() - 0.5);
        // The picture's name holds no width, so saving at both widths would overwrite the first.
        // The list goes back to its start because the checks above left it at the end.
        if (width == kBesideSidebar) {
            QMetaObject::invokeMethod(list, "positionViewAtBeginning");
            save(ui, QStringLiteral("small-window-messages-de"));
        }
    }
}

TEST_F(SmallWindow, SocialMusicStacksTheSongListAndTheMusicPanelWithRoomForTheirRows)
{
    addTables();
    signIn();
    // The settings are read, changed in one field and saved whole, so the other values stay as
    // they were.
    RestaurantSettings settings = test::runTask(host.core().settings.restaurant());
    settings.songRequestsEnabled = true;
    test::runTask(host.core().settings.saveRestaurant(settings));
    for (int i = 0; i < 8; ++i)
        test::runTask(host.core().songs.request(tables[std::size_t(i)], QStringLiteral("phone-%1").arg(i),
                                                QStringLiteral("Lied %1").arg(i), QStringLiteral("Band")));

    test::DialogWindow ui;
    // The tab is shown without its page, so it gets a model of its own and a width of 783 - 64 =
    // 719.
    QQuickItem* tab = show(ui, "import Ostrel.Social", "MusicTab { model: SocialPageModel {} }", kBesideSidebar - 64);
    QQuickItem* songs = nullptr;
    settle([&] {
        QQuickItem* panel = item(tab, "songsPanel");
        for (QQuickItem* it : itemsOfType(panel, "QQuickListView"))
            songs = it;
        return songs && songs->property("count").toInt() == 8;
    });
    expectStackedPanel(tab, "songsPanel");
    expectStackedPanel(tab, "musicPanel");
    EXPECT_GE(rowsInView(songs), 3);
}

TEST_F(SmallWindow, MenuItemsStacksTheCategoriesAndTheDishesWithFourOfEachWholeInView)
{
    // Signing in comes first here because the categories and dishes are saved under
    // host.staffId(), the signed-in member.
    signIn();
    std::int64_t first = 0;
    for (int c = 1; c <= 8; ++c) {
        const std::int64_t category = test::runTask(host.core().menu.saveCategory(
            LText::single(QStringLiteral("mn"), QStringLiteral("Kategorie %1").arg(c)), {}, host.staffId()));
        if (c == 1)
            first = category;
    }
    // All eight dishes go into the first category, so the dishes list can reach the count of eight
    // awaited below from that one category.
    for (int d = 1; d <= 8; ++d)
        test::runTask(host.core().menu.saveItem(
            {.categoryId = first, .name = LText::single(QStringLiteral("mn"), QStringLiteral("Gericht %1").arg(d)), .price = 12000}, {},
            host.staffId()));
    // The host's current menu can still be null or lack the last dishes after the saves return, so
    // the screen is opened once all eight are in it.
    settle([&] { return host.menu().current() && host.menu().current()->items.size() == 8; });

    test::DialogWindow ui;
    QQuickItem* page = show(ui, "import Ostrel.Menu", "MenuEditorScreen {}", kBesideSidebar);
    QQuickItem* categories = nullptr;
    QQuickItem* dishes = nullptr;
    settle([&] {
        categories = item(page, "categories");
        dishes = item(page, "dishes");
        return categories && dishes && categories->property("count").toInt() == 8 && dishes->property("count").toInt() == 8;
    });
    QQuickItem* row = rowOf(categories);
    ASSERT_TRUE(row);
    auto* flick = row->property("contentItem").value<QQuickItem*>();
    EXPECT_TRUE(flick->property("interactive").toBool());
    // The stacked panels take their height once the row has laid them out.
    settle([&] { return rowsInView(categories) >= 4; });
    for (QQuickItem* list : {categories, dishes}) {
        // Four rows of 56 make 224, and 24 for the margins brings the least height to 248.
        EXPECT_GE(list->height(), 4 * 56 + 24) << "four whole rows of either list fit at once, between its margins";
        EXPECT_LE(list->height(), row->height());
    }
    // The height alone does not show that rows were laid out in it, so the rows really in view are
    // counted as well.
    EXPECT_GE(rowsInView(categories), 4);
    EXPECT_GE(rowsInView(dishes), 4);
    save(ui, QStringLiteral("small-window-menu-items-de"));
}

TEST_F(SmallWindow, TheTablesGridKeepsTwoColumnsBesideTheOpenPanel)
{
    addTables();
    signIn();
    for (const int width : {kBesideSidebar, kBesideStrip}) {
        test::DialogWindow ui;
        QQuickItem* page = show(ui, "import Ostrel.Tables", "TablesPage {}", width);
        auto* model = page->property("model").value<TablesPageModel*>();
        // The map is switched off so that the page shows the tile grid, and the panel is opened so
        // that the grid has to share the width with it.
        model->setProperty("showMap", false);
        model->openPanel();
        QQuickItem* grid = nullptr;
        settle([&] {
            grid = item(page, "tileGrid");
            return grid && grid->property("count").toInt() == 41 && item(page, "sidePanel")->isVisible();
        });
        EXPECT_GE(grid->property("columns").toInt(), 2) << width;
        // The least cell width keeps the column count honest: two columns squeezed below 150 each
        // would pass the check above but not this one.
        EXPECT_GE(grid->property("cellWidth").toReal(), 150) << width;
    }
}

TEST_F(SmallWindow, ALongStaffNameTakesTwoLinesAndLeavesEveryPageInTheWindow)
{
    // The 22 characters repeated 14 times make 308, cut to 300. The cut falls 14 characters into
    // the last repeat, on a letter, so the name does not end in a blank.
    const QString name = QString(QStringLiteral("Oyunchimeg Bat-Erdene ")).repeated(14).left(300);
    // The rename goes straight to the service, past the limit of the name field, and before the
    // sign-in, so the session starts with the new name. The assertion below confirms it arrived
    // uncut.
    test::runTask(host.core().staff.updateStaff(owner, name, std::nullopt, StaffRole::owner, true, owner));
    signIn();
    ASSERT_EQ(host.session()->name(), name);

    test::DialogWindow ui;
    QQuickItem* shell = show(ui, "import Ostrel.Shell", "HostShell {}", 1024);
    QQuickItem* shown = nullptr;
    settle([&] {
        shown = item(shell, "staffName");
        return shown && shown->property("text").toString() == name;
    });
    EXPECT_LE(shown->property("lineCount").toInt(), 2);
    // At most two lines would also hold for a short name; being truncated shows that the text
    // really had more to say than fits.
    EXPECT_TRUE(shown->property("truncated").toBool());
    std::vector<QQuickItem*> pages;
    // Only visible tiles are collected, so a page hidden for lack of room would keep the count
    // from reaching six.
    settle([&] {
        pages = itemsOfType(shell, "NavTile");
        return pages.size() == 6;
    });
    for (QQuickItem* page : pages)
        EXPECT_LE(inScene(page).bottom(), kWindowHeight) << page->property("label").toString().toStdString();
    save(ui, QStringLiteral("small-window-sidebar-long-name"));
}

TEST_F(SmallWindow, TheStaffNameFieldsStopAtTheLimitAndCountTowardsIt)
{
    test::DialogWindow ui;
    QQuickItem* field = ui.show("import Ostrel.Host", QByteArray("FormField { width: 300; limit: ") + QByteArray::number(kMaxStaffNameLength) + " }");
    ASSERT_TRUE(field);
    QQuickItem* counter = item(field, "counter");
    EXPECT_EQ(counter->property("text").toString(), QStringLiteral("0/%1").arg(kMaxStaffNameLength));
    // Setting the property from code goes past the keyboard, so this shows that the limit holds
    // for the text itself. The 60 letters are expected to be cut to the limit, and the counter to
    // follow.
    field->setProperty("text", QString(60, u'W'));
    EXPECT_EQ(field->property("text").toString().size(), kMaxStaffNameLength);
    EXPECT_EQ(counter->property("text").toString(), QStringLiteral("%1/%1").arg(kMaxStaffNameLength));
}

TEST_F(SmallWindow, SixtyCharacterNamesStayInsideTheirChips)
{
    const QString longTable = QStringLiteral("Wintergarten am langen Fenster zum alten Flussufer Nummer 01");
    const QString longFloor = QStringLiteral("Obergeschoss mit Blick auf den Fluss und die alte Brücke 001");
    // The lengths are asserted so that a later edit of the wording cannot quietly make the names
    // shorter than the case needs. The umlaut counts as one character.
    ASSERT_EQ(longTable.size(), 60);
    ASSERT_EQ(longFloor.size(), 60);
    addTables(longTable);
    const std::int64_t floor = test::runTask(host.core().floorPlan.addFloor(longFloor, owner));
    // A second table with the same label, moved to the long-named floor. Its chip carries the
    // floor's name too, which makes it the longest text to fit.
    const std::int64_t twin = test::runTask(host.core().floor.addTable(longTable, 4, true, owner));
    test::runTask(host.core().floorPlan.moveTableToFloor(twin, floor, owner));
    signIn();

    test::DialogWindow ui;
    QQuickItem* section = show(ui, "import Ostrel.Settings", "TablesSection { width: 600 }", 600);
    QQuickItem* chip = nullptr;
    settle([&] {
        chip = item(section, QStringLiteral("table-%1").arg(twin).toLatin1());
        return chip && chip->property("text").toString().contains(longFloor);
    });
    // The section ends at 1024 in the scene, so the chip may reach 1000 at most, plus the half
    // unit of tolerance.
    EXPECT_LE(inScene(chip).right(), inScene(section).right() - 24 + 0.5);
}

// The table's label and its state show whole in every staff language and window: the buttons
// beside them give way to their icons or a row of their own, a label wider than the row breaks
// onto a second line, and only the floor's name is cut.
TEST_F(SmallWindow, TheTableTitleShowsTheTableAndItsStateWholeInEveryLanguage)
{
    const QString longTable = QStringLiteral("Wintergarten am langen Fenster zum alten Flussufer Nummer 01");
    const QString longFloor = QStringLiteral("Obergeschoss mit Blick auf den Fluss und die alte Brücke 001");
    ASSERT_EQ(longTable.size(), 60);
    addTables(longTable);
    const std::int64_t floor = test::runTask(host.core().floorPlan.addFloor(longFloor, owner));
    test::runTask(host.core().floorPlan.moveTableToFloor(tables.back(), floor, owner));
    signIn();
    test::runTask(host.core().floor.openVisit(tables[0], 2));
    // The request gives tables[0] the tile that expectDoneBesideItsTexts looks for; the other two
    // cases have none and skip that check.
    test::runTask(host.core().floor.addRequest(tables[0], QStringLiteral("water"), QString()));
    test::runTask(host.core().floor.openVisit(tables[3], 2));
    test::runTask(host.core().floor.joinTables(tables[3], {tables[4]}, owner));
    test::runTask(host.core().floor.openVisit(tables.back(), 2));

    // Created after the data is set up and before the first window, so it hears the warnings of
    // every layout below.
    const PolishLoops loops;
    const std::pair<std::int64_t, const char*> shown[] = {{tables[0], "one"}, {tables[3], "joined"}, {tables.back(), "long"}};
    for (const QString& language : StaffLanguages::all())
        for (const int window : {1024, 1366})
            for (const auto& [table, name] : shown) {
                const std::string where = language.toStdString() + " " + std::to_string(window) + " " + name;
                test::DialogWindow ui;
                // The show helper is not used here because it sets German and the width of 1024,
                // while this test varies both.
                setCurrentStaffLanguage(language);
                ui.window->resize(window, kWindowHeight);
                QQuickItem* detail = ui.show("import Ostrel.Table", QByteArray("TableDetail { tableId: ") + QByteArray::number(qint64(table)) + " }");
                // The detail gets what the sidebar leaves: 783 of 1024, or 1125 of 1366.
                detail->setSize(QSizeF(window - 241, kWindowHeight));
                QQuickItem* state = shownState(detail);
                settle([&] { return item(detail, "guests")->isVisible(); });
                test::processEvents();
                QQuickItem* header = item(detail, "header");
                QQuickItem* named = item(detail, "titleName");
                QQuickItem* actions = item(detail, "titleActions");
                // The layout may take a frame more for the window's width.
                const auto nameEnd = [&] { return inScene(named).left() + named->property("contentWidth").toReal(); };
                // The name's end is measured from its drawn text and not its item, which may be
                // wider than the text. Waiting for the state to stand past that end keeps the
                // checks below from reading a layout that is half done.
                ASSERT_TRUE(test::runUntil([&] { return inScene(state).left() >= nameEnd() - 0.5; })) << where;
                const QRectF label = inScene(named);
                EXPECT_FALSE(named->property("truncated").toBool()) << where;
                EXPECT_GE(label.height(), named->property("contentHeight").toReal() - 0.5) << where << ": every line of the label shows";
                EXPECT_GE(state->width(), state->implicitWidth() - 0.5) << where << ": the state is whole";
                EXPECT_GE(inScene(state).left(), nameEnd() - 0.5) << where;
                EXPECT_LE(named->property("contentWidth").toReal(), label.width() + 0.5) << where << ": no line runs past the name's room";
                EXPECT_LE(inScene(state).right(), inScene(header).right() + 0.5) << where;
                const QRectF buttons = inScene(actions);
                // Either position will do: a row below the label, or the same row to the right of
                // the state.
                EXPECT_TRUE(buttons.top() >= label.bottom() - 0.5 || buttons.left() >= inScene(state).right() - 0.5)
                    << where << ": the buttons stand beside or below the title, never over it";
                EXPECT_LE(buttons.right(), inScene(detail).right() + 0.5) << where;
                if (table == tables[0]) {
                    // The label is just "1" here, so a second line would mean the title was given
                    // far too little room.
                    EXPECT_EQ(named->property("lineCount").toInt(), 1) << where;
                    expectDoneBesideItsTexts(detail, where);
                }
                if (window == 1024 && table != tables[0]) {
                    save(ui, QStringLiteral("small-window-table-title-%1-%2").arg(QString::fromLatin1(name), language));
                    // The theme is shared by all windows, so it is set back to light after the
                    // picture, or the next cases would be drawn dark. Events are processed first
                    // so that the new colours reach the items before the grab.
                    Theme::instance().setDark(true);
                    test::processEvents();
                    save(ui, QStringLiteral("small-window-table-title-%1-%2-dark").arg(QString::fromLatin1(name), language));
                    Theme::instance().setDark(false);
                }
            }
    // Checked once after all languages, windows and tables, so a failure does not tell which case
    // caused it; the passed-on messages in the log help to find it.
    EXPECT_EQ(PolishLoops::seen(), 0) << "a width of the title depends on itself";
}

} // namespace
} // namespace ostrel
