// The staff screens over a real host whose names, typed by staff or read from a folder, hold
// markup: a picture, bold and an entity. Each screen opens with its lists and tips shown, draws
// every name as it stands, and the host keeps running.
#include "dialog_window.h"
#include "host/db/database.h"
#include "host/db/full_copies.h"
#include "host/printing/printer_changes.h"
#include "host/ui/order/dish_picker.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/root/text_items.h"

#include <QQuickItem>
#include <QTest>

namespace ostrel {
namespace {

class StaffMarkupScreens : public test::ScreenHostFixture {
protected:
    test::DialogWindow ui;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    }

    static QString dressed(const char* word) { return QLatin1String(word) + QStringLiteral("<img src=x> <b>b</b> &lt;"); }

    // Whether the window shows `raw` as it stands, waiting for the screen to load.
    bool shows(const QString& raw) const
    {
        return test::runUntil(
            [&] {
                return std::ranges::any_of(test::textItems(ui.window->contentItem()), [&](QQuickItem* t) {
                    return t->isVisible() && t->property("text").toString().contains(raw);
                });
            });
    }

    // Every text in the window that holds markup draws it as plain text.
    void expectNoMarkupRead(const char* screen) const
    {
        for (QQuickItem* text : test::textItems(ui.window->contentItem())) {
            const QString value = text->property("text").toString();
            if (value.contains(u'<') || value.contains(u'&')) {
                EXPECT_EQ(text->property("textFormat").toInt(), int(Qt::PlainText)) << screen << ": " << value.toStdString();
            }
        }
    }

    static QQuickItem* named(QQuickItem* in, const char* name)
    {
        return test::DialogWindow::itemNamed(in, QString::fromLatin1(name));
    }

