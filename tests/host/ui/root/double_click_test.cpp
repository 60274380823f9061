// A double click on an action that changes data, over a real host and the real window, acts once:
// one row written, one activity entry, one ticket, one dialog. The second press comes within the
// double-click time once the first has acted, the hardest moment for a hold.
#include "dialog_window.h"
#include "host/printing/printer_changes.h"
#include "host/music/song_request.h"
#include "host/printing/test_printer.h"
#include "host/services/guests/guest_changes.h"
#include "host/trivia/trivia_status.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/still_press.h"
#include "host/ui/orders/orders_fixture.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/social/music_section_model.h"
#include "shown_cards.h"
#include "slow_double_click.h"

#include <QPointer>
#include <QTest>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;

// Limit for each single wait, not for a whole case; a wait that runs out fails its ASSERT and ends
// the function it stands in.
constexpr std::chrono::seconds kPatience{30};
// Long enough for a full copy to end between the two clicks on a loaded machine.
constexpr int kDoubleClick = 20'000;

// What staff press, where, and how many times it acted.
struct Pressed {
    // Used as the trace label, so a failure inside the shared steps names the case it came from.
    const char* action;
    // QML in two parts, the imports up to the first line break and the item after it;
    // doubleClick() splits it there, so the imports must stay on one line.
    QByteArray screen;
    // Initial values handed over with the item, such as the tableId a TableDetail shows.
    QVariantMap properties;
    // Data the screen starts on, before it is shown.
    std::function<void()> prepare;
    // Steps from the screen's opening to the control (a tab), when any.
    std::function<void(QQuickItem*)> reach;
    // A path for control(): an object name or a button's exact text, with `/` to look inside the
    // item found so far.
    QString control;
    // Must go up by one for each time the action runs. Only the difference across the clicks is
    // judged, so a count that falls is negated: two reported messages, one kept, goes from -2 to
    // -1, a rise of 1.
    std::function<int(const test::DialogWindow&)> acted;
};

// Runs each Pressed against one host per test. The cases of a test share that host and its data,
// so they run in the order listed, a later one may rely on what an earlier one left, and counts
// are compared as differences, not totals.
class DoubleClicks : public test::ScreenHostFixture {
protected:
    void SetUp() override
    {
        // The cases index `tables` up to at(2), so the start has to leave at least three tables.
        startAsOwner(3);
        soup = addSoup(core());
        for (const DiningTable& table : runTask(core().floor.tables()))
            tables.push_back(table.id);
        // Starts from a copy of the current settings and swaps in the test printer as the only
        // one, set to take bills. Its id, "bills", is also what the printers' cases look for in
        // names such as "printer-bills/edit".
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
        // A prefix can gather several actions, so it has to be chosen with care: "order_" counts
        // whatever follows the underscore but not "ordering_resumed", which parts from it at the
        // sixth letter.
        const auto day = runTask(core().activity.day(QDateTime::currentDateTime()));
        return int(std::ranges::count_if(day, [&](const ActivityEntry& e) { return e.action.startsWith(QLatin1String(action)); }));
    }

    // The visible item named `name`, or the button showing it: `in` or one under it; `a/b` is b inside a.
    static QQuickItem* control(QQuickItem* in, const QString& path)
    {
        // Each name narrows the search to the item just found: for "printer-bills/edit" the
        // printer's row comes first, then the first "edit" inside it, so another row's button of
        // the same name is not taken.
        for (const QString& name : path.split(u'/')) {
            const auto named = [&](QQuickItem* item) {
                return item->objectName() == name
                       || (item->inherits("QQuickAbstractButton") && item->property("text").toString() == name);
            };
            // The starting item counts as a match itself, so a search is made only when it does
            // not carry the name.
            if (!named(in))
                in = find(in, named);
            // Callers poll with this, so a missing name is an ordinary answer; going on would
            // search below a null item.
            if (!in)
                return nullptr;
        }
        return in;
    }
    // Depth first, in child order, so the first match wins when several rows hold the same button.
    // A hidden item is skipped with everything under it, which keeps the contents of a hidden tab
    // from being found.
    static QQuickItem* find(QQuickItem* in, const std::function<bool(QQuickItem*)>& match)
    {
        for (QQuickItem* child : in->childItems()) {
            if (!child->isVisible())
                continue;
            // Polishing is where Qt Quick lays out its views and makes their rows; done before the
            // children are read, it lets rows still pending be found in this same pass.
            child->ensurePolished();
            if (match(child))
                return child;
            if (QQuickItem* found = find(child, match))
                return found;
        }
        return nullptr;
    }

