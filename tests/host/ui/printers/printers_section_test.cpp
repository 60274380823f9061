// The printers section over a real host and a printer on a loopback port.
#include "host/printing/kitchen_tickets.h"
#include "host/printing/ticket_renderer.h"
#include "host/services/menu/sample_menu.h"
#include "host/ui/printers/printer_draft.h"
#include "host/ui/printers/printers_section_model.h"
#include "host/printing/printer_changes.h"
#include "host/printing/printing_support.h"
#include "host/printing/test_printer.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/still_press.h"
#include "printers_screen.h"
#include "slow_double_click.h"

#include <QTest>

namespace ostrel {
namespace {

using test::runTask;

// Drives the printers section through its model and dialogs, and checks what reaches the stored
// print settings and a printer on a loopback port. The fixture places the section in the base
// class's window, already signed in, and takes the model from the section itself. Work runs
// asynchronously, so a test acts, then waits on the model's list, the host's settings, the open
// dialogs or the received tickets before it reads them. The host is shared by the whole process,
// so settings saved by one test can still be there when the next one starts.
class PrintersSectionTest : public test::PrintersScreen {
protected:
    // Must stay declared before the model: members initialise in this order, and the model is read
    // from the section.
    QQuickItem* section = make("PrintersSection { width: 1000 }");
    PrintersSectionModel* model = section->property("model").value<PrintersSectionModel*>();
};

// Follows one printer from an empty list to a printed order. The same TestPrinter receives both
// pages, so the index in its ticket list tells them apart: 0 is the test page, 1 the kitchen
// ticket.
TEST_F(PrintersSectionTest, APrinterAddedInTheDialogPrintsItsTestAndThenAPhoneOrdersTicket)
{
    runTask(core.menu.addSampleDishes(bundledSamplePhotos(core.images)));
    const std::int64_t table = runTask(core.floor.addTable(QStringLiteral("7"), FloorService::kDefaultSeats, true, host.staffId()));
    // An unloaded model could also show an empty list, so the check below counts only after
    // loading.
    ASSERT_TRUE(waitFor([&] { return model->loaded(); }));
    EXPECT_TRUE(model->printers().isEmpty());

    test::TestPrinter printer;
    // An empty id opens the dialog for a new printer, so the draft starts from the defaults
    // checked below.
    model->edit(section, {});
    ASSERT_TRUE(waitFor([&] { return window.openDialogs().size() == 1; }));
    auto* draft = window.openDialogs().back()->property("draft").value<PrinterDraft*>();
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->name(), "Kitchen");
    EXPECT_EQ(draft->address(), "");
    EXPECT_EQ(draft->port(), "9100");
    EXPECT_EQ(draft->paper(), 80);
    EXPECT_TRUE(draft->kitchen() && draft->allCategories() && !draft->bills());
    QObject* save = window.control("save");
    EXPECT_FALSE(save->property("enabled").toBool()) << "no address yet";
    draft->setAddress(QStringLiteral("127.0.0.1"));
    // The address is already valid, so only the port can disable the buttons. Ports run from 1 to
    // 65535: 0 and 65536 are the nearest values outside, and the empty text is no number at all.
    for (const char* port : {"0", "65536", ""}) {
        draft->setPort(QString::fromLatin1(port));
        EXPECT_FALSE(save->property("enabled").toBool()) << port;
        EXPECT_FALSE(window.control("dialogTestPrint")->property("enabled").toBool()) << port;
    }
    // A valid port completes the draft and enables both buttons, which click() insists on.
    draft->setPort(QString::number(printer.server.serverPort()));

    click(window.control("dialogTestPrint"));
    ASSERT_TRUE(waitFor([&] { return printer.tickets.size() == 1; }));
    EXPECT_EQ(test::decodeEscPos(printer.tickets[0]).width, PrinterConfig::kWideDots);
    EXPECT_TRUE(snack(QStringLiteral("Sent to the printer")));
    // The page was printed from the unsaved draft, so the stored list must still be empty here.
    EXPECT_TRUE(host.printSettings().current()->printers.empty()) << "a test print stores nothing";