    // Opens the page's drop-down of that name once it holds `entries`.
    static void openList(QQuickItem* page, const char* name, int entries)
    {
        QQuickItem* box = named(page, name);
        ASSERT_TRUE(box) << name;
        ASSERT_TRUE(test::runUntil([&] { return box->property("count").toInt() == entries; })) << name;
        auto* list = box->property("popup").value<QObject*>();
        ASSERT_TRUE(list);
        QMetaObject::invokeMethod(list, "open");
        ASSERT_TRUE(test::runUntil([&] { return list->property("opened").toBool(); })) << name;
    }
};

TEST_F(StaffMarkupScreens, NamesHoldingMarkupShowAsTheyStandOnEveryScreen)
{
    HostCore& core = host.core();
    test::setUpRestaurant(core, 0);
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));

    const QString staffName = dressed("Ann");
    const QString floorName = dressed("Floor");
    const QString zoneName = dressed("Zone");
    const QString tableName = dressed("T");
    const QString categoryName = dressed("Soups");
    const QString dishName = dressed("Dish");
    const QString printerName = dressed("Printer");

    // The marked-up member does the rest, so the activity log names them.
    const std::int64_t ann = test::runTask(core.staff.addStaff(staffName, QStringLiteral("7391"), StaffRole::manager, host.staffId()));
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("7391"))));
    test::runTask(core.floorPlan.addFloor(floorName, ann));
    test::runTask(core.floor.addTable(tableName, FloorService::kDefaultSeats, true, ann));
    FloorLayout layout = test::runTask(core.floorPlan.layout());
    layout.zones.push_back({.label = zoneName, .x = 40, .y = 300, .width = 300, .height = 160});
    test::runTask(core.floorPlan.save(layout, ann));
    const std::int64_t category = test::runTask(core.menu.saveCategory(LText::single(QStringLiteral("en"), categoryName), {}, ann));
    test::runTask(core.menu.saveItem({.categoryId = category, .name = LText::single(QStringLiteral("en"), dishName), .price = 9000}, {}, ann));
    PrintSettings printing = test::runTask(core.printing.settings());
    printing.printers.push_back({.id = QStringLiteral("p1"), .name = printerName, .address = QStringLiteral("127.0.0.1")});
    test::runTask(savePrintSettings(core.database, core.printing, printing, ann));
    // The copy keeps its folder name's start, by which it is found; a name holds no slash, so
    // its bold stays open.
    const QString saved = test::runTask(saveFullCopy(core.database, downloadsDirectory()));
    const QString copyName = QFileInfo(saved).fileName() + QStringLiteral(" <img src=x> <b>b &lt;");
    ASSERT_TRUE(QDir().rename(saved, QDir(downloadsDirectory()).filePath(copyName)));

    // The activity log with its "who" list open.
    QQuickItem* page = ui.show("import Ostrel.Reports", "ActivityScreen { width: 1280; height: 800 }");
    ASSERT_TRUE(page);
    // Everyone, guests, the owner who set up, the member and the system.
    ASSERT_NO_FATAL_FAILURE(openList(page, "who", 5));
    EXPECT_TRUE(shows(staffName)) << "the activity log's who list";
    expectNoMarkupRead("the activity log");
    delete page;

    // The floor editor with its floors list open, the zone and the table on the plan.
    page = ui.show("import Ostrel.Floor", "FloorEditorScreen { width: 1280; height: 800 }");
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(openList(page, "floorChoice", 2));
    EXPECT_TRUE(shows(floorName)) << "the floors list";
    EXPECT_TRUE(shows(tableName)) << "the floor plan's table";
    EXPECT_TRUE(shows(zoneName)) << "the floor plan's zone";
    expectNoMarkupRead("the floor editor");
    delete page;

    // The backups card's list of full copies.
    page = ui.show("import Ostrel.System", "BackupsSection { width: 1000 }");
    ASSERT_TRUE(page);
    QQuickItem* restore = named(page, "restoreFullCopy");
    ASSERT_TRUE(restore);
    QMetaObject::invokeMethod(restore, "clicked");
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    EXPECT_TRUE(shows(copyName)) << "the full copies";
    expectNoMarkupRead("the full copies");
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().empty(); }));
    delete page;

    // The sidebar's member, whole in the tip when the pointer rests on the name.
    page = ui.show("import Ostrel.Host", "ShellSidebar { shell: ShellModel {} height: 800 }");
    ASSERT_TRUE(page);
    QQuickItem* member = named(page, "staffName");
    ASSERT_TRUE(member);
    ASSERT_TRUE(test::runUntil([&] { return member->property("text").toString() == staffName; }));
    QTest::mouseMove(ui.window.get(), member->mapToScene(QPointF(member->width() / 2, member->height() / 2)).toPoint());
    const QObjectList beside = member->children();
    const auto found = std::ranges::find_if(beside, [](QObject* o) { return o->inherits("QQuickToolTip"); });
    ASSERT_NE(found, beside.end());
    QObject* tip = *found;
    ASSERT_TRUE(test::runUntil([&] { return tip->property("opened").toBool(); }));
    auto* tipText = tip->property("contentItem").value<QQuickItem*>();
    ASSERT_TRUE(tipText);
    EXPECT_EQ(tipText->property("text").toString(), staffName);
    expectNoMarkupRead("the sidebar");
    delete page;

    // The dish picker, by category.
    auto picking = pickDishes(ui.screen, test::runTask(core.menu.currentMenu()), QStringLiteral("Goes well with"), std::nullopt, {});
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    EXPECT_TRUE(shows(dishName)) << "the dish picker's dish";
    EXPECT_TRUE(shows(categoryName)) << "the dish picker's category";
    expectNoMarkupRead("the dish picker");
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    test::runTask(std::move(picking));

    // The printers section.
    page = ui.show("import Ostrel.Printers", "PrintersSection { width: 1000 }");
    ASSERT_TRUE(page);
    EXPECT_TRUE(shows(printerName)) << "the printers";
    expectNoMarkupRead("the printers");
    delete page;

    EXPECT_EQ(host.phase(), HostProviders::StartPhase::running);
}

} // namespace
} // namespace ostrel
