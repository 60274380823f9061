// The Settings page live over the real host and guest server: a message sent from the page
// reaches a phone's socket, a saved restaurant reaches the phones' menu, a table added here gets
// a guest code and shows on the Tables page, a double click on "Add table" asks once, This computer's sections and badge follow the
// member's role; and every tab rendered in every staff language, light and dark, without QML
// warnings.
#include "dialog_window.h"
#include "host/server/http_client.h"
#include "host/server/sockets/ws_client.h"
#include "host/texts/staff_languages.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/system/update_models.h"
#include "host/ui/tables/tables_page_model.h"
#include "sample_settings.h"
#include "support/screen_shots.h"
#include "support/shown_cards.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QStyleHints>
#include <QTest>

namespace ostrel {
namespace {

// Drives the page the way staff do: showPage loads it into a test window, item finds its controls
// by name, click raises their signal, and settle waits until the effect shows in the page, the
// core or a phone's socket. The host is already running when a test body begins, but each test
// that needs a role signs its own member in before it loads the page, because the tabs and the
// enabled controls depend on who is signed in.
class SettingsScreens : public test::ScreenHostFixture {
protected:
    // Id of the restaurant's first table. It stays 0 in tests whose name starts with "Every", as
    // SetUp returns before filling it in.
    std::int64_t one = 0;

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on against
        // a host that did not start.
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        // Tests named "Every…" bring their own sample data and need neither the one-table
        // restaurant nor cleared snack bars. Renaming another test to begin with that word would
        // leave it without a table.
        if (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()).starts_with("Every"))
            return;
        test::setUpRestaurant(host.core(), 1);
        one = test::runTask(host.core().floor.tables()).front().id;
        // The snack bars are one instance shared by the whole process. A message left over from an
        // earlier test would break the checks that nothing is shown, so they are dismissed until
        // none is left.
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    // Looks the table up in the core's list of guest codes on each call, so a table added a moment
    // ago is found too. A table without a code gives an empty array.
    QByteArray code(std::int64_t table)
    {
        for (const TableCode& entry : test::runTask(host.core().guests.codes()))
            if (entry.tableId == table)
                return entry.code.toUtf8();
        return {};
    }

    // The page as the shell shows it, in a window of its own.
    QQuickItem* showPage(test::DialogWindow& ui)
    {
        QQmlComponent component(&ui.engine);
        // The URL is the name under which QML reports errors in this inline text, which has no
        // file of its own.
        component.setData("import QtQuick\nimport Ostrel.Settings\nSettingsScreen { width: 1280; height: 800 }",
                          QUrl(QStringLiteral("page.qml")));
        auto* page = qobject_cast<QQuickItem*>(component.create());
        EXPECT_TRUE(page) << component.errorString().toStdString();
        // Two different parents: the visual one puts the page into the window's scene, the QObject
        // one owns it, so the page is destroyed with ui.screen. Item pointers taken from it must
        // not outlive the window.
        page->setParentItem(ui.screen);
        page->setParent(ui.screen);
        return page;
    }

    static QQuickItem* item(QQuickItem* in, const QString& name) { return test::DialogWindow::itemNamed(in, name); }
    // The default argument is evaluated where settle is called, so runUntil is given the line in
    // the test and not this wrapper's.
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }
    // Invokes the control's signal by name, without a pointer event. Position, overlap and the
    // enabled state therefore play no part; the double-click test sends real mouse events for
    // that.
    static void click(QObject* control) { QMetaObject::invokeMethod(control, "clicked"); }
};