    // Presses a control as staff do, to open what the double click is aimed at (a drop-down's list).
    static void press(QQuickItem* screen, const QString& name)
    {
        QQuickItem* item = nullptr;
        // Looked up afresh on every poll, since the control may not exist yet. A width above zero
        // means it has been laid out and its middle is a real place to click.
        ASSERT_TRUE(runUntil([&] { return (item = control(screen, name)) && item->isEnabled() && item->width() > 0; }, kPatience));
        ASSERT_TRUE(test::drawn(*screen->window()));
        QTest::mouseClick(screen->window(), Qt::LeftButton, {}, item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    }
    static std::function<void(QQuickItem*)> pressing(const char* name)
    {
        // The lambda keeps the pointer, not a copy of the text, so `name` has to outlive it; the
        // callers pass string literals.
        return [name](QQuickItem* screen) { press(screen, QString::fromUtf8(name)); };
    }

    // Counts of what a press did.
    std::function<int(const test::DialogWindow&)> entriesOf(const char* action)
    {
        // Keeps `action` as a bare pointer too, so it takes a literal or something that lives as
        // long as the case.
        return [this, action](const test::DialogWindow&) { return entries(action); };
    }
    static int dialogs(const test::DialogWindow& ui) { return int(ui.openDialogs().size()); }
    std::function<int(const test::DialogWindow&)> tickets()
    {
        // Counts all that the test printer has received since the test began, earlier cases
        // included.
        return [this](const test::DialogWindow&) { return int(printer.tickets.size()); };
    }

    // Opens each case's screen, rests the pointer on its control and double-clicks it.
    void doubleClickEach(const std::vector<Pressed>& cases)
    {
        // Held for the whole list: the second click is sent only after the first has acted, which
        // may take seconds, and it must still fall within the double-click interval.
        const test::SlowDoubleClick slow(kDoubleClick);
        for (const Pressed& pressed : cases) {
            // An ASSERT that fails in doubleClick() leaves only that call, so the remaining cases
            // still run, each under its own label.
            SCOPED_TRACE(pressed.action);
            doubleClick(pressed);
        }
    }

    // Counts, clicks, waits for the count to rise, clicks the same point again, lets things settle
    // and expects a rise of exactly one. Waiting for the first action matters: a second click sent
    // earlier could be swallowed while the control was still busy and would prove nothing about
    // the moment after.
    void doubleClick(const Pressed& pressed)
    {
        if (pressed.prepare)
            pressed.prepare();
        test::DialogWindow ui;
        // For "import Ostrel.Orders\nPauseOrderingSwitch {}" the left part is the import and the
        // rest, past the break, is the item.
        const qsizetype split = pressed.screen.indexOf('\n');
        QQuickItem* screen = ui.show(pressed.screen.left(split), pressed.screen.mid(split + 1), pressed.properties);
        ASSERT_TRUE(screen);
        if (pressed.reach)
            pressed.reach(screen);
        // The first click may delete the very control it hit, a removed song's row for instance;
        // the pointer then turns null and the later wait can see that.
        QPointer<QQuickItem> item;
        ASSERT_TRUE(runUntil(
            [&] {
                // Once every dialog has come to rest where it opens.
                const QObjectList shown = ui.window->contentItem()->children();
                // A dialog is recognised by its `reply` property. Visible but not yet opened means
                // its opening transition is still running, and a point taken now would miss the
                // button once it had moved.
                if (std::ranges::any_of(shown, [](QObject* c) {
                        return c->property("reply").value<DialogResult*>() && c->property("visible").toBool()
                               && !c->property("opened").toBool();
                    }))
                    return false;
                // In the dialog on top when one is open, else on the screen or a pop-up over it.
                const std::vector<QObject*> dialogs = ui.openDialogs();
                // Searching only the top dialog keeps a name such as "save" from matching a
                // control on the page behind it.
                item = control(dialogs.empty() ? ui.window->contentItem()
                                               : dialogs.back()->property("contentItem").value<QQuickItem*>(),
                               pressed.control);
                return item && item->isEnabled() && item->width() > 0;
            },
            kPatience));
        ASSERT_TRUE(test::drawn(*ui.window));
        // Worked out once and used for both clicks. If the layout shifts after the first, the
        // second lands on whatever has come under the pointer, as it would for staff.
        const QPoint at = item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
        // Staff rest on what they press: a row in a list takes a press once it has stood still.
        QTest::mouseMove(ui.window.get(), at);
        // The margin of 200 ms puts the press clearly past the stillness threshold instead of
        // right on it.
        QTest::qWait(int(StillPress::kStill.count()) + 200);
        // Read after `prepare` and `reach`, so the data they wrote and the dialogs they opened are
        // not taken for the press's own work.
        const int before = pressed.acted(ui);

        QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
        // On failure the snack bar's text is printed, since a refused action may have given its
        // reason there.
        ASSERT_TRUE(runUntil([&] { return pressed.acted(ui) > before; }, kPatience)) << SnackBars::instance().text().toStdString();
        QTest::mouseClick(ui.window.get(), Qt::LeftButton, {}, at);
        // A second run, had it started, has ended by the time the control is free again (or
        // waits on the question the first asked).
        QTest::qWait(300);
        // Any of four states ends the wait: the control is gone, hidden or enabled again, or a
        // dialog is open. Requiring it to be enabled would hang where the action removes its own
        // button or leaves it blocked behind a question.
        ASSERT_TRUE(runUntil([&] { return !item || !item->isVisible() || item->isEnabled() || !ui.openDialogs().empty(); },
                             kPatience));
        test::processEvents();
        // Two means the second click acted as well. Where open dialogs are counted, zero is a
        // failure too: the second click closed the dialog the first had opened.
        EXPECT_EQ(pressed.acted(ui) - before, 1);

        // Dialogs are closed without an answer, so a case that counts dialogs stops at the
        // question: the printer whose removal was asked about is still there for the test print
        // that follows.
        for (QObject* dialog : ui.openDialogs())
            QMetaObject::invokeMethod(dialog, "close");
        ASSERT_TRUE(runUntil([&] { return ui.openDialogs().empty(); }, kPatience));
        // The snack bars belong to the process, not to this window, so what is left would show up
        // in the next case. One dismissal may bring up another message, hence the loop.
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    // Lives as long as the fixture, so its tickets add up across the cases of a test.
    test::TestPrinter printer;
    // The id of the dish that the orders placed by the suites are for.
    std::int64_t soup = 0;
    // Table ids in the order the floor lists them; the cases refer to them by position.
    std::vector<std::int64_t> tables;
};


// One suite per group of screens keeps each run short.
class DoubleClickOrdersAndTables : public DoubleClicks {
protected:
    void pauseOrdering(bool paused)
    {
        // A copy of the current settings with one flag changed, so saving leaves the rest as it
        // was.
        RestaurantSettings settings = *host.restaurant().current();
        settings.orderingPaused = paused;
        runTask(core().settings.saveRestaurant(settings));
        // The switch is found by its label, which differs with the state, so the host's own view
        // must have caught up before the screen is shown.
        ASSERT_TRUE(runUntil([&] { return host.restaurant().current()->orderingPaused == paused; }));
    }
    void seatWithOrder(std::size_t table, const char* order)
    {
        runTask(core().floor.openVisit(tables.at(table), 2));
        // A null `order` leaves the table seated with nothing ordered, which is what the case of
        // closing a table with nothing to pay needs.
        if (order)
            placeOrder(core(), tables.at(table), soup, order);
    }
};
class DoubleClickSystem : public DoubleClicks {};
class DoubleClickSettings : public DoubleClicks {};
class DoubleClickPrinters : public DoubleClicks {};

TEST_F(DoubleClickOrdersAndTables, EachActionActsOnce)
{
    // The three table cases take tables 0, 1 and 2, so none opens a visit on a table already
    // seated. Pausing is counted by the dialog it opens, resuming by its entry, because only the
    // first asks before acting.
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
    // Both ways of making a copy write "backup_made", and the difference keeps them apart.
    // Restoring and clearing are counted at their question, so neither is carried out here.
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
    // The owner's row is found by object name, built from the id, so the case does not depend on
    // how the person is shown.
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
             // The id "a" becomes part of the card's name, "promotion-a". The prefix "promotion_o"
             // counts the switch whichever way it goes only while both entries begin so;
             // "promotion_saved", written by an editor, does not match it.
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
        // Gives the network a name before the sign is printed, so that case does not lean on what
        // the save before it stored.
        runTask(changeWifi(core().database, core().activity, [](GuestWifi& w) { w.name = QStringLiteral("Steppe Guests"); },
                           host.staffId()));
    };
    // The table cards sit below the Wi-Fi sign and the address: a window tall enough to show them.
    const auto tall = [](QQuickItem* screen) { screen->window()->resize(1300, 1400); };
    // Ends with the slash, so adding "printCard" gives a path to the button inside the first
    // table's card; other cards hold a button of that name too.
    const QString table = QStringLiteral("table-%1/").arg(tables.at(0));
    // Order matters for the printer's cases: editing and removing end at a dialog closed
    // unanswered, and the test print then still has its printer.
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
        // Must come first: it starts the host and fills `tables`, which the lines below use.
        DoubleClicks::SetUp();
        RestaurantSettings settings = runTask(core().settings.restaurant());
        settings.songRequestsEnabled = true;
        runTask(core().settings.saveRestaurant(settings));
        runTask(core().social.setSession(tables.at(0), std::nullopt));
    }
    // Two songs wait, so a second press that went on to the next row would change it too.
    void twoSongs()
    {
        // The counter is never reset, so each request comes from a phone of its own across cases
        // as well: phone1 and phone2 for the first call, phone3 and phone4 for the next.
        for (const char* title : {"Steppe Wind", "Blue Sky"})
            runTask(core().songs.request(tables.at(0), QStringLiteral("phone%1").arg(++phones), QString::fromUtf8(title), {}));
        // At least two, not exactly two: the first case takes one song out of the queue and leaves
        // the other, so after the next call three are waiting.
        ASSERT_TRUE(runUntil([this] { return withStatus(SongRequest::kQueued) >= 2; }));
    }
    // Reads the host's live list, not the database; before that list has loaded it counts as zero.
    int withStatus(const char* status)
    {
        const auto& songs = host.songs().current();
        return songs ? int(std::ranges::count(*songs, QString::fromLatin1(status), &SongRequest::status)) : 0;
    }
    // Each song staff moved out of the queue.
    std::function<int(const test::DialogWindow&)> taken()
    {
        // Turns a shrinking queue into a rising count: two queued give 998, one gives 999. The
        // 1000 is a mere offset and cancels out in the difference.
        return [this](const test::DialogWindow&) { return 1000 - withStatus(SongRequest::kQueued); };
    }
    int phones = 0;
};

