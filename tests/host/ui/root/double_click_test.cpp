// A double click on an action that changes data, over a real host and the real window, acts once:
// one row written, one activity entry, one ticket, one dialog. The second press comes within the
// double-click time once the first has acted, the hardest moment for a hold.
#include "dialog_window.h"
#include "host/printing/printer_changes.h"
#include "host/music/song_request.h"
#include "host/printing/test_printer.h"
#include "host/services/guests/guest_changes.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/still_press.h"
#include "host/ui/orders/orders_fixture.h"
#include "host/ui/root/host_fixture.h"
#include "shown_cards.h"
#include "slow_double_click.h"

#include <QPointer>
#include <QTest>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;

constexpr std::chrono::seconds kPatience{30};
// Long enough for a full copy to end between the two clicks on a loaded machine.
constexpr int kDoubleClick = 20'000;

// What staff press, where, and how many times it acted.
struct Pressed {
    const char* action;
    QByteArray screen;
    QVariantMap properties;
    // Data the screen starts on, before it is shown.
    std::function<void()> prepare;
    // Steps from the screen's opening to the control (a tab), when any.
    std::function<void(QQuickItem*)> reach;
    QString control;
    std::function<int(const test::DialogWindow&)> acted;
};

class DoubleClicks : public test::ScreenHostFixture {
protected:
    void SetUp() override
    {
        startAsOwner(3);
        soup = addSoup(core());
        for (const DiningTable& table : runTask(core().floor.tables()))
            tables.push_back(table.id);
        PrintSettings settings = *host.printSettings().current();
        PrinterConfig bills = printer.config("bills");
        bills.bills = true;
        settings.printers = {bills};
        runTask(savePrintSettings(core().database, core().printing, settings, host.staffId()));
    }

    HostCore& core() { return host.core(); }

    // Today's activity entries whose action starts with `action`.
    int entries(const char* action)
    {
        const auto day = runTask(core().activity.day(QDateTime::currentDateTime()));
        return int(std::ranges::count_if(day, [&](const ActivityEntry& e) { return e.action.startsWith(QLatin1String(action)); }));
    }

    // The visible item named `name`, or the button showing it: `in` or one under it; `a/b` is b inside a.
    static QQuickItem* control(QQuickItem* in, const QString& path)
    {
        for (const QString& name : path.split(u'/')) {
            const auto named = [&](QQuickItem* item) {
                return item->objectName() == name
                       || (item->inherits("QQuickAbstractButton") && item->property("text").toString() == name);
            };
            if (!named(in))
                in = find(in, named);
            if (!in)
                return nullptr;
        }
        return in;
    }
    static QQuickItem* find(QQuickItem* in, const std::function<bool(QQuickItem*)>& match)
    {
        for (QQuickItem* child : in->childItems()) {
            if (!child->isVisible())
                continue;
            child->ensurePolished();
            if (match(child))
                return child;
            if (QQuickItem* found = find(child, match))
                return found;
        }
        return nullptr;
    }

    // Counts of what a press did.
    std::function<int(const test::DialogWindow&)> entriesOf(const char* action)
    {
        return [this, action](const test::DialogWindow&) { return entries(action); };
    }
    static int dialogs(const test::DialogWindow& ui) { return int(ui.openDialogs().size()); }
    std::function<int(const test::DialogWindow&)> tickets()
    {
        return [this](const test::DialogWindow&) { return int(printer.tickets.size()); };
    }

    // Opens each case's screen, rests the pointer on its control and double-clicks it.
    void doubleClickEach(const std::vector<Pressed>& cases)
    {
        const test::SlowDoubleClick slow(kDoubleClick);
        for (const Pressed& pressed : cases) {
            SCOPED_TRACE(pressed.action);
            doubleClick(pressed);
        }
    }