TEST_F(SettingsScreens, AWaiterSendsAMessageOfAtMost200CharactersAndThePhoneGetsItTrimmed)
{
    test::runTask(host.core().staff.addStaff(QStringLiteral("Tuya"), QStringLiteral("1111"), StaffRole::waiter, std::int64_t(1)));
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("1111"))));
    // The phone is connected before the page sends anything, so the message has an open socket to
    // arrive on.
    test::WsClient phone(*host.server()->boundPort(), "/ws?table=" + code(one));
    ASSERT_TRUE(phone.open());

    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    QQuickItem* tabs = item(page, "settingsTabs");
    ASSERT_TRUE(tabs);
    // A waiter has one tab fewer than the owner's five: Staff is left out. The tabs before it keep
    // their index, so 1 is the same tab for both, while 3 is Staff for an owner and This computer
    // for a waiter.
    EXPECT_EQ(tabs->property("count").toInt(), 4);
    tabs->setProperty("currentIndex", 1);
    QQuickItem* field = item(page, "broadcastMessage");
    QQuickItem* send = item(page, "sendBroadcast");
    ASSERT_TRUE(field && send);

    EXPECT_EQ(field->property("help").toString(), QStringLiteral("200 characters left"));
    // 250 characters are cut to 200 by the field itself, and the help line counts 200 - 200 = 0
    // left.
    field->setProperty("text", QString(250, u'a'));
    EXPECT_EQ(field->property("text").toString().size(), 200) << "the field takes no more than is sent";
    EXPECT_EQ(field->property("help").toString(), QStringLiteral("0 characters left"));
    // One below the limit: 200 - 199 = 1, which needs the singular "character".
    field->setProperty("text", QString(199, u'a'));
    EXPECT_EQ(field->property("help").toString(), QStringLiteral("1 character left"));

    // Three spaces trim to nothing, so nothing may be sent: the field keeps its text and no "Sent"
    // appears. There is no result to wait for, so processEvents gives pending work its chance to
    // show up before the checks.
    field->setProperty("text", QStringLiteral("   "));
    click(send);
    test::processEvents();
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("   "));
    EXPECT_FALSE(SnackBars::instance().shown());

    field->setProperty("text", QStringLiteral("  Hi  "));
    click(send);
    const auto heard = phone.nextOf("broadcast");
    ASSERT_TRUE(heard);
    // Comparing the whole payload, not just its text, also fails on an extra key.
    EXPECT_EQ(heard->payload.dump(), R"({"text":"Hi"})");
    // Read without settle: by the time the phone has the message, the page must already have
    // emptied the field and shown "Sent".
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("Sent"));
    // The activity log holds the trimmed text as well. Its entry may be written after the phone
    // has heard the message, hence the wait.
    settle([&] {
        const auto day = test::runTask(host.core().activity.day(QDateTime::currentDateTime()));
        return std::ranges::any_of(day, [](const ActivityEntry& e) { return e.action == u"broadcast" && e.details == u"Hi"; });
    });
}

TEST_F(SettingsScreens, ARestaurantSavedOnThePageReachesThePhonesMenu)
{
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    const quint16 port = *host.server()->boundPort();
    test::WsClient phone(port, "/ws?table=" + code(one));
    ASSERT_TRUE(phone.open());

    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    // item gives null until the control exists, so the test waits for the name field to be there
    // and visible before it invokes anything on it.
    settle([&] { return item(page, "restaurantName") && item(page, "restaurantName")->isVisible(); });
    // The new name travels as the signal's argument, as if typed, and the text property is not
    // set. Saving must pick up what edited delivered.
    QMetaObject::invokeMethod(item(page, "restaurantName"), "edited", Q_ARG(QString, QStringLiteral("  Blue Sky  ")));
    click(item(page, "saveRestaurant"));
    // The phone's own order: it is told that the menu changed, then fetches it. Waiting for the
    // message first means the fetch comes after the save.
    ASSERT_TRUE(phone.nextOf("menu.changed"));
    const auto reply = test::fetch(port, "/api/menu?table=" + code(one));
    ASSERT_TRUE(reply);
    EXPECT_EQ(parseJson(reply->body.toStdString()).at("settings").at("name"), "Blue Sky");
    settle([&] { return SnackBars::instance().text() == u"Saved. Guests see the change now."; });
}

TEST_F(SettingsScreens, ATableAddedHereGetsAGuestCodeAndShowsOnTheTablesPage)
{
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    // Created before the table is added, so at the end its second tile can come only from a live
    // update and not from the first load.
    TablesPageModel tablesPage(host, nullptr);
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    item(page, "settingsTabs")->setProperty("currentIndex", 2);
    // The row of the existing table carries its id in its name. Once it is there the list has
    // loaded, and the prompt can work out the next label.
    settle([&] { return item(page, QStringLiteral("table-%1").arg(one)) != nullptr; });
    click(item(page, "addTable"));
    settle([&] { return !ui.openDialogs().empty(); });
    QObject* prompt = ui.openDialogs().back();
    // With one table in place the prompt proposes "2", and submit takes the proposal unchanged.
    EXPECT_EQ(prompt->property("text").toString(), QStringLiteral("2"));
    QMetaObject::invokeMethod(prompt, "submit");
    settle([&] { return test::runTask(host.core().floor.tables()).size() == 2; });
    const std::int64_t two = test::runTask(host.core().floor.tables()).back().id;
    EXPECT_EQ(code(two).size(), GuestService::kCodeLength);
    // The code must also work: the server has to accept a socket opened with it.
    test::WsClient phone(*host.server()->boundPort(), "/ws?table=" + code(two));
    EXPECT_TRUE(phone.open());
    settle([&] { return tablesPage.tiles()->rowCount() == 2; });
}