TEST_F(DoubleClickSongs, EachActionActsOnce)
{
    const QByteArray music = "import Ostrel.Social\nMusicTab { width: 1280; height: 800; model: SocialPageModel {} }";
    // Three cases in a row add two songs each, so there is another row for a stray second press to
    // hit. Marking as played is counted by songs played, the other two by songs that left the
    // queue.
    doubleClickEach({
        {"play a song now", music, {}, [this] { twoSongs(); }, {}, QStringLiteral("playNow"), taken()},
        {"mark a song played", music, {}, [this] { twoSongs(); }, {}, QStringLiteral("markPlayed"),
         [this](const test::DialogWindow&) { return withStatus(SongRequest::kPlayed); }},
        {"remove a song", music, {}, [this] { twoSongs(); }, {}, QStringLiteral("removeSong"), taken()},
    });
}

TEST_F(DoubleClickSongs, TheRestOfMusicActsOnce)
{
    const QByteArray music = "import Ostrel.Social\nMusicTab { width: 1280; height: 800; model: SocialPageModel {} }";
    const auto playing = [this] {
        twoSongs();
        // twoSongs() has just waited for two queued songs in this list, so it is loaded and the
        // search below finds one.
        const auto& songs = *host.songs().current();
        const auto first = std::ranges::find(songs, QString::fromLatin1(SongRequest::kQueued), &SongRequest::status);
        runTask(core().songs.setStatus(first->id, QString::fromLatin1(SongRequest::kPlaying)));
        ASSERT_TRUE(runUntil([this] { return withStatus(SongRequest::kPlaying) == 1; }));
    };
    // The house music switch's turns, as the section shows them.
    int turns = 0;
    // Counts flips as they happen. Comparing the switch before and after would not do: a second
    // press turns it back, and the state would look untouched while this gives 2.
    const auto watchTurns = [&turns](QQuickItem* screen) {
        QObject* section = control(screen, QStringLiteral("musicPanel"));
        auto* music = section ? section->property("music").value<MusicSectionModel*>() : nullptr;
        ASSERT_TRUE(music);
        // The signal may come for other changes, so `was` holds the last known value and only a
        // real flip counts. The connection ends with the model, and `turns` outlives the run
        // because it belongs to the test.
        QObject::connect(music, &MusicSectionModel::changed, music, [music, &turns, was = music->houseMusic()]() mutable {
            if (music->houseMusic() != was) {
                was = !was;
                ++turns;
            }
        });
    };
    doubleClickEach({
        {"skip the song playing", music, {}, playing, {}, QStringLiteral("skip"), entriesOf("song_skipped")},
        {"clear the list", music, {}, [this] { twoSongs(); }, {}, QStringLiteral("clearSongs"), entriesOf("songs_cleared")},
        {"a new music link", music, {}, {}, {}, QStringLiteral("newLink"), dialogs},
        {"house music", music, {}, {}, watchTurns, QStringLiteral("houseMusic"), [&turns](const test::DialogWindow&) { return turns; }},
    });
}