    click(save);
    ASSERT_TRUE(waitFor([&] { return model->printers().size() == 1; }));
    const QString line = model->printers()[0].toMap().value("line").toString();
    EXPECT_EQ(line, QStringLiteral("127.0.0.1:%1 · 80 mm · all kitchen tickets").arg(printer.server.serverPort()));

    // Index 1 is the onArrival choice. The order below has to find it stored, hence the wait on
    // the host's settings and not on the section.
    model->setTrigger(section, 1);
    ASSERT_TRUE(waitFor([&] { return host.printSettings().current()->trigger == KitchenPrintTrigger::onArrival; }));
    const auto& dishes = host.menu().current()->items;
    // A dish without modifier groups can be ordered with just its id and a quantity.
    const auto plain = std::ranges::find_if(dishes, [](const MenuItem& d) { return d.modifierGroupIds.empty(); });
    ASSERT_NE(plain, dishes.end());
    const MenuItem dish = *plain;
    const Order order = runTask(core.floor.submitOrder(table, {.id = QStringLiteral("phone-1"), .lines = {{.itemId = dish.id, .qty = 2}}},
                                                       {.source = OrderSource::table}));
    ASSERT_TRUE(waitFor([&] { return printer.tickets.size() == 2; }));
    const PrintSettings settings = *host.printSettings().current();
    // The expected ticket is drawn from the same order, in the saved language and under the
    // printer's name, then compared as a whole picture with what the printer decoded.
    const Ticket drawn = kitchenTicket(order, order.lines, settings.language, QStringLiteral("Kitchen"), false);
    EXPECT_EQ(test::decodeEscPos(printer.tickets[1]), TicketRenderer().render(drawn, PrinterConfig::kWideDots));

    // The printer is switched off: its test print says so.
    printer.server.close();
    // snack() compares the text on show at that moment, so earlier messages are cleared before the
    // one expected from the failed print.
    clearSnacks();
    model->testPrint(section, settings.printers[0].id);
    EXPECT_TRUE(snack(QStringLiteral("The printer did not answer. Check that it is switched on and on the same network.")));
}

// Checks that saves made in different ways, from the dialog and from the language choice, leave
// category ids alone even when the menu no longer has them.
TEST_F(PrintersSectionTest, EditingKeepsThePlaceAndEveryPrintersCategoriesThatLeftTheMenu)
{
    runTask(core.menu.addSampleDishes(bundledSamplePhotos(core.images)));
    ASSERT_TRUE(waitFor([&] { return model->loaded(); }));
    const std::int64_t category = host.menu().current()->categories.front().id;
    // One id from the menu and one that is not in it, so the edit below has to carry both through
    // the dialog.
    const PrinterConfig a{.id = "a", .name = "A", .address = "10.0.0.1", .categoryIds = {category, 99999}};
    const PrinterConfig b{.id = "b", .name = "B", .address = "10.0.0.2"};
    const PrinterConfig drinks{.id = "d", .name = "Drinks", .address = "10.0.0.3", .categoryIds = {99998}};
    // Replaces whatever list is stored, so the positions 0, 1 and 2 used below are a, b and d.
    runTask(core.printing.saveSettings({{a, b, drinks}, KitchenPrintTrigger::onAccept, QStringLiteral("en")}));
    ASSERT_TRUE(waitFor([&] { return model->printers().size() == 3; }));
    // The only category of this printer is gone, so its line must report no tickets and not fall
    // back to all of them.
    EXPECT_TRUE(model->printers()[2].toMap()["line"].toString().endsWith("no kitchen tickets (its categories left the menu)"));

    model->edit(section, QStringLiteral("a"));
    ASSERT_TRUE(waitFor([&] { return window.openDialogs().size() == 1; }));
    auto* draft = window.openDialogs().back()->property("draft").value<PrinterDraft*>();
    EXPECT_FALSE(draft->isNew());
    draft->setKitchen(false);
    draft->setBills(true);
    click(window.control("save"));
    // Looks at position 0 on purpose: if the edited printer moved to the end, this wait would not
    // find its change there.
    ASSERT_TRUE(waitFor([&] { return !host.printSettings().current()->printers[0].kitchenTickets; }));
    const auto stored = host.printSettings().current()->printers;
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].id, "a") << "an edited printer keeps its place";
    EXPECT_EQ(stored[0].categoryIds, (std::vector<std::int64_t>{category, 99999})) << "as the dialog returned it";
    EXPECT_EQ(stored[2].categoryIds, std::vector<std::int64_t>{99998}) << "another printer's save leaves it alone";

    model->setLanguage(section, QStringLiteral("de"));
    ASSERT_TRUE(waitFor([&] { return host.printSettings().current()->language == u"de"; }));
    EXPECT_EQ(host.printSettings().current()->printers[2].categoryIds, std::vector<std::int64_t>{99998})
        << "the ticket language's save leaves it alone";

    model->remove(section, QStringLiteral("b"));
    ASSERT_TRUE(waitFor([&] { return window.openDialogs().size() == 1; }));
    window.openDialogs().back()->property("reply").value<DialogResult*>()->reject();
    // The condition is never true, so this just runs the event loop for 200 ms. That gives an
    // unwanted removal time to happen, since there is no event to wait for when nothing should
    // change.
    test::runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(host.printSettings().current()->printers.size(), 3u) << "cancelled";
    model->remove(section, QStringLiteral("b"));
    ASSERT_TRUE(waitFor([&] { return window.openDialogs().size() == 1; }));
    window.openDialogs().back()->property("reply").value<DialogResult*>()->accept();
    ASSERT_TRUE(waitFor([&] { return host.printSettings().current()->printers.size() == 2; }));
}

