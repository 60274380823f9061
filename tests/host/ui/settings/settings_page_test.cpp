// The Settings page's models over a real host on a real file: the tabs by role with the badge of
// an update found on a local site, the restaurant and guests' phones forms, tables, the kitchen
// link and staff.
#include "core/async/task.h"
#include "core/refused_action.h"
#include "dialog_window.h"
#include "host/services/guests/guest_service.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/settings/guest_phones_form.h"
#include "host/ui/settings/kitchen_link_model.h"
#include "host/ui/settings/restaurant_form.h"
#include "host/ui/settings/settings_page_model.h"
#include "host/ui/settings/staff_section_model.h"
#include "host/ui/settings/tables_section_model.h"
#include "host/ui/system/update_models.h"
#include "support/http_stub.h"
#include "support/refusal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>

namespace ostrel {
namespace {

using test::runTask;

// Runs the settings models against a real host with the owner signed in. Tests change data through
// a form or a core() service, wait with settle() until the models have caught up, and then compare
// with stored() or the activity entries. Dialogs are answered through their `reply` property or by
// calling their submit method.
class SettingsPage : public test::HostFixture {
protected:
    // The order matters: the core must be open before the restaurant is made, and the owner must
    // exist before signing in. The wait lets the restaurant and staff stores fill, so models built
    // by a test start from loaded data. Snack bars live in one shared instance, so those left by
    // earlier tests are cleared or snack() would report them.
    void SetUp() override
    {
        open();
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(core(), 0);
        ASSERT_TRUE(runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
        settle([&] { return host.restaurant().current() && host.staffList().current(); });
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    // The default for `where` is evaluated at the call, so runUntil receives the line of the
    // waiting test and not this one.
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }

    // Adds a member as the owner and signs them in instead.
    std::int64_t signInAs(const char* name, const char* pin, StaffRole role)
    {
        // The member is added before the lock, while host.staffId() still names somebody. Whoever
        // is signed in at that point must be allowed to change staff, since the service refuses
        // others.
        const std::int64_t id =
            runTask(core().staff.addStaff(QString::fromUtf8(name), QString::fromLatin1(pin), role, host.staffId()));
        host.session()->lock();
        EXPECT_TRUE(runTask(host.session()->login(QString::fromLatin1(pin))));
        return id;
    }

    // Reads through the service each time, so it shows what was saved and not what a form holds.
    // It throws when the stored text can't be read.
    RestaurantSettings stored() { return runTask(core().settings.restaurant()); }
    QStringList entries(const char* action)
    {
        // Gives the details of today's entries with this action. It hides the fixture's entries()
        // without arguments inside these tests.
        QStringList out;
        for (const ActivityEntry& e : runTask(core().activity.day(QDateTime::currentDateTime())))
            if (e.action == QLatin1String(action))
                out << e.details;
        return out;
    }
    QString snack()
    {
        // Pending events are handled first, so a message that was just queued counts as shown. The
        // result is an empty string when no snack bar is up.
        test::processEvents();
        return SnackBars::instance().shown() ? SnackBars::instance().text() : QString();
    }
    static QObject* topDialog(test::DialogWindow& ui)
    {
        // Waits only until some dialog is open. When one dialog replaces another this may return
        // the old one, so such tests wait with a condition of their own.
        EXPECT_TRUE(test::runUntil([&] { return !ui.openDialogs().empty(); }));
        return ui.openDialogs().empty() ? nullptr : ui.openDialogs().back();
    }
};

QStringList labels(const QVariantList& tabs)
{
    QStringList out;
    for (const QVariant& tab : tabs)
        out << tab.toMap().value("label").toString();
    return out;
}

// The sections of the tab with this label, as "Type" or "Type canManage=true|false".
QStringList sectionsOf(const QVariantList& tabs, const QString& label)
{
    QStringList out;
    for (const QVariant& tab : tabs) {
        if (tab.toMap().value("label").toString() != label)
            continue;
        for (const QVariant& section : tab.toMap().value("sections").toList()) {
            const QVariantMap entry = section.toMap();
            QString text = entry.value("type").toString();
            // The flag is added only when the section carries the key, so a section that isn't
            // given canManage can be told from one given false.
            if (entry.contains("canManage"))
                text += entry.value("canManage").toBool() ? QStringLiteral(" canManage=true") : QStringLiteral(" canManage=false");
            out << text;
        }
    }
    return out;
}

TEST_F(SettingsPage, AWaiterHasFourTabsLessStaffAndBackupsAndEveryControlOff)
{
    SettingsPageModel page(host, AvailableUpdate::instance(), nullptr);
    EXPECT_EQ(labels(page.tabs()), (QStringList{"Restaurant", "Guests' phones", "Tables & printers", "Staff", "This computer"}));
    EXPECT_EQ(sectionsOf(page.tabs(), "Tables & printers"),
              (QStringList{"Ostrel.Settings.TablesSection", "Ostrel.Printers.PrintersSection", "Ostrel.Settings.KitchenSection"}));
    EXPECT_EQ(sectionsOf(page.tabs(), "This computer"),
              (QStringList{"Ostrel.System.ThisDeviceSection", "Ostrel.System.UpdatesSection canManage=true",
                           "Ostrel.System.BackupsSection", "Ostrel.System.ProblemsSection"}));
    RestaurantForm restaurant(host, nullptr);
    GuestPhonesForm phones(host, nullptr);
    EXPECT_TRUE(restaurant.canManage());

    // signInAs locks and then signs in, which is two session changes, yet the page may announce
    // new tabs just once.
    QSignalSpy rebuilt(&page, &SettingsPageModel::changed);
    signInAs("Tuya", "1111", StaffRole::waiter);
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_EQ(labels(page.tabs()), (QStringList{"Restaurant", "Guests' phones", "Tables & printers", "This computer"}));
    EXPECT_EQ(sectionsOf(page.tabs(), "This computer"),
              (QStringList{"Ostrel.System.ThisDeviceSection", "Ostrel.System.UpdatesSection canManage=false",
                           "Ostrel.System.ProblemsSection"}));
    EXPECT_FALSE(restaurant.canManage());
    EXPECT_FALSE(phones.canManage());
    // With a waiter signed in the setters leave the form as it was, so the checks below still find
    // the values from the setup.
    restaurant.pickCurrency(QStringLiteral("USD"));
    restaurant.toggleLanguage(QStringLiteral("de"));
    phones.setPaused(true);
    phones.toggleRequest(QStringLiteral("water"));
    EXPECT_EQ(restaurant.currency(), QStringLiteral("MNT"));
    EXPECT_EQ(restaurant.chosenNames(), QStringLiteral("Монгол and English"));
    EXPECT_FALSE(phones.paused());
    // The service refuses the save itself; the page shows why.
    test::DialogWindow ui;
    // saveNow is called directly, as if the disabled controls had been bypassed. The refusal ends
    // up in a snack bar and doesn't escape as an exception.
    runTask(phones.saveNow(ui.screen));
    EXPECT_EQ(snack(), QStringLiteral("Only an owner or a manager can change the settings"));
}

TEST_F(SettingsPage, AnUpdateFoundByTheCheckPutsABadgeOnThisComputerForAManagerOnly)
{
    test::HttpStub site;
    AvailableUpdate updates{nullptr};
    updates.setService(std::make_shared<UpdateService>(
        QUrl(site.url(QStringLiteral("/version.json"))), UpdateService::kCurrentBuild,
        [](const QUrl& url) { return url.host() == QStringLiteral("127.0.0.1"); }, std::chrono::seconds(5)));
    // Replaces the stub's answer, so the next check() sees the given build number. The version
    // text stays the same throughout, which leaves the build number alone to decide whether there
    // is an update.
    const auto offer = [&](std::int64_t build) {
        site.set(QStringLiteral("/version.json"),
                 {200, QStringLiteral(R"({"version": "1.0.27", "build": %1, "url": "%2", "sha256": "%3", "size": 10})")
                           .arg(build)
                           .arg(site.url(QStringLiteral("/setup.exe")), QString(64, u'a'))
                           .toUtf8()});
    };
    SettingsPageModel page(host, updates, nullptr);
    signInAs("Bold", "2222", StaffRole::manager);
    QSignalSpy rebuilt(&page, &SettingsPageModel::changed);
    QSignalSpy counted(&page, &SettingsPageModel::countsChanged);

    // An offer equal to the running build is no update; one build higher is.
    offer(UpdateService::kCurrentBuild);
    EXPECT_FALSE(runTask(updates.check()));
    EXPECT_EQ(page.counts(), (QVariantList{0, 0, 0, 0, 0}));
    offer(UpdateService::kCurrentBuild + 1);
    ASSERT_TRUE(runTask(updates.check()));
    // The counts stand in tab order, one for each visible tab, and "This computer" is the fifth.
    EXPECT_EQ(page.counts(), (QVariantList{0, 0, 0, 0, 1}));
    // Only the badge changes: the tabs, and what is being edited in them, stay.
    EXPECT_EQ(counted.size(), 1);
    EXPECT_EQ(rebuilt.size(), 0);

    // The badge widens its tab by 28 in the tab bar's rule: 450 of text and 5 × (32 + 28) fit in 750.
    const QVariantList widths{80, 100, 120, 40, 110};
    // `scrollable` is true while the tabs fit at their natural widths. Without a badge they need
    // 450 + 300 = 750, so 750 is just enough. The badge makes that 778, so 750 is too narrow and
    // 778 fits again: the limit itself counts as fitting.
    EXPECT_TRUE(page.tabBarLayout(widths, QVariantList{0, 0, 0, 0, 0}, 750).value("scrollable").toBool());
    EXPECT_FALSE(page.tabBarLayout(widths, page.counts(), 750).value("scrollable").toBool());
    EXPECT_TRUE(page.tabBarLayout(widths, page.counts(), 778).value("scrollable").toBool());

    signInAs("Tuya", "1111", StaffRole::waiter);
    // A waiter has no Staff tab, so there are four counts, and the waiting update isn't shown on
    // the last one.
    EXPECT_EQ(page.counts(), (QVariantList{0, 0, 0, 0}));
    // The update is withdrawn while the waiter is signed in. When the manager returns the badge
    // must be gone, so the counts follow the latest check and not what this manager saw before.
    offer(UpdateService::kCurrentBuild);
    EXPECT_FALSE(runTask(updates.check()));
    host.session()->lock();
    ASSERT_TRUE(runTask(host.session()->login(QStringLiteral("2222"))));
    EXPECT_EQ(page.counts(), (QVariantList{0, 0, 0, 0, 0}));
}

TEST_F(SettingsPage, RestaurantSavesTrimmedInTableOrderAndAsksBeforeTheDecimalsChange)
{
    RestaurantForm form(host, nullptr);
    EXPECT_EQ(form.priceExample(), QStringLiteral("Prices look like 123,450₮"));
    form.setSymbol(QStringLiteral(" Tg "));
    form.setSymbolFirst(true);
    EXPECT_EQ(form.priceExample(), QStringLiteral("Prices look like Tg 123,450"));
    // Choosing a currency replaces a typed symbol.
    form.pickCurrency(QStringLiteral("EUR"));
    EXPECT_EQ(form.symbol(), QStringLiteral("€"));
    form.pickCurrency(QStringLiteral("MNT"));
    EXPECT_EQ(form.priceExample(), QStringLiteral("Prices look like 123,450₮"));

    // The last language stays; unticking the start language starts in the first left.
    form.toggleLanguage(QStringLiteral("de"));
    // The setup offers mn and en. Adding de and then removing mn and en leaves de alone, so the
    // fourth toggle is ignored and "Deutsch" remains.
    form.toggleLanguage(QStringLiteral("mn"));
    form.toggleLanguage(QStringLiteral("en"));
    form.toggleLanguage(QStringLiteral("de"));
    EXPECT_EQ(form.chosenNames(), QStringLiteral("Deutsch"));
    form.toggleLanguage(QStringLiteral("ko"));
    form.setName(QStringLiteral("  Blue Sky  "));
    form.setBillFooter(QStringLiteral("\n Peace Avenue 12 \n"));

    test::DialogWindow ui;
    const RestaurantSettings before = stored();
    // spawn starts the save without waiting for it, because saveAsked may stop at a dialog that
    // the test has to answer. No dialog comes up here, as the currency is back to the stored MNT.
    spawn(form.saveAsked(ui.screen));
    settle([&] { return snack() == u"Saved. Guests see the change now."; });
    RestaurantSettings after = stored();
    EXPECT_EQ(after.name, QStringLiteral("Blue Sky"));
    EXPECT_EQ(after.languages, (QStringList{"ko", "de"}));
    // The start language follows the final list in table order. It is ko, the first of ko and de,
    // even though de was for a while the only language left.
    EXPECT_EQ(after.defaultLanguage, QStringLiteral("ko"));
    EXPECT_EQ(after.billFooter, QStringLiteral("Peace Avenue 12"));
    EXPECT_NE(after, before);
    // The form starts again from what was stored.
    settle([&] { return form.name() == u"Blue Sky"; });

    // Two decimals ask first; cancelling stores nothing.
    form.pickCurrency(QStringLiteral("USD"));
    spawn(form.saveAsked(ui.screen));
    QObject* asked = topDialog(ui);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->property("title").toString(), QStringLiteral("Change the currency?"));
    // Amounts are stored as whole numbers of the smallest unit and aren't converted. The stored
    // 12500 has no decimals in MNT and reads 12,500₮; with the two decimals of USD the same number
    // reads $125.00.
    EXPECT_EQ(asked->property("message").toString(),
              QStringLiteral("Menu prices keep their digits, so check them afterwards: 12,500₮ will show as $125.00.\n\n"
                             "Past orders and reports keep their stored amounts too: an amount that showed as 12,500₮ "
                             "will show as $125.00."));
    // Rejecting the reply ends the save, but the form keeps USD. That is why the second saveAsked
    // below asks again without another pickCurrency.
    asked->property("reply").value<DialogResult*>()->reject();
    settle([&] { return ui.openDialogs().empty(); });
    EXPECT_EQ(stored().currencyCode, QStringLiteral("MNT"));