class DoubleClickSocial : public DoubleClicks {
protected:
    void SetUp() override
    {
        DoubleClicks::SetUp();
        // Two tables take part because twoReported() sends from the first and reports from the
        // second.
        for (std::size_t table : {0U, 1U})
            runTask(core().social.setSession(tables.at(table), std::nullopt));
        const auto en = [](const char* text) { return LText::single(QStringLiteral("en"), QString::fromUtf8(text)); };
        // Three questions, as many as the game in the tests below is started with.
        runTask(core().trivia.saveQuestions({{en("Two plus two?"), {en("Four"), en("Five")}, 0},
                                             {en("Sky colour?"), {en("Blue"), en("Green")}, 0},
                                             {en("Grass colour?"), {en("Green"), en("Red")}, 0}}));
    }
    // Two messages to every table, both reported.
    void twoReported()
    {
        for (const char* text : {"LOUD", "LOUDER"}) {
            const ChatMessage message = runTask(core().social.send(tables.at(0), std::nullopt, QString::fromUtf8(text), QString()));
            runTask(core().social.report(tables.at(1), message.id));
        }
    }
    // Each step of the game: a question asked, its answer shown.
    int gameSteps()
    {
        const std::optional<TriviaStatus> game = runTask(core().trivia.status());
        // Two steps per question, plus one while its answer shows. From question 1 revealed (2 × 1
        // + 1 = 3), moving on gives question 2 asked (4), a rise of 1; a second press that also
        // revealed it would give 5. No game counts as 0.
        return game ? 2 * game->no + (game->phase == TriviaPhase::reveal ? 1 : 0) : 0;
    }
};