// Whether the drop-down shows `text` whole: the item that draws it is as wide as the text.
bool showsWhole(QQuickItem* dropDown, const QString& text)
{
    // Goes through all descendants, skips hidden ones and other texts, and lets the first match
    // decide.
    for (auto* item : dropDown->findChildren<QQuickItem*>()) {
        if (!item->isVisible() || item->property("text").toString() != text)
            continue;
        // The text needs its own width plus both paddings: 120 with 10 on each side needs 140, and
        // an item from 139.5 wide passes, as half a pixel is allowed for rounding.
        const qreal needed = item->property("contentWidth").toReal() + item->property("leftPadding").toReal() +
                             item->property("rightPadding").toReal();
        // An elided text can measure narrow enough to fit, so truncation is asked separately. An
        // item without that property reads as not truncated.
        return !item->property("truncated").toBool() && needed <= item->width() + 0.5;
    }
    // Without this a drop-down that draws its text in some other way would fail with no hint of
    // the reason.
    ADD_FAILURE() << "no item shows " << text.toStdString();
    return false;
}

// Builds a narrow section for each language and steps both drop-downs through their choices,
// measuring the text each one displays.
TEST_F(PrintersSectionTest, DropDownsShowTheirChoiceWholeInRussianAndGerman)
{
    ASSERT_TRUE(waitFor([&] { return model->loaded(); }));
    // The staff language outlives this test, and others compare English texts, so it is put back
    // at the end.
    const QString saved = currentStaffLanguage();
    for (const char* language : {"ru", "de"}) {
        setCurrentStaffLanguage(QString::fromLatin1(language));
        // About the section's width in the settings page of the smallest window.
        QQuickItem* shown = make("PrintersSection { width: 640 }");
        auto* trigger = shown->findChild<QQuickItem*>(QStringLiteral("trigger"));
        auto* languages = shown->findChild<QQuickItem*>(QStringLiteral("languageBox"));
        ASSERT_TRUE(trigger && languages);
        for (int choice = 0; choice < 3; ++choice) {
            trigger->setProperty("currentIndex", choice);
            // Lays the items out now, without waiting for a frame, so that the widths measured
            // next belong to the current choice.
            for (auto* item : shown->findChildren<QQuickItem*>())
                item->ensurePolished();
            const QString text = trigger->property("displayText").toString();
            EXPECT_TRUE(showsWhole(trigger, text)) << language << ": " << text.toStdString();
        }
        for (const QString& code : StaffLanguages::all()) {
            // The code is a property of the item around the drop-down, so the choice is made there
            // and read back from the box.
            languages->parentItem()->setProperty("code", code);
            const QString text = languages->property("displayText").toString();
            EXPECT_TRUE(showsWhole(languages, text)) << language << ": " << text.toStdString();
        }
        // make() parents the section to the window's screen, where it would otherwise stay beside
        // the next language's one.
        delete shown;
    }
    setCurrentStaffLanguage(saved);
}