    spawn(form.saveAsked(ui.screen));
    topDialog(ui)->property("reply").value<DialogResult*>()->accept(true);
    // The save runs on after the dialog is accepted, so the stored value is awaited before the
    // decimals are read.
    settle([&] { return stored().currencyCode == u"USD"; });
    EXPECT_EQ(stored().currencyDecimals, 2);
}

TEST_F(SettingsPage, AnUnknownStoredCurrencyIsListedAloneAndKept)
{
    RestaurantSettings odd = stored();
    odd.currencyCode = QStringLiteral("XTS");
    // Saved through the service, since the form's own list doesn't offer this code.
    runTask(core().settings.saveRestaurant(odd));
    RestaurantForm form(host, nullptr);
    settle([&] { return form.currency() == u"XTS"; });
    const QVariantList list = form.currencies();
    // The unknown code is added after the known currencies with its bare code as text. The index
    // must point at it, or the form would show some other currency as chosen.
    EXPECT_EQ(list.back().toMap().value("text").toString(), QStringLiteral("XTS"));
    EXPECT_EQ(form.currencyIndex(), list.size() - 1);
    form.pickCurrency(QStringLiteral("XTS"));
    EXPECT_EQ(form.edited().currencyCode, QStringLiteral("XTS"));
}

TEST_F(SettingsPage, UnreadableStoredSettingsAreShownAndSavingTheRestaurantSectionMendsThem)
{
    // Earlier saves may have left entries of this kind, so the count is compared with this one and
    // not with a fixed number.
    const qsizetype savedBefore = entries("settings_saved").size();
    // The JSON text is cut off in the middle of its object, so it can't be parsed. setValue writes
    // it past the checks of a normal save, and the wait lasts until the store has reported the
    // error.
    runTask(core().settings.setValue(QString::fromLatin1(SettingsService::kRestaurantKey), QStringLiteral("{\"name\": 5")));
    settle([&] { return !host.restaurantStore()->error().isEmpty(); });
    // The service throws on such a value, while the form must still load and show the problem;
    // otherwise nobody could save a good value over the bad one.
    EXPECT_THROW(stored(), UnreadableSettingsError);

    RestaurantForm form(host, nullptr);
    EXPECT_TRUE(form.loaded()) << "the section shows";
    EXPECT_EQ(form.problem(), QString::fromLatin1(UnreadableSettingsError::kText));
    form.setName(QStringLiteral("Blue Sky"));
    test::DialogWindow ui;
    spawn(form.saveAsked(ui.screen));
    settle([&] { return snack() == u"Saved. Guests see the change now."; });
    EXPECT_EQ(stored().name, QStringLiteral("Blue Sky"));
    // After the save the store reads the mended value, which clears the problem and makes the
    // restaurant current again.
    settle([&] { return form.problem().isEmpty() && host.restaurant().current(); });
    EXPECT_EQ(form.name(), QStringLiteral("Blue Sky"));
    EXPECT_EQ(entries("settings_saved").size(), savedBefore + 1);
}

TEST_F(SettingsPage, TipButtonsAreReadFromWhatWasTyped)
{
    GuestPhonesForm form(host, nullptr);
    form.setTips(true);
    // Commas and spaces both separate, and empty pieces are skipped. Whole numbers from 1 to 100
    // count, with repeats kept, so "10 10" gives two buttons. In "0, 150, 7.5, x" no piece
    // qualifies, and 7.5 isn't cut to 7, so the defaults 5, 10 and 15 are used, as for an empty
    // field.
    const struct {
        const char* typed;
        std::vector<std::int64_t> stored;
    } cases[] = {
        {"5, 10,15 20", {5, 10, 15, 20}},
        {"10 10", {10, 10}},
        {"0, 150, 7.5, x", {5, 10, 15}},
        {"", {5, 10, 15}},
        {" 1,,100 ", {1, 100}},
    };
    for (const auto& c : cases) {
        form.setPresets(QString::fromUtf8(c.typed));
        EXPECT_EQ(form.edited().tipPresets, c.stored) << c.typed;
    }
    // Tips off: the field is read-only, and its text is still read at the save.
    form.setPresets(QStringLiteral("7"));
    form.setTips(false);
    // This text is ignored because tips are off, so the 7 typed while they were on is what gets
    // saved.
    form.setPresets(QStringLiteral("9"));
    EXPECT_EQ(form.presets(), QStringLiteral("7"));
    EXPECT_EQ(form.edited().tipPresets, std::vector<std::int64_t>{7});
    EXPECT_FALSE(form.edited().tipsEnabled);
}

TEST_F(SettingsPage, GuestPhonesStoreThePauseRequestsAndQrNoteAndRestartAfterASave)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString file = home.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(picture.save(file));