TEST_F(DoubleClickSocial, EachActionActsOnce)
{
    const QByteArray messages = "import Ostrel.Social\nMessagesTab { width: 1280; height: 800; model: SocialPageModel {} }";
    const QByteArray trivia = "import Ostrel.Social\nTriviaTab { width: 1280; height: 800 }";
    const auto gameAtAnAnswer = [this] {
        // Revealed at once, without waiting for the question to run its time, because the case
        // starts from a shown answer.
        runTask(core().trivia.start(3, {}, 60));
        core().trivia.reveal();
    };
    // The questions are reached while no game runs.
    const auto noGame = [this] { runTask(core().trivia.stop()); };
    // Removing a message has no data step of its own: it uses the messages that the case before it
    // sent, so the two must keep this order. Deleting a question comes last, after the cases that
    // need the questions.
    doubleClickEach({
        {"keep a reported message", messages, {}, [this] { twoReported(); }, {}, QStringLiteral("reportedPanel/keep"),
         [this](const test::DialogWindow&) { return -int(runTask(core().social.reportedMessages()).size()); }},
        {"remove a message", messages, {}, {}, {}, QStringLiteral("everyonePanel/delete"),
         [this](const test::DialogWindow&) { return -int(runTask(core().social.publicMessages()).size()); }},
        {"start a game", trivia, {}, {}, pressing("startTrivia"), QStringLiteral("startGame"), entriesOf("trivia_started")},
        {"the next question", trivia, {}, gameAtAnAnswer, {}, QStringLiteral("nextQuestion"),
         [this](const test::DialogWindow&) { return gameSteps(); }},
        {"add a question", trivia, {}, noGame, pressing("triviaQuestions"), QStringLiteral("addQuestion"), dialogs},
        {"edit a question", trivia, {}, noGame, pressing("triviaQuestions"), QStringLiteral("question-0"), dialogs},
        {"delete a question", trivia, {}, noGame, pressing("triviaQuestions"), QStringLiteral("question-0/deleteQuestion"),
         [this](const test::DialogWindow&) { return -int(runTask(core().trivia.questions()).size()); }},
    });
}