// Uses real mouse clicks on the window, as calling the model directly would pass by the button's
// own handling of presses.
TEST_F(PrintersSectionTest, ADoubleClickOnTestPrintPrintsOnePageEvenWhenThePrinterAnswersBetweenTheClicks)
{
    test::TestPrinter printer;
    // Starts from the current settings so that only the printers change.
    PrintSettings settings = *host.printSettings().current();
    settings.printers = {printer.config("kitchen")};
    runTask(savePrintSettings(core.database, core.printing, settings, host.staffId()));
    // The section may first show the printers an earlier test left; its button goes with them.
    const QString port = QString::number(printer.server.serverPort());
    // One printer on show is not enough, since an earlier test may have left exactly one; the port
    // in its line identifies the new one.
    ASSERT_TRUE(waitFor([&] {
        const QVariantList shown = model->printers();
        return shown.size() == 1 && shown.front().toMap().value(QStringLiteral("line")).toString().contains(port);
    }));
    // The new card laid out (the layouts polished now, not at the next frame), so a click lands
    // on its one test-print button and not where a card that went stood.
    const std::function<void(QQuickItem*, std::vector<QQuickItem*>&)> collect = [&](QQuickItem* in, std::vector<QQuickItem*>& found) {
        // Walks the visual tree through childItems() and takes only buttons that are visible and
        // already have a width.
        for (QQuickItem* child : in->childItems()) {
            if (child->objectName() == u"testPrint" && child->isVisible() && child->width() > 0)
                found.push_back(child);
            collect(child, found);
        }
    };
    QQuickItem* button = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem* item : section->findChildren<QQuickItem*>())
            item->ensurePolished();
        std::vector<QQuickItem*> found;
        collect(section, found);
        // While cards are being replaced there may be no button or two. Either resets the pointer
        // and keeps waiting, so a click cannot go to a card on its way out.
        button = found.size() == 1 ? found.front() : nullptr;
        return button != nullptr;
    }));
    // The button's centre in scene coordinates, which the window's mouse events use.
    const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();

    // Lives until the end of the test, so it covers both clicks.
    const test::SlowDoubleClick slow;
    // The printer's card takes a press once it has stood still.
    QTest::qWait(int(StillPress::kStill.count()) + 100);
    QTest::mouseClick(window.window.get(), Qt::LeftButton, {}, at);
    // The first page must have arrived before the second click, which is the case the test is
    // named for: the printer answers between the clicks.
    ASSERT_TRUE(waitFor([&] { return printer.tickets.size() == 1; }));
    QTest::mouseClick(window.window.get(), Qt::LeftButton, {}, at);
    // Waits until the button can be pressed again before counting, so the work of the first click
    // is over when the tickets must still number one.
    ASSERT_TRUE(waitFor([&] { return button->isEnabled(); }));
    EXPECT_EQ(printer.tickets.size(), 1u);
}

} // namespace
} // namespace ostrel