    test::DialogWindow ui;
    GuestPhonesForm form(host, nullptr);
    RestaurantForm restaurant(host, nullptr);
    // The picture is taken in after the call returns, so the save below has to wait for hasQr() or
    // it could go out without an image.
    form.chooseQr(ui.screen, QUrl::fromLocalFile(file));
    settle([&] { return form.hasQr(); });
    const qsizetype savedBefore = entries("settings_saved").size();
    form.setQrNote(QStringLiteral(" Scan with your bank app "));
    form.setPaused(true);
    form.setPauseMessage(QStringLiteral(" M "));
    // water is switched off and on again, while ice, napkins and baby_chair are switched off once.
    // If the list kept the order of taps, water would come last instead of first.
    for (const char* code : {"water", "ice", "napkins", "water", "baby_chair"})
        form.toggleRequest(QString::fromLatin1(code));
    runTask(form.saveNow(ui.screen));
    RestaurantSettings after = stored();
    EXPECT_TRUE(after.orderingPaused);
    EXPECT_EQ(after.orderingPausedMessage, QStringLiteral("M"));
    EXPECT_TRUE(after.paymentQrImageId.has_value());
    // In the offering order, whatever the order of the taps.
    EXPECT_EQ(after.freeRequests, (QStringList{"water", "utensils", "plate", "chopsticks", "straw", "cleaning", "other"}));
    // One save writes two kinds of entry: the pause with its trimmed message, and the save itself
    // once.
    EXPECT_EQ(entries("ordering_paused"), QStringList{QStringLiteral("M")});
    EXPECT_EQ(entries("settings_saved").size(), savedBefore + 1);