// A double click on "Add table", with real pointer events, asks once; the tables it adds come
// after it, so it stays under the pointer.
TEST_F(SettingsScreens, ADoubleClickOnAddTableAsksOnceAndAddTableStaysWhereItIsAsTablesAreAdded)
{
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    item(page, "settingsTabs")->setProperty("currentIndex", 2);
    settle([&] { return item(page, QStringLiteral("table-%1").arg(one)) != nullptr; });
    // The positions below are taken from the layout, so the window has to be drawn first.
    ASSERT_TRUE(test::drawn(*ui.window));
    QQuickItem* add = item(page, "addTable");
    // Measured once, before the loop, so a small drift that adds up over the three rounds fails as
    // well as a single jump.
    const QPointF placed = add->mapToScene({0, 0});
    const QPoint at = add->mapToScene({add->width() / 2, add->height() / 2}).toPoint();
    // added is the number of tables expected after the round: one exists already, so the three
    // rounds end at 2, 3 and 4.
    for (std::size_t added = 2; added <= 4; ++added) {
        QTest::mouseMove(ui.window.get(), at);
        QTest::mouseDClick(ui.window.get(), Qt::LeftButton, {}, at);
        settle([&] { return !ui.openDialogs().empty(); });
        // A second question would need a moment to open, so the count is taken after the
        // double-click interval. The pause also keeps the next round's click from being joined to
        // this one.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        ASSERT_EQ(ui.openDialogs().size(), 1u) << "one question";
        QMetaObject::invokeMethod(ui.openDialogs().back(), "submit");
        // Both conditions matter: a dialog still open when the next round starts would be counted
        // there as its question.
        settle([&] { return test::runTask(host.core().floor.tables()).size() == added && ui.openDialogs().empty(); });
        const QString shown = QStringLiteral("table-%1").arg(test::runTask(host.core().floor.tables()).back().id);
        settle([&] { return item(page, shown) != nullptr; });
        ASSERT_TRUE(test::drawn(*ui.window));
        EXPECT_EQ(add->mapToScene({0, 0}), placed) << added << " tables";
    }
}

TEST_F(SettingsScreens, TheStaffDialogOfTheSignedInMemberHasNoActiveSwitchAndAFixedRole)
{
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    item(page, "settingsTabs")->setProperty("currentIndex", 3);
    // Staff rows are named by member id, and this is the id of the member signed in, so the dialog
    // opens on the owner's own entry.
    const QString own = QStringLiteral("staff-%1").arg(*host.staffId());
    settle([&] { return item(page, own) != nullptr; });
    click(item(page, own));
    settle([&] { return !ui.openDialogs().empty(); });
    EXPECT_EQ(ui.openDialogs().back()->property("title").toString(), QStringLiteral("Edit Saraa"));
    // The switch exists but is hidden, and the role buttons are shown disabled, so from this
    // dialog members can neither switch themselves off nor change their own role.
    EXPECT_FALSE(qobject_cast<QQuickItem*>(ui.control("staffActive"))->isVisible());
    EXPECT_FALSE(qobject_cast<QQuickItem*>(ui.control("role-owner"))->isEnabled());
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    settle([&] { return ui.openDialogs().empty(); });
}

TEST_F(SettingsScreens, AddStaffOpensWithTheNameFieldTakingTheKeys)
{
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    item(page, "settingsTabs")->setProperty("currentIndex", 3);
    settle([&] { return item(page, "addStaff") != nullptr; });
    click(item(page, "addStaff"));
    // Key events go to the window's focus item, so an open dialog is not enough: typing before
    // something has the focus would lose letters.
    settle([&] { return !ui.openDialogs().empty() && ui.window->activeFocusItem(); });
    for (const char key : {'t', 'u', 'y', 'a'})
        QTest::keyClick(ui.window.get(), key);
    // The keys were sent to the window and not to the field, so the text can be here only if the
    // name field had the focus from the start.
    EXPECT_EQ(ui.control("staffName")->property("text").toString(), QStringLiteral("tuya"));
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    settle([&] { return ui.openDialogs().empty(); });
}

