// The QR codes tab over a real host: the saved cards' codes open the tables' phone pages, the
// sign's picture and what the stored Wi-Fi record keeps.
#include "host/server/http_client.h"
#include "host/services/guests/guest_changes.h"
#include "host/ui/printers/printer_rules.h"
#include "host/ui/printers/qr_section_model.h"
#include "printers_screen.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace ostrel {
namespace {

using test::runTask;

// The text of the QR code in a picture, read by zbar.
QString decodedQr(const QString& path)
{
    // Needs the zbarimg program on the path. With --raw it prints only the code's content, and
    // trimmed() drops the line end. If it cannot start or finds no code, the result is empty and
    // the caller's comparison fails.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    zbar.waitForFinished();
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// Places the QR section in the signed-in window and takes its model from it, as the printers tests
// do. Tests act through the model and then check three places: the saved pictures, the snack on
// show and the guest Wi-Fi record.
class QrSectionTest : public test::PrintersScreen {
protected:
    // What a mouse drag across a label and value row's value selects, for staff to copy.
    QString dragSelected(QQuickItem* row)
    {
        // A missing row gives an empty list and so an empty result, which the caller sees as a
        // wrong value. The list is kept in a variable because the iterator below points into it.
        const auto children = row ? row->childItems() : QList<QQuickItem*>();
        // The value is recognised by its class name, which needs no private Qt header; the row's
        // label is passed over.
        const auto value = std::ranges::find_if(children, [](QQuickItem* c) { return c->isVisible() && c->inherits("QQuickTextEdit"); });
        if (value == children.end())
            return {};
        // Starts and ends one pixel inside the edges at half height: for a value 200 wide, from x
        // = 1 to x = 199. Both ends then land on the item and the drag crosses the whole text.
        const QPoint from = (*value)->mapToScene({1, (*value)->height() / 2}).toPoint();
        const QPoint to = (*value)->mapToScene({(*value)->width() - 1, (*value)->height() / 2}).toPoint();
        // Press, move and release go through the window like a user's drag, so a value that mouse
        // selection does not work on returns an empty text.
        QTest::mousePress(window.window.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window.window.get(), to);
        QTest::mouseRelease(window.window.get(), Qt::LeftButton, {}, to);
        return (*value)->property("selectedText").toString();
    }

    // Declared before the model, which is read from it during initialisation.
    QQuickItem* section = make("QrSection { width: 1000; height: 800 }");
    QrSectionModel* model = section->property("model").value<QrSectionModel*>();

    // Asks the guests service each time, so the tests compare the stored record and not what the
    // section shows.
    GuestWifi stored() { return runTask(core.guests.wifi()); }
};

// Covers the cards from the stored tables to the page a guest's phone would open, then the rules
// for the remembered address and its reserved flag.
TEST_F(QrSectionTest, SavedCardsOpenTheirTablesPhonePagesAndRememberTheAddressOnlyOnSuccess)
{
    // The tables are chosen to collide: two are numbered 12 on different floors, and two differ
    // only in the case of one letter. Each must still get its own file and its own link.
    const std::int64_t inside = runTask(core.floor.addTable(QStringLiteral("12"), FloorService::kDefaultSeats, true, host.staffId()));
    const std::int64_t terrace = runTask(core.floorPlan.addFloor(QStringLiteral("Terrace"), host.staffId()));
    const std::int64_t outside = runTask(core.floor.addTable(QStringLiteral("12"), FloorService::kDefaultSeats, true, host.staffId()));
    runTask(core.floorPlan.moveTableToFloor(outside, terrace, host.staffId()));
    const std::int64_t upper = runTask(core.floor.addTable(QStringLiteral("A"), FloorService::kDefaultSeats, true, host.staffId()));
    const std::int64_t lower = runTask(core.floor.addTable(QStringLiteral("a"), FloorService::kDefaultSeats, true, host.staffId()));
    // Waits for the host's codes as well as the model's tables, because every card carries its
    // table's code. The count of 4 also means no other table may exist.
    ASSERT_TRUE(waitFor([&] { return model->loaded() && model->tables().size() == 4 && host.guestCodes().size() == 4; }));
    EXPECT_EQ(model->tables()[1].toMap().value("title"), "Table 12 · Terrace");

    // Staff elsewhere name the network after the section read the record.
    runTask(changeWifi(core.database, core.activity, [](GuestWifi& w) { w.name = QStringLiteral("Cafe"); }, host.staffId()));

    // The index -1 stands for all tables: the same value given to saveCards below writes all four
    // files.
    model->printCards(section, -1);
    EXPECT_TRUE(snack(QStringLiteral("No printer is set up")));
    // The message alone does not show that the print is over, and an address stored at its end
    // would be missed by reading the record too early.
    ASSERT_TRUE(waitFor([&] { return !model->printing()->busy(); })) << "the print has ended";
    EXPECT_EQ(stored().address, "") << "a failed print remembers nothing";

    // Taken before saving, to be compared with both the stored record and the host in the printed
    // link.
    const QString address = model->cardAddress();
    clearSnacks();
    model->saveCards(section, -1);
    const QDir folder(QrSectionModel::folder());
    EXPECT_TRUE(snack(QStringLiteral("Saved to %1").arg(folder.path())));
    // The first floor's name is read from the host, not assumed. Spaces become underscores, so a
    // floor called Main Hall would give table-12_Main_Hall.png.
    const QString ground = QStringLiteral("table-12_%1.png").arg(runTask(core.floorPlan.tableFloorNames()).at(inside).replace(u' ', u'_'));
    // A and a would be one file where names ignore case, so the second name carries the table's id
    // as well: id 4 gives table-a-4.png.
    QStringList expected{ground, QStringLiteral("table-12_Terrace.png"), QStringLiteral("table-A.png"),
                         QStringLiteral("table-a-%1.png").arg(lower)};
    // The floor name and the id can vary, so the list is sorted to match the name order of the
    // folder listing.
    expected.sort();
    EXPECT_EQ(folder.entryList({QStringLiteral("table-*.png")}, QDir::Files, QDir::Name), expected);
    // The name was stored after the section had read the record, so finding it here shows that
    // saving did not write the older copy back.
    EXPECT_EQ(stored(), (GuestWifi{QStringLiteral("Cafe"), {}, address, false})) << "only the address fields change";

    const QUrl link(decodedQr(folder.filePath(QStringLiteral("table-A.png"))));
    ASSERT_TRUE(link.isValid()) << link.toString().toStdString();
    EXPECT_EQ(link.host(), address);
    // A link that names no port counts as 80, the default for http.
    EXPECT_EQ(link.port(80), host.linkPort());
    // The path starts with a slash, so section 0 is empty, section 1 is t and the code follows:
    // /t/abc gives abc.
    const QString code = link.path().section(u'/', 2);
    EXPECT_EQ(link.path(), "/t/" + code);
    // Resolves to the table named A, which also shows that its picture was not mixed up with the
    // one for a.
    EXPECT_EQ(runTask(core.guests.tableFor(code)), upper);
    // Fetches from the port the server has bound, using only the path of the link.
    const quint16 port = *host.server()->boundPort();
    EXPECT_EQ(test::fetch(port, link.path().toUtf8())->status, 200);
    const auto menu = test::fetch(port, "/api/menu?table=" + code.toUtf8());
    EXPECT_EQ(menu->status, 200);
    // Both cards show the number 12, so only their codes can lead guests to the right floor.
    EXPECT_NE(decodedQr(folder.filePath(QStringLiteral("table-12_Terrace.png"))), decodedQr(folder.filePath(ground)));

    model->markReserved(section);
    ASSERT_TRUE(waitFor([&] { return model->reserved(); }));
    // This is the address already in use, so the choice changes nothing a wait could watch. The
    // save below serves as the marker that it has been handled.
    model->chooseAddress(section, address);
    // Saving the name is stored behind the choice.
    clearSnacks();
    model->save(section, QStringLiteral("Cafe"), QString());
    EXPECT_TRUE(snack(QStringLiteral("Saved")));
    EXPECT_TRUE(stored().reserved) << "the same address keeps the flag";
    // A different address clears the reserved flag, since the reservation was made for the old
    // one; the name stays.
    model->chooseAddress(section, QStringLiteral("10.9.9.9"));
    ASSERT_TRUE(waitFor([&] { return model->cardAddress() == "10.9.9.9"; }));
    EXPECT_EQ(stored(), (GuestWifi{QStringLiteral("Cafe"), {}, QStringLiteral("10.9.9.9"), false}));
}

// Checks the refusal twice: in the section, where the buttons are disabled, and in the model,
// which is called directly.
TEST_F(QrSectionTest, CardsThatWouldOpenOnlyOnThisComputerAreNeitherSavedNorPrinted)
{
    runTask(core.floor.addTable(QStringLiteral("1"), FloorService::kDefaultSeats, true, host.staffId()));
    ASSERT_TRUE(waitFor([&] { return model->loaded() && model->tables().size() == 1; }));
    QQuickItem* notice = test::DialogWindow::itemNamed(section, QStringLiteral("noNetworkNotice"));
    // Hidden at first, so its appearance below comes from the chosen address.
    EXPECT_FALSE(notice->isVisible());

    model->chooseAddress(section, QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitFor([&] { return model->opensOnlyHere(); }));
    EXPECT_TRUE(notice->isVisible());
    for (const char* button : {"savePictures", "printAll", "printCard"})
        EXPECT_FALSE(test::DialogWindow::itemNamed(section, QString::fromLatin1(button))->isEnabled()) << button;
    // Passes by the disabled buttons, so the model has to refuse by itself.
    model->saveCards(section, -1);
    EXPECT_TRUE(snack(QString::fromLatin1(kNoNetworkAddressText)));
    // Looks at the folder only after the refusal was shown, and needs it free of cards from other
    // tests.
    EXPECT_TRUE(QDir(QrSectionModel::folder()).entryList({QStringLiteral("table-*.png")}, QDir::Files).isEmpty());
}

TEST_F(QrSectionTest, TheSignNeedsANameAndIsSavedTwiceThePrintersWidth)
{
    ASSERT_TRUE(waitFor([&] { return model->loaded(); }));
    // A name of spaces alone counts as empty, even when a password is given.
    model->saveSign(section, QStringLiteral("  "), QStringLiteral("pw"));
    EXPECT_TRUE(snack(QStringLiteral("Enter the Wi-Fi name first")));
    // The next call must show the same text again, and without clearing, the first message would
    // satisfy that check.
    clearSnacks();
    model->printSign(section, QString(), QString());
    EXPECT_TRUE(snack(QStringLiteral("Enter the Wi-Fi name first")));

    model->saveSign(section, QStringLiteral("Cafe"), QString());
    const QString path = QDir(QrSectionModel::folder()).filePath(QStringLiteral("wifi-sign.png"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(path); }));
    // 1152 is 2 × 576, the doubled width in the test's name.
    EXPECT_EQ(QImage(path).width(), 1152);
    // An empty password makes the network type nopass and leaves the password field out of the
    // code.
    EXPECT_EQ(decodedQr(path), "WIFI:T:nopass;S:Cafe;;");
    // The name given to saveSign ends up in the picture only.
    EXPECT_EQ(stored(), GuestWifi{}) << "a sign stores nothing";
}

// The address panel's notices, the first that applies.
TEST_F(QrSectionTest, TheAddressPanelTellsWhetherTheCardsKeepWorking)
{
    // The properties are QML text added to the panel. Of the three notices only the one named by
    // shown may be visible, and an empty text means its wording is not compared.
    struct Case {
        const char* what;
        const char* properties;
        const char* shown;
        const char* text;
    };
    // The cases overlap on purpose to fix the order: a moved address wins over fixed and reserved,
    // and fixed wins over reserved. The two addresses in moved are the one on the cards, then the
    // current one.
    const Case cases[] = {
        {"moved, even when fixed and reserved", "moved: ['10.0.0.5', '10.0.0.7']; reserved: true; details: ({gateway: '', mac: '', fixed: true})",
         "movedNotice",
         "This computer's address changed: the cards open 10.0.0.5, but it is now 10.0.0.7, so guests can't open the menu. "
         "Reserve 10.0.0.5 for this computer in the router again, or choose 10.0.0.7 above and reprint the cards."},
        {"fixed", "details: ({gateway: '', mac: '', fixed: true})", "safeNotice",
         "This address is fixed on this computer, so the cards keep working."},
        {"fixed and reserved", "reserved: true; details: ({gateway: '', mac: '', fixed: true})", "safeNotice",
         "This address is fixed on this computer, so the cards keep working."},
        {"reserved", "reserved: true", "safeNotice", "Reserved in the router, so the cards keep working."},
        {"neither", "", "guide", ""},
    };
    for (const Case& c : cases) {
        QQuickItem* panel = make(QByteArray("AddressSection { width: 900; cardAddress: 'localhost'; ") + c.properties + " }");
        // Checks all three items in each case, so a second notice showing beside the right one
        // fails too.
        for (const char* name : {"movedNotice", "safeNotice", "guide"}) {
            QQuickItem* item = test::DialogWindow::itemNamed(panel, QString::fromLatin1(name));
            ASSERT_TRUE(item) << name;
            EXPECT_EQ(item->isVisible(), qstrcmp(name, c.shown) == 0) << c.what << ": " << name;
            if (qstrcmp(name, c.shown) == 0 && *c.text) {
                EXPECT_EQ(item->property("text").toString(), QString::fromUtf8(c.text)) << c.what;
            }
        }
        delete panel;
    }

    // No details: no router row or button, the address to keep is localhost, nothing to choose.
    QQuickItem* guide = make("AddressSection { width: 900; cardAddress: 'localhost' }");
    // With no other data the panel repeats the card address as the one to keep.
    EXPECT_EQ(test::DialogWindow::itemNamed(guide, QStringLiteral("addressToKeep"))->property("value"), "localhost");
    EXPECT_FALSE(test::DialogWindow::itemNamed(guide, QStringLiteral("openRouter"))->isVisible());
    EXPECT_FALSE(test::DialogWindow::itemNamed(guide, QStringLiteral("address"))->isEnabled());
    EXPECT_FALSE(test::DialogWindow::itemNamed(guide, QStringLiteral("markReserved"))->isEnabled());
    delete guide;
    QQuickItem* router = make("AddressSection { width: 900; cardAddress: '192.168.1.20'; addresses: ['192.168.1.20']; "
                              "details: ({gateway: '192.168.1.1', mac: 'aa:bb', fixed: false}); canChoose: true }");
    EXPECT_TRUE(test::DialogWindow::itemNamed(router, QStringLiteral("openRouter"))->isVisible());
    // Index 0 because the card address is the only entry in the list.
    EXPECT_EQ(test::DialogWindow::itemNamed(router, QStringLiteral("address"))->property("currentIndex"), 0);
    // Lets the layout settle before the drags below turn item positions into mouse coordinates.
    test::processEvents();
    // Each row must give its value whole and without its label, ready to be pasted into a router's
    // page.
    const std::pair<const char*, const char*> copied[] = {
        {"router", "192.168.1.1"}, {"hardwareAddress", "aa:bb"}, {"addressToKeep", "192.168.1.20"}};
    for (const auto& [row, value] : copied)
        EXPECT_EQ(dragSelected(test::DialogWindow::itemNamed(router, QString::fromLatin1(row))), value) << row;
    delete router;
}

} // namespace
} // namespace ostrel