    // Removing the picture keeps the note.
    settle([&] { return form.paused(); });
    // Only the image id is cleared. The note is a separate value and is still there, trimmed, when
    // a picture is chosen later.
    form.removeQr();
    runTask(form.saveNow(ui.screen));
    after = stored();
    EXPECT_FALSE(after.paymentQrImageId.has_value());
    EXPECT_EQ(after.paymentQrNote, QStringLiteral("Scan with your bank app"));

    // Saving the restaurant drops the unsaved edits here, and the other way round.
    settle([&] { return !form.hasQr() && restaurant.loaded(); });
    // Both forms edit parts of the same stored settings, so each starts again when the other
    // saves. This text is never saved and must give way to the stored "M".
    form.setPauseMessage(QStringLiteral("unsaved"));
    // Despite its wording this name is stored by the save below along with the footer. It is
    // therefore what the restaurant form returns to once "unsaved again" has been dropped.
    restaurant.setName(QStringLiteral("also unsaved"));
    restaurant.setBillFooter(QStringLiteral("Thank you"));
    spawn(restaurant.saveAsked(ui.screen));
    settle([&] { return stored().billFooter == u"Thank you"; });
    settle([&] { return form.pauseMessage() == u"M"; });
    // Turning the pause off in a save writes its own ordering_resumed entry, which is counted at
    // the end.
    form.setPaused(false);
    restaurant.setName(QStringLiteral("unsaved again"));
    runTask(form.saveNow(ui.screen));
    settle([&] { return restaurant.name() == u"also unsaved"; });
    EXPECT_EQ(entries("ordering_resumed").size(), 1);
}

TEST_F(SettingsPage, TablesProposeTheNextNumberShowSeatsAndFloorsAndAreChangedThroughDialogs)
{
    TablesSectionModel tables(host, nullptr);
    // The setup made no tables, so the numbering starts at 1.
    EXPECT_EQ(tables.nextLabel(), QStringLiteral("1"));
    for (const char* label : {"1", "2", "10", "Bar"})
        runTask(core().floor.addTable(QString::fromLatin1(label), 4, true, host.staffId()));
    settle([&] { return tables.chips().size() == 4; });
    // The proposal is one above the highest number, so 10 gives 11. "Bar" isn't a number and is
    // passed over, and the labels are compared as numbers, since as text "2" would come after
    // "10".
    EXPECT_EQ(tables.nextLabel(), QStringLiteral("11"));

    test::DialogWindow ui;
    spawn(tables.addAsked(ui.screen));
    QObject* prompt = topDialog(ui);
    EXPECT_EQ(prompt->property("title").toString(), QStringLiteral("New table name"));
    EXPECT_EQ(prompt->property("text").toString(), QStringLiteral("11"));
    // Submitting without typing takes the proposed 11. The dialog is a QML object, so its method
    // is called by name.
    QMetaObject::invokeMethod(prompt, "submit");
    settle([&] { return tables.chips().size() == 5; });
    EXPECT_EQ(tables.chips().back().toMap().value("text").toString(), QStringLiteral("11 · 4 seats"));

    const std::int64_t five = runTask(core().floor.addTable(QStringLiteral("5"), 1, true, host.staffId()));
    const std::int64_t twelve = runTask(core().floor.addTable(QStringLiteral("12"), 4, true, host.staffId()));
    // A second table may also be called 12, so the chips below are looked up by id and not by
    // label.
    runTask(core().floor.addTable(QStringLiteral("12"), 4, true, host.staffId()));
    const std::int64_t terrace = runTask(core().floorPlan.addFloor(QStringLiteral("Terrace"), host.staffId()));
    runTask(core().floorPlan.moveTableToFloor(twelve, terrace, host.staffId()));
    const auto chipOf = [&](std::int64_t id) {
        for (const QVariant& chip : tables.chips())
            if (chip.toMap().value("id").toLongLong() == id)
                return chip.toMap().value("text").toString();
        return QString();
    };
    settle([&] { return chipOf(twelve) == u"12 · Terrace · 4 seats"; });
    EXPECT_EQ(chipOf(five), QStringLiteral("5 · 1 seat"));

    // Seats outside 1 to 50 are refused by the prompt.
    spawn(tables.manageAsked(ui.screen, five));
    QObject* menu = topDialog(ui);
    EXPECT_EQ(menu->property("title").toString(), QStringLiteral("Table 5"));
    menu->property("reply").value<DialogResult*>()->accept(QStringLiteral("seats"));
    // The menu closes and the seats prompt opens in its place. topDialog() could still return the
    // menu, so the wait ends only when a single dialog is left and it is a different one.
    settle([&] { return ui.openDialogs().size() == 1 && ui.openDialogs().back() != menu; });
    QObject* seats = ui.openDialogs().back();
    seats->property("field").value<QObject*>()->setProperty("text", QStringLiteral("51"));
    QMetaObject::invokeMethod(seats, "submit");
    // A refused number leaves the prompt open with the message in it, so the same dialog can then
    // take 50, the highest number allowed.
    EXPECT_EQ(seats->property("message").toString(), QStringLiteral("Enter 1–50"));
    seats->property("field").value<QObject*>()->setProperty("text", QStringLiteral("50"));
    QMetaObject::invokeMethod(seats, "submit");
    settle([&] { return chipOf(five) == u"5 · 50 seats"; });

    // A table with an open visit stays.
    runTask(core().floor.openVisit(five, 2));
    spawn(tables.manageAsked(ui.screen, five));
    topDialog(ui)->property("reply").value<DialogResult*>()->accept(QStringLiteral("remove"));
    // Choosing "remove" leads to a confirmation. The wait checks its title because the menu may
    // still be the open dialog for a moment.
    settle([&] { return ui.openDialogs().size() == 1 && ui.openDialogs().back()->property("title").toString() == u"Remove table 5?"; });
    ui.openDialogs().back()->property("reply").value<DialogResult*>()->accept(true);
    // The open visit is found only after the confirmation, when the service refuses. The reason
    // appears in a snack bar and the chip stays.
    settle([&] { return snack() == u"Close the open visit on this table first"; });
    EXPECT_FALSE(chipOf(five).isEmpty());

    // A waiter's chips are off; a call made anyway is refused at the service.
    signInAs("Tuya", "1111", StaffRole::waiter);
    EXPECT_FALSE(tables.canManage());
}

TEST_F(SettingsPage, TheKitchenLinkIsCopiedAndOnlyAManagerMakesANewOne)
{
    KitchenLinkModel kitchen(host, nullptr);
    settle([&] { return kitchen.loaded(); });
    const QString code = runTask(core().guests.kitchenCode());
    const LinkAddress address = host.link();
    // The port is written out here, which holds as long as the test host doesn't listen on 80, the
    // one port of the two below that kitchenLink leaves out.
    EXPECT_EQ(kitchen.link(), QStringLiteral("http://%1:%2/k/%3").arg(address.host).arg(address.port).arg(code));
    EXPECT_EQ(GuestService::kitchenLink(QStringLiteral("192.168.1.5"), 80, code), QStringLiteral("http://192.168.1.5/k/") + code);
    EXPECT_EQ(GuestService::kitchenLink(QStringLiteral("192.168.1.5"), 8080, code),
              QStringLiteral("http://192.168.1.5:8080/k/") + code);

    test::DialogWindow ui;
    kitchen.copy(ui.screen);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), kitchen.link());
    EXPECT_EQ(snack(), QStringLiteral("Copied"));

    spawn(kitchen.renewAsked(ui.screen));
    QObject* asked = topDialog(ui);
    EXPECT_EQ(asked->property("title").toString(), QStringLiteral("New kitchen screen link?"));
    asked->property("reply").value<DialogResult*>()->accept(true);
    // The code is the last ten characters of the link. Once they differ from the old code, the
    // service must accept them, so the link shown is the one that was stored.
    settle([&] { return kitchen.link().right(10) != code; });
    EXPECT_TRUE(runTask(core().guests.isKitchenCode(kitchen.link().right(10))));

    signInAs("Tuya", "1111", StaffRole::waiter);
    EXPECT_FALSE(kitchen.canManage());
    // A waiter can't renew the link but still sees it.
    EXPECT_FALSE(kitchen.link().isEmpty());
}