TEST_F(SettingsScreens, ThisComputerShowsBackupsAndTheUpdateBadgeOnlyToAManager)
{
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
    // One build above the running one counts as an update. The value lives in an instance shared
    // by the process, so it outlasts both windows here and is taken back at the end of the test.
    AvailableUpdate::instance().setUpdate(AppUpdate{QStringLiteral("1.0.27"), UpdateService::kCurrentBuild + 1,
                                                    QStringLiteral("https://ostrel.app/setup.exe"), QString(64, u'a'), 0});
    // Finds the last tab by count - 1, because This computer sits at index 4 for an owner and at 3
    // for a waiter.
    const auto lastTab = [](QQuickItem* tabs) {
        QQuickItem* tab = nullptr;
        QMetaObject::invokeMethod(tabs, "itemAt", Q_RETURN_ARG(QQuickItem*, tab), Q_ARG(int, tabs->property("count").toInt() - 1));
        return tab;
    };
    {
        // The block ends the owner's window and page before the waiter signs in, so the second
        // half looks at a page loaded for the waiter.
        test::DialogWindow ui;
        QQuickItem* page = showPage(ui);
        QQuickItem* tabs = item(page, "settingsTabs");
        ASSERT_EQ(tabs->property("count").toInt(), 5);
        EXPECT_EQ(lastTab(tabs)->property("label").toString(), QStringLiteral("This computer"));
        EXPECT_EQ(lastTab(tabs)->property("count").toInt(), 1);
        tabs->setProperty("currentIndex", 4);
        settle([&] { return item(page, "backUpNow") && item(page, "updateNow"); });
        EXPECT_TRUE(item(page, "updateNow")->isEnabled());
        tabs->setProperty("currentIndex", 2);
        settle([&] { return item(page, "addPrinter") && item(page, "addPrinter")->isEnabled(); });
    }
    // Comes before lock() because the acting member is read from the session, which is still the
    // owner's.
    test::runTask(host.core().staff.addStaff(QStringLiteral("Tuya"), QStringLiteral("1111"), StaffRole::waiter, host.staffId()));
    host.session()->lock();
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("1111"))));
    test::DialogWindow ui;
    QQuickItem* page = showPage(ui);
    QQuickItem* tabs = item(page, "settingsTabs");
    ASSERT_EQ(tabs->property("count").toInt(), 4);
    // The update is still set, so a count of 0 comes from the role and not from a missing update.
    EXPECT_EQ(lastTab(tabs)->property("count").toInt(), 0);
    tabs->setProperty("currentIndex", 3);
    // Waiting for the update button shows that the tab has loaded. Without that, the missing
    // backup button below would prove nothing.
    settle([&] { return item(page, "updateNow") != nullptr; });
    EXPECT_FALSE(item(page, "updateNow")->isEnabled());
    EXPECT_FALSE(item(page, "backUpNow"));
    AvailableUpdate::instance().setUpdate(std::nullopt);
}

TEST_F(SettingsScreens, EveryTabInEveryStaffLanguageLightAndDark)
{
    fillSampleSettings(host);
    // Each name is used twice: as the QML type in the Ostrel.Settings module and as the name of
    // its pictures.
    for (const char* tab : {"SettingsScreen", "SettingsGuestPhonesTab", "SettingsTablesTab", "SettingsStaffTab",
                            "SettingsThisComputerTab", "StaffDialog", "StaffDialogNew"})
        test::shootScreen(QStringLiteral("Ostrel.Settings.") + QString::fromLatin1(tab), QString::fromLatin1(tab),
                          StaffLanguages::all(), {1280, 900});
    test::shootScreen("Ostrel.Settings.SettingsScreen", "SettingsScreen-narrow", {"en", "de"}, {720, 900});

    // A waiter's tabs: no Staff, and This computer without backups.
    test::runTask(host.core().staff.addStaff(QStringLiteral("Sara"), QStringLiteral("8080"), StaffRole::waiter, host.staffId()));
    host.session()->lock();
    ASSERT_TRUE(test::runTask(host.session()->login(QStringLiteral("8080"))));
    // The same two tabs were already shot for the member signed in before, so the "-waiter" ending
    // keeps the two sets of pictures apart.
    for (const char* tab : {"SettingsTablesTab", "SettingsThisComputerTab"})
        test::shootScreen(QStringLiteral("Ostrel.Settings.") + QString::fromLatin1(tab), QString::fromLatin1(tab) + QStringLiteral("-waiter"),
                          {"en", "mn"}, {1280, 900});
}

} // namespace
} // namespace ostrel