    void doubleClick(const Pressed& pressed)
    {
        if (pressed.prepare)
            pressed.prepare();
        test::DialogWindow ui;
        const qsizetype split = pressed.screen.indexOf('\n');
        QQuickItem* screen = ui.show(pressed.screen.left(split), pressed.screen.mid(split + 1), pressed.properties);
        ASSERT_TRUE(screen);
        if (pressed.reach)
            pressed.reach(screen);
        QPointer<QQuickItem> item;
        ASSERT_TRUE(runUntil(
            [&] {
                item = control(screen, pressed.control);
                return item && item->isEnabled() && item->width() > 0;
            },
            kPatience));
        ASSERT_TRUE(test::drawn(*ui.window));
        const QPoint at = item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
        // Staff rest on what they press: a row in a list takes a press once it has stood still.
        QTest::mouseMove(ui.window.get(), at);
        QTest::qWait(int(StillPress::kStill.count()) + 200);
        const int before = pressed.acted(ui);

        QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(runUntil([&] { return pressed.acted(ui) > before; }, kPatience)) << SnackBars::instance().text().toStdString();
        QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
        // A second run, had it started, has ended by the time the control is free again (or
        // waits on the question the first asked).
        QTest::qWait(300);
        ASSERT_TRUE(runUntil([&] { return !item || !item->isVisible() || item->isEnabled() || !ui.openDialogs().empty(); },
                             kPatience));
        test::processEvents();
        EXPECT_EQ(pressed.acted(ui) - before, 1);

        for (QObject* dialog : ui.openDialogs())
            QMetaObject::invokeMethod(dialog, "close");
        ASSERT_TRUE(runUntil([&] { return ui.openDialogs().empty(); }, kPatience));
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    test::TestPrinter printer;
    std::int64_t soup = 0;
    std::vector<std::int64_t> tables;
};


// One suite per group of screens keeps each run short.
class DoubleClickOrdersAndTables : public DoubleClicks {
protected:
    void pauseOrdering(bool paused)
    {
        RestaurantSettings settings = *host.restaurant().current();
        settings.orderingPaused = paused;
        runTask(core().settings.saveRestaurant(settings));
        ASSERT_TRUE(runUntil([&] { return host.restaurant().current()->orderingPaused == paused; }));
    }
    void seatWithOrder(std::size_t table, const char* order)
    {
        runTask(core().floor.openVisit(tables.at(table), 2));
        if (order)
            placeOrder(core(), tables.at(table), soup, order);
    }
};
class DoubleClickSystem : public DoubleClicks {};
class DoubleClickSettings : public DoubleClicks {};
class DoubleClickPrinters : public DoubleClicks {};

TEST_F(DoubleClickOrdersAndTables, EachActionActsOnce)
{
    doubleClickEach({
        {"resume ordering", "import Ostrel.Orders\nPauseOrderingSwitch {}", {}, [&] { pauseOrdering(true); }, {},
         QStringLiteral("Ordering paused — tap to resume"), entriesOf("ordering_resumed")},
        {"pause ordering", "import Ostrel.Orders\nPauseOrderingSwitch {}", {}, [&] { pauseOrdering(false); }, {},
         QStringLiteral("Pause ordering"), dialogs},
        {"accept an order", "import Ostrel.Orders\nOrdersBoard { width: 1300; height: 900 }", {},
         [&] { seatWithOrder(0, "accepted once"); }, {}, QStringLiteral("Accept"), entriesOf("order_")},
        {"print the bill", "import Ostrel.Table\nTableDetail { width: 1024; height: 700 }",
         {{"tableId", QVariant::fromValue(tables.at(1))}}, [&] { seatWithOrder(1, "billed once"); }, {},
         QStringLiteral("printBill"), tickets()},
        {"close a table with nothing to pay", "import Ostrel.Table\nTableDetail { width: 1024; height: 700 }",
         {{"tableId", QVariant::fromValue(tables.at(2))}}, [&] { seatWithOrder(2, nullptr); }, {},
         QStringLiteral("close"), dialogs},
    });
}

TEST_F(DoubleClickSystem, EachActionActsOnce)
{
    doubleClickEach({
        {"save a full copy", "import Ostrel.System\nBackupsSection { width: 1000 }", {}, {}, {},
         QStringLiteral("saveFullCopy"), entriesOf("backup_made")},
        {"back up now", "import Ostrel.System\nBackupsSection { width: 1000 }", {}, {}, {},
         QStringLiteral("backUpNow"), entriesOf("backup_made")},
        {"restore a backup", "import Ostrel.System\nBackupsSection { width: 1000 }", {},
         [this] { runTask(core().backups.backupNow(false)); }, {}, QStringLiteral("restore0"), dialogs},
        {"clear the problems log", "import Ostrel.System\nProblemsSection { width: 1000 }", {},
         [] { ErrorLog::report(QStringLiteral("The kitchen printer did not answer")); }, {}, QStringLiteral("clear"), dialogs},
    });
}

TEST_F(DoubleClickSettings, EachActionActsOnce)
{
    const QString owner = QStringLiteral("staff-%1").arg(test::ownerId(core()));
    doubleClickEach({
        {"add a table", "import Ostrel.Settings\nTablesSection { width: 600 }", {}, {}, {}, QStringLiteral("addTable"), dialogs},
        {"a new kitchen link", "import Ostrel.Settings\nKitchenSection { width: 800 }", {}, {}, {}, QStringLiteral("newLink"),
         dialogs},
        {"add a staff member", "import Ostrel.Settings\nStaffSection { width: 800 }", {}, {}, {}, QStringLiteral("addStaff"),
         dialogs},
        {"change a staff member", "import Ostrel.Settings\nStaffSection { width: 800 }", {}, {}, {}, owner, dialogs},
        {"switch a promotion", "import Ostrel.Menu\nMenuEditorScreen { width: 1280; height: 800 }", {},
         [this] {
             runTask(core().promotions.save(
                 {.id = QStringLiteral("a"), .name = LText::single(QStringLiteral("en"), QStringLiteral("Lunch")), .percentOff = 10},
                 host.staffId()));
         },
         [](QQuickItem* page) { control(page, QStringLiteral("menuTabs"))->setProperty("currentIndex", 3); },
         QStringLiteral("promotion-a/enabled"), entriesOf("promotion_o")},
    });
}

TEST_F(DoubleClickPrinters, EachActionActsOnce)
{
    const QByteArray printers = "import Ostrel.Printers\nPrintersSection { width: 1000 }";
    const QByteArray qr = "import Ostrel.Printers\nQrSection { width: 1000 }";
    const auto wifi = [this] {
        runTask(changeWifi(core().database, core().activity, [](GuestWifi& w) { w.name = QStringLiteral("Steppe Guests"); },
                           host.staffId()));
    };
    // The table cards sit below the Wi-Fi sign and the address: a window tall enough to show them.
    const auto tall = [](QQuickItem* screen) { screen->window()->resize(1300, 1400); };
    const QString table = QStringLiteral("table-%1/").arg(tables.at(0));
    doubleClickEach({
        {"add a printer", printers, {}, {}, {}, QStringLiteral("addPrinter"), dialogs},
        {"edit a printer", printers, {}, {}, {}, QStringLiteral("printer-bills/edit"), dialogs},
        {"remove a printer", printers, {}, {}, {}, QStringLiteral("printer-bills/remove"), dialogs},
        {"test a printer", printers, {}, {}, {}, QStringLiteral("printer-bills/testPrint"), tickets()},
        {"save the Wi-Fi", qr, {}, {}, {}, QStringLiteral("saveWifi"), entriesOf("guest_wifi_saved")},
        {"print the Wi-Fi sign", qr, {}, wifi, {}, QStringLiteral("printSign"), tickets()},
        {"print a table's card", qr, {}, {}, tall, table + QStringLiteral("printCard"), tickets()},
        {"a new code for a table", qr, {}, {}, tall, table + QStringLiteral("renew"), dialogs},
    });
}

class DoubleClickSongs : public DoubleClicks {
protected:
    void SetUp() override
    {
        DoubleClicks::SetUp();
        RestaurantSettings settings = runTask(core().settings.restaurant());
        settings.songRequestsEnabled = true;
        runTask(core().settings.saveRestaurant(settings));
        runTask(core().social.setSession(tables.at(0), std::nullopt));
    }
    // Two songs wait, so a second press that went on to the next row would change it too.
    void twoSongs()
    {
        for (const char* title : {"Steppe Wind", "Blue Sky"})
            runTask(core().songs.request(tables.at(0), QStringLiteral("phone%1").arg(++phones), QString::fromUtf8(title), {}));
        ASSERT_TRUE(runUntil([this] { return withStatus(SongRequest::kQueued) >= 2; }));
    }
    int withStatus(const char* status)
    {
        const auto& songs = host.songs().current();
        return songs ? int(std::ranges::count(*songs, QString::fromLatin1(status), &SongRequest::status)) : 0;
    }
    // Each song staff moved out of the queue.
    std::function<int(const test::DialogWindow&)> taken()
    {
        return [this](const test::DialogWindow&) { return 1000 - withStatus(SongRequest::kQueued); };
    }
    int phones = 0;
};

TEST_F(DoubleClickSongs, EachActionActsOnce)
{
    const QByteArray music = "import Ostrel.Social\nMusicTab { width: 1280; height: 800; model: SocialPageModel {} }";
    doubleClickEach({
        {"play a song now", music, {}, [this] { twoSongs(); }, {}, QStringLiteral("playNow"), taken()},
        {"mark a song played", music, {}, [this] { twoSongs(); }, {}, QStringLiteral("markPlayed"),
         [this](const test::DialogWindow&) { return withStatus(SongRequest::kPlayed); }},
        {"remove a song", music, {}, [this] { twoSongs(); }, {}, QStringLiteral("removeSong"), taken()},
    });
}

} // namespace
} // namespace ostrel