TEST_F(SettingsPage, StaffRowsLockOwnersForAManagerAndTheDialogFollowsTheRules)
{
    // Kept now because signInAs replaces the session with Ann's; it is compared when the owner
    // signs in again at the end.
    const std::int64_t owner = *host.staffId();
    const std::int64_t ann = signInAs("Ann", "2222", StaffRole::manager);
    StaffSectionModel section(host, nullptr);
    // Ann takes row 0 and Saraa row 1. When Bat is added later he lands between them, which is why
    // row 1 is Bat's from then on.
    settle([&] { return section.rows().size() == 2; });
    const QVariantMap annRow = section.rows().at(0).toMap();
    const QVariantMap ownerRow = section.rows().at(1).toMap();
    EXPECT_EQ(annRow.value("name").toString(), QStringLiteral("Ann (you)"));
    EXPECT_EQ(annRow.value("detail").toString(), QStringLiteral("Manager"));
    EXPECT_FALSE(annRow.value("locked").toBool());
    EXPECT_EQ(ownerRow.value("name").toString(), QStringLiteral("Saraa"));
    EXPECT_TRUE(ownerRow.value("locked").toBool());

    StaffDialogModel self(host, nullptr);
    self.setMemberId(ann);
    EXPECT_EQ(self.title(), QStringLiteral("Edit Ann"));
    EXPECT_TRUE(self.self());
    // People can't switch themselves off or change their own role: the switch is hidden, and
    // setRole leaves Ann a manager.
    EXPECT_FALSE(self.showActive());
    self.setRole(QStringLiteral("waiter"));
    EXPECT_EQ(self.role(), QStringLiteral("manager"));

    StaffDialogModel adding(host, nullptr);
    QStringList offered;
    for (const QVariant& role : adding.roles())
        offered << role.toMap().value("label").toString();
    // A manager isn't offered the owner role, so only an owner can make another owner here.
    EXPECT_EQ(offered, (QStringList{"Waiter", "Manager"}));
    EXPECT_EQ(adding.title(), QStringLiteral("Add staff"));

    // A blank name is refused before the service hears of it; a short PIN by the service.
    adding.setName(QStringLiteral("  "));
    adding.setPin(QStringLiteral("1234"));
    // The helper returns the text of the expected exception. No screen is passed, and the refusal
    // reaches the caller directly.
    EXPECT_EQ(test::refusal<std::invalid_argument>([&] { runTask(adding.saveNow(nullptr)); }), QStringLiteral("Enter a name"));
    adding.setName(QStringLiteral("Bat"));
    adding.setPin(QStringLiteral("123"));
    EXPECT_EQ(test::refusal<std::invalid_argument>([&] { runTask(adding.saveNow(nullptr)); }),
              QStringLiteral("PIN must be 4–6 digits"));
    EXPECT_EQ(runTask(core().staff.hasStaff()), true);
    adding.setPin(QStringLiteral("3333"));
    runTask(adding.saveNow(nullptr));
    settle([&] { return section.rows().size() == 3; });

    // Switching Bat off; an empty PIN keeps the one stored.
    StaffDialogModel bat(host, nullptr);
    // Only the active flag is changed. The PIN field is left empty, which must be accepted here
    // although a new member needs 4 to 6 digits.
    bat.setMemberId(section.rows().at(1).toMap().value("id").toLongLong());
    EXPECT_TRUE(bat.showActive());
    bat.setActive(false);
    runTask(bat.saveNow(nullptr));
    // The section follows the staff list by itself. An inactive member keeps the row, with the
    // state added to the role.
    settle([&] { return section.rows().at(1).toMap().value("detail").toString() == u"Waiter · inactive"; });
    EXPECT_FALSE(section.rows().at(1).toMap().value("active").toBool());

    // The owner is offered all three roles and no row is locked.
    host.session()->lock();
    ASSERT_TRUE(runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    EXPECT_EQ(host.staffId(), owner);
    StaffDialogModel byOwner(host, nullptr);
    EXPECT_EQ(byOwner.roles().size(), 3);
    // The same section model is read again without being rebuilt, so the locks must follow whoever
    // is signed in now.
    for (const QVariant& row : section.rows())
        EXPECT_FALSE(row.toMap().value("locked").toBool());
}

TEST_F(SettingsPage, AddingStaffWithNobodySignedInIsRefusedOnceSomeoneIsOnTheList)
{
    host.session()->lock();
    // addStaff is called without `by`. That is accepted for the very first member, who has nobody
    // to be added by, but the owner from the setup is already on the list, so even an owner role
    // is refused.
    EXPECT_EQ(test::refusal<RefusedAction>(
                  [&] { runTask(core().staff.addStaff(QStringLiteral("Nobody"), QStringLiteral("4444"), StaffRole::owner)); }),
              QStringLiteral("Only an owner or a manager can change staff"));
}

} // namespace
} // namespace ostrel