class DoubleClickMenu : public DoubleClicks {
protected:
    void SetUp() override
    {
        DoubleClicks::SetUp();
        const std::int64_t owner = test::ownerId(core());
        const LText name({{QStringLiteral("mn"), QStringLiteral("Шөл")}, {QStringLiteral("en"), QStringLiteral("Soups")}});
        category = runTask(core().menu.saveCategory(name, {}, owner));
        dish = runTask(core().menu.saveItem({.categoryId = category, .name = name, .price = 900}, {}, owner));
        group = runTask(core().menu.saveModifierGroup(
            {.name = name, .minSelect = 0, .maxSelect = 1, .options = {{.name = name}}}, {}, owner));
        runTask(core().promotions.save({.id = QStringLiteral("a"), .name = name, .percentOff = 10}, owner));
        // The editors open from the host's live menu, so the test waits until the new dish has
        // reached it, not just the database.
        ASSERT_TRUE(runUntil([this] { return host.menu().current() && host.menu().current()->item(dish); }));
    }
    // Opens an editor as the menu's tabs do: `edit` on the page's model, with the screen as where it opens.
    static std::function<void(QQuickItem*)> editing(const char* edit, qint64 id)
    {
        return [edit, id](QQuickItem* screen) {
            // Called by name at run time, so the argument types must match the model's method
            // exactly; a mismatch calls nothing and shows only when the later wait for the "save"
            // button runs out.
            QMetaObject::invokeMethod(screen->property("model").value<QObject*>(), edit, Q_ARG(QQuickItem*, screen), Q_ARG(qint64, id));
        };
    }
    std::int64_t category = 0;
    std::int64_t dish = 0;
    std::int64_t group = 0;
};

TEST_F(DoubleClickMenu, EachEditorSavesOnce)
{
    const QByteArray menu = "import Ostrel.Menu\nMenuEditorScreen { width: 1280; height: 800 }";
    const auto promotions = [](QQuickItem* screen) {
        control(screen, QStringLiteral("menuTabs"))->setProperty("currentIndex", 3);
        QQuickItem* card = nullptr;
        // The card is made only after the tab has changed, so it is waited for before it is used.
        ASSERT_TRUE(runUntil([&] { return (card = control(screen, QStringLiteral("promotion-a"))) != nullptr; }, kPatience));
        // Emits the card's signal directly; the pointer is kept for the save button, the control
        // under test.
        QMetaObject::invokeMethod(card, "clicked");
    };
    // No field is edited before saving, so these cases rely on a save writing its entry even when
    // nothing changed; otherwise the wait for the first click to act would run out.
    doubleClickEach({
        {"save a category", menu, {}, {}, [this](QQuickItem* screen) {
             // This id travels as a QVariant, not as a qint64, which is why the category cannot go
             // through editing().
             QMetaObject::invokeMethod(screen->property("model").value<QObject*>(), "editCategory", Q_ARG(QQuickItem*, screen),
                                       Q_ARG(QVariant, QVariant::fromValue(category)));
         }, QStringLiteral("save"),
         entriesOf("category_changed")},
        {"save a dish", menu, {}, {}, editing("editDish", dish), QStringLiteral("save"), entriesOf("item_changed")},
        {"save an option group", menu, {}, {}, editing("editGroup", group), QStringLiteral("save"),
         entriesOf("options_saved")},
        {"save a promotion", menu, {}, {}, promotions, QStringLiteral("save"), entriesOf("promotion_saved")},
    });
}

// The settings forms, the printers' choices and the cards of every table.
class DoubleClickForms : public DoubleClicks {
protected:
    // Each save of the restaurant's settings moves the menu's version on.
    std::function<int(const test::DialogWindow&)> saves()
    {
        return [this](const test::DialogWindow&) { return int(runTask(core().settings.menuVersion())); };
    }
};

TEST_F(DoubleClickForms, EachActionActsOnce)
{
    const QByteArray printers = "import Ostrel.Printers\nPrintersSection { width: 1000 }";
    const QByteArray qr = "import Ostrel.Printers\nQrSection { width: 1000 }";
    // For the two drop-downs, `reach` opens the list and the double click is aimed at a row in it,
    // found by its text. Printing all cards is counted by its single entry, since tickets would
    // depend on how many tables there are.
    doubleClickEach({
        {"save the restaurant", "import Ostrel.Settings\nRestaurantSection { width: 1000 }", {}, {}, {},
         QStringLiteral("saveRestaurant"), saves()},
        {"save the guest phones", "import Ostrel.Settings\nGuestPhonesSection { width: 1000 }", {}, {}, {},
         QStringLiteral("saveGuestPhones"), saves()},
        {"when kitchen tickets print", printers, {}, {}, pressing("trigger"), QStringLiteral("As soon as the order arrives"),
         entriesOf("printers_saved")},
        {"the tickets' language", printers, {}, {}, pressing("languageBox"), QStringLiteral("Монгол"),
         entriesOf("printers_saved")},
        {"print every table's card", qr, {}, {}, {}, QStringLiteral("printAll"), entriesOf("cards_printed")},
    });
}

class DoubleClickBills : public DoubleClicks {
protected:
    void SetUp() override
    {
        DoubleClicks::SetUp();
        // Table 0 keeps an unpaid order for recording a payment; table 1 gets one too and is then
        // paid in part or whole below, so there is a payment to cancel.
        for (std::size_t table : {0U, 1U}) {
            visits.push_back(runTask(core().floor.openVisit(tables.at(table), 2)).id);
            placeOrder(core(), tables.at(table), soup, table == 0 ? "to pay" : "paid");
        }
        runTask(core().floor.addPayments(visits.at(1), {{.amount = 300, .method = QStringLiteral("cash")}}, std::nullopt,
                                         host.staffId()));
    }
    // Visit ids at the same positions as their tables, 0 and 1.
    std::vector<std::int64_t> visits;
};

TEST_F(DoubleClickBills, EachActionActsOnce)
{
    const QByteArray detail = "import Ostrel.Table\nTableDetail { width: 1024; height: 700 }";
    // "payment" is a prefix that may also match the entry from SetUp, which does no harm because
    // that one is already in the count taken before the click. Cancelling is counted by its
    // question, so the payment stays.
    doubleClickEach({
        {"record a payment", detail, {{"tableId", QVariant::fromValue(tables.at(0))}}, {}, pressing("recordPayment"),
         QStringLiteral("save"), entriesOf("payment")},
        {"cancel a payment", detail, {{"tableId", QVariant::fromValue(tables.at(1))}}, {}, {}, QStringLiteral("Cancel payment"),
         dialogs},
    });
}

} // namespace
} // namespace ostrel
