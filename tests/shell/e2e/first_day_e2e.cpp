// End to end: a restaurant's first day. The real program on an empty data folder under a virtual
// X server, driven by synthesized keys and clicks; the guests' phones and the kitchen screen in
// chromium (tests/browser/first-day/phones.mjs); a receipt printer on a loopback port. Set-up
// with the sample menu in two languages, a waiter added, a printer for tickets and bills, the
// table cards saved and one card's code read to open a phone, a price changed and a dish made
// today's special while the phone watches, two phones at one table ordering in two languages,
// a waiter called, a gift to another table, the kitchen screen taking the orders on and making
// them ready, the kitchen tickets read back from the printer, the table given its guest count and
// served, paid in two methods, its bill printed and closed, the day's report exported, a backup
// made, a check that the window rests once nobody touches it, and the window's close. A
// screenshot of each step.
//   ostrel-e2e-first-day OSTREL SCREENSHOT_DIR
#include "driver.h"
#include "finders.h"
#include "phones.h"
#include "printing_support.h"
#include "process_cpu.h"
#include "set_up_flow.h"
#include "test_printer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

using namespace e2e;

namespace {

constexpr int kSidebarEntry = 48;
// The program's quiet time, shortened from two minutes, after which the brand mark rests; the
// rest check at the end waits it out.
constexpr int kQuietSeconds = 5;
// A guard against frames drawn for nothing, far above the figure at rest.
constexpr double kRestLimit = 10;

QString decodedQr(const QString& path)
{
    return run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path}).trimmed();
}

// The window's QR code as a phone's camera reads it off the screen.
QString qrOnScreen(const QImage& window, const QString& shots)
{
    const QString path = QDir(shots).filePath(QStringLiteral("screen-qr.png"));
    window.save(path);
    const QString text = decodedQr(path);
    QFile::remove(path);
    return text;
}

// The tickets the printer has been sent, once it holds `count`; each read back as a picture.
void printedTickets(ostrel::test::TestPrinter& printer, std::size_t count, const QString& what)
{
    if (!waitFor([&] { return printer.tickets.size() >= count; }, kScreenWait))
        fail(QStringLiteral("the printer got %1 of %2 tickets by %3").arg(printer.tickets.size()).arg(count).arg(what));
}

void saveTicket(const QByteArray& stream, const QString& shots, const QString& name)
{
    const ostrel::MonoBitmap ticket = ostrel::test::decodeEscPos(stream);
    if (ticket.height < 100)
        fail(name + QStringLiteral(" is too short to be a ticket"));
    QFile file(QDir(shots).filePath(name + QStringLiteral(".png")));
    if (!file.open(QIODevice::WriteOnly) || file.write(ticket.toPng(2)) <= 0)
        fail(QStringLiteral("the ticket's picture could not be written"));
    out() << "screenshot " << name << Qt::endl;
}

// The day's report as exported: its "Name,value" lines.
QHash<QString, QString> reportFile(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("menu-report-*.csv")}, QDir::Files);
    if (files.size() != 1)
        fail(QStringLiteral("the Downloads folder holds %1 reports").arg(files.size()));
    QFile file(QDir(folder).filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the report cannot be read"));
    QHash<QString, QString> values;
    for (const QString& line : QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(u'\n'))
        values.insert(line.section(u',', 0, 0).trimmed(), line.section(u',', 1, 1).trimmed());
    return values;
}

// The tab of that index (the last when beyond them) once its underline stands below it: a click
// while the page still fades in, or a notice still fades out, is not always taken.
QImage showTab(Driver& driver, const QRect& page, std::size_t index)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::vector<QPoint> labels = tabLabels(driver.settled(QStringLiteral("the tab bar")), page);
        const QPoint tab = labels.at(std::min(index, labels.size() - 1));
        driver.click(tab);
        if (waitFor([&] { return std::abs(selectedTab(driver.grab(), page).x() - tab.x()) < 30; }, 10'000))
            return driver.settled(QStringLiteral("the tab"));
    }
    fail(QStringLiteral("tab %1 never showed").arg(index));
    return {};
}

constexpr std::size_t kLastTab = 99;

QJsonObject phoneAt(Phones& phones, const QString& name, const QString& url, const QString& locale)
{
    return phones.call(QStringLiteral("phone"), {{QStringLiteral("name"), name}, {QStringLiteral("url"), url}, {QStringLiteral("locale"), locale}});
}

} // namespace

int main(int argc, char* argv[])
{
    // The driver grabs the virtual screen, whatever the test run set for the tests off screen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        out() << "usage: ostrel-e2e-first-day OSTREL SCREENSHOT_DIR" << Qt::endl;
        return 2;
    }
    const QString shots = QString::fromLocal8Bit(argv[2]);
    // The driver hands its environment to the program.
    qputenv("OSTREL_QUIET_SECONDS", QByteArray::number(kQuietSeconds));
    Driver driver(QString::fromLocal8Bit(argv[1]), shots);
    const QString pin = QStringLiteral("2468");
    const QString database = QDir(driver.data()).filePath(QStringLiteral("menu_host.sqlite"));
    const QString downloads = QDir(driver.home()).filePath(QStringLiteral("Downloads"));
    ostrel::test::TestPrinter printer;
    QProcess program;
    try {
        Phones phones(QStringLiteral(PHONES_SCRIPT), shots);
        driver.start(program);
        driver.findWindow();
        const auto [colours, firstLock] = setUpRestaurant(driver, pin, {.mongolianMenu = true});
        driver.type(pin);
        driver.keys({QStringLiteral("Return")});
        const QImage shell = driver.until([&](const QImage& now) { return showsSidebar(now, colours); }, QStringLiteral("the staff shell"));
        driver.shot(QStringLiteral("5-shell"));
        const QRect page = pageArea(shell, colours);
        const QRect window(QPoint(0, 0), driver.size());
        const QPoint settingsEntry = lastSidebarEntry(shell, colours);
        const QPoint reportsEntry = settingsEntry - QPoint(0, kSidebarEntry);
        const QPoint menuEntry = settingsEntry - QPoint(0, 2 * kSidebarEntry);
        const QPoint tablesEntry(settingsEntry.x(), 149);
        const auto inShell = [&](const QImage& now) { return showsSidebar(now, colours); };

        // A waiter, on the Settings page's Staff tab: the dialog opens on its name, then the PIN;
        // the role Waiter as it starts.
        driver.click(settingsEntry);
        driver.changedFrom(shell, QStringLiteral("the Settings page"));
        const QImage staff = showTab(driver, page, 3);
        const QRect belowTabs(page.left(), page.top() + 200, page.width(), page.height() - 200);
        driver.click(primaryText(staff, belowTabs).value_or(QPoint()));
        const QImage addStaff = driver.until([&](const QImage& now) { return !inShell(now); }, QStringLiteral("the Add staff dialog"));
        driver.type(QStringLiteral("Tuya"));
        driver.keys({QStringLiteral("Tab")});
        driver.type(QStringLiteral("1357"));
        const QImage staffFilled = driver.changedFrom(addStaff, QStringLiteral("the filled-in staff dialog"));
        driver.shot(QStringLiteral("6-waiter-dialog"));
        driver.click(lowestFilledButton(staffFilled, dialogBox(staffFilled)).value_or(QPoint()));
        driver.until(inShell, QStringLiteral("the staff list with the waiter"));
        driver.shot(QStringLiteral("6b-waiter-added"));
        if (queryNumber(database, "SELECT COUNT(*) FROM staff WHERE name = 'Tuya' AND role = 'waiter' AND active = 1") != 1)
            fail(QStringLiteral("the waiter was not stored"));

        // The loopback printer for kitchen tickets and bills, on the Tables & printers tab; the
        // kitchen screen's link read off its QR code there.
        const QImage printers = showTab(driver, page, 2);
        const QString kitchenLink = qrOnScreen(printers, shots);
        if (!kitchenLink.contains(QStringLiteral("/k/")))
            fail(QStringLiteral("the kitchen screen's QR code reads ") + kitchenLink);
        const QRect rightHalf(page.center().x(), page.top() + 200, page.width() / 2, page.height() - 200);
        driver.click(primaryText(printers, rightHalf).value_or(QPoint()));
        const QImage addPrinter = driver.until([&](const QImage& now) { return !inShell(now); }, QStringLiteral("the Add printer dialog"));
        // The dialog opens with the keys in its first field, the name.
        driver.keys({QStringLiteral("Tab")});
        driver.type(QStringLiteral("127.0.0.1"));
        driver.keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
        driver.type(QString::number(printer.server.serverPort()));
        const QRect printerDialog = dialogBox(addPrinter);
        // The Bills switch, the dialog's last.
        driver.click({printerDialog.left() + 52, printerDialog.bottom() - 126});
        const QImage printerFilled = driver.changedFrom(addPrinter, QStringLiteral("the filled-in printer dialog"));
        driver.shot(QStringLiteral("7-printer-dialog"));
        driver.click(lowestFilledButton(printerFilled, printerDialog).value_or(QPoint()));
        const QImage printerAdded = driver.until(inShell, QStringLiteral("the printers list"));
        driver.shot(QStringLiteral("7b-printer-added"));

        // The table cards, saved as pictures from the Menu page's QR codes tab: "Save all as
        // pictures" stands left of "Print all cards", the page's lowest filled button.
        driver.click(menuEntry);
        driver.changedFrom(printerAdded, QStringLiteral("the Menu page"));
        driver.shot(QStringLiteral("8-menu"));
        const QImage qrCodes = showTab(driver, page, kLastTab);
        const QPoint printAll = lowestFilledButton(qrCodes, page).value_or(QPoint());
        driver.click({buttonLeft(qrCodes, printAll) - 8 - 60, printAll.y()});
        const QString cards = QDir(downloads).filePath(QStringLiteral("Menu QR cards"));
        if (!waitFor([&] { return QFile::exists(QDir(cards).filePath(QStringLiteral("table-12.png"))); }, kScreenWait))
            fail(QStringLiteral("the table cards were not saved"));
        driver.changedFrom(qrCodes, QStringLiteral("the cards' notice"));
        driver.shot(QStringLiteral("8b-cards-saved"));
        QFile::copy(QDir(cards).filePath(QStringLiteral("table-1.png")), QDir(shots).filePath(QStringLiteral("8c-table-card.png")));
        const QString tableOne = decodedQr(QDir(cards).filePath(QStringLiteral("table-1.png")));
        const QString tableTwo = decodedQr(QDir(cards).filePath(QStringLiteral("table-2.png")));
        if (!QUrl(tableOne).path().startsWith(QStringLiteral("/t/")) || tableOne == tableTwo)
            fail(QStringLiteral("the cards read ") + tableOne + QStringLiteral(" and ") + tableTwo);

        // A guest's phone opens the first card's page; the price changed in the dish editor
        // reaches it without a reload.
        phoneAt(phones, QStringLiteral("anu"), tableOne, QStringLiteral("en-US"));
        phones.shot(QStringLiteral("anu"), QStringLiteral("9-phone-opened"));
        const QImage items = showTab(driver, page, 0);
        const QPoint addItem = mustFindButton(items, QRect(page.center().x(), page.top() + 200, page.width() / 2, 150), QStringLiteral("Add item"));
        // The dish rows came with the tab: a press acts on a row once it has stood still.
        pause(700);
        driver.click(addItem + QPoint(-451, 57));
        // The editor opens small and grows to most of the window's height once the dish is read.
        const QImage editor = driver.until([&](const QImage& now) { return !inShell(now) && dialogBox(now).height() > now.height() * 3 / 4; },
                                           QStringLiteral("the dish editor"));
        const QRect editorBox = dialogBox(editor);
        driver.click({editorBox.right() - 174, editorBox.top() + 293});
        driver.keys({QStringLiteral("ctrl+a")});
        // Measured from the selected old price: a few digits alone change too few pixels to tell.
        const QImage selected = driver.changedFrom(editor, QStringLiteral("the selected price"));
        driver.type(QStringLiteral("12.34"));
        const QImage priced = driver.changedFrom(selected, QStringLiteral("the new price"));
        driver.shot(QStringLiteral("10-price-changed"));
        driver.click(lowestFilledButton(priced, editorBox).value_or(QPoint()));
        driver.until(inShell, QStringLiteral("the Items tab after the save"));
        const QJsonObject priceSeen = phones.call(QStringLiteral("price"), {{QStringLiteral("name"), QStringLiteral("anu")}, {QStringLiteral("price"), QStringLiteral("$12.34")}});
        driver.shot(QStringLiteral("10b-price-saved"));
        phones.shot(QStringLiteral("anu"), QStringLiteral("10c-phone-price"));
        const int changedDish = priceSeen.value(QStringLiteral("dish")).toInt();

        // The same dish made today's special through its Today pill.
        const QImage beforeSpecial = driver.settled(QStringLiteral("the Items tab"));
        const QPoint pill = addItem + QPoint(-113, 68);
        driver.click(pill);
        driver.changedFrom(beforeSpecial, QStringLiteral("the Today menu"));
        driver.click(pill + QPoint(20, 93));
        driver.changedFrom(beforeSpecial, QStringLiteral("the special"));
        phones.call(QStringLiteral("specials"), {{QStringLiteral("name"), QStringLiteral("anu")}});
        driver.shot(QStringLiteral("11-special"));
        phones.shot(QStringLiteral("anu"), QStringLiteral("11b-phone-special"));
        if (queryNumber(database, "SELECT COUNT(*) FROM items WHERE price = 1234 AND special_date IS NOT NULL") != 1)
            fail(QStringLiteral("the price and the special were not stored together"));

        // Two phones at table 1 order, in English and Mongolian; one calls the waiter.
        if (phoneAt(phones, QStringLiteral("bold"), tableOne, QStringLiteral("mn-MN")).value(QStringLiteral("lang")).toString() != QStringLiteral("mn"))
            fail(QStringLiteral("the second phone does not show Mongolian"));
        phones.call(QStringLiteral("order"), {{QStringLiteral("name"), QStringLiteral("anu")}, {QStringLiteral("dishes"), QJsonArray{changedDish, 2}}, {QStringLiteral("guest"), QStringLiteral("Anu")}});
        phones.call(QStringLiteral("order"), {{QStringLiteral("name"), QStringLiteral("bold")}, {QStringLiteral("dishes"), QJsonArray{3}}, {QStringLiteral("guest"), QStringLiteral("Bold")}});
        phones.shot(QStringLiteral("bold"), QStringLiteral("12-phone-mongolian-order"));
        // The phones' first order opened the visit without a guest count: staff give it.
        if (queryNumber(database, "SELECT COUNT(*) FROM visits WHERE closed_at IS NULL AND guests IS NULL") != 1)
            fail(QStringLiteral("the phones' visit holds a guest count"));
        phones.call(QStringLiteral("waiter"), {{QStringLiteral("name"), QStringLiteral("anu")}});
        phones.shot(QStringLiteral("anu"), QStringLiteral("12b-phone-waiter-called"));

        // Staff seat table 2, so that it can be sent a gift; its phone accepts it.
        driver.click(tablesEntry);
        driver.until([&](const QImage& now) { return inShell(now) && differentPixels(now, beforeSpecial) > kChangedPixels; }, QStringLiteral("the tables page"));
        pause(1'000);
        const QImage calling = driver.settled(QStringLiteral("the tables page"));
        driver.shot(QStringLiteral("13-tables-waiter-called"));
        const QRect map = whiteBox(calling, page);
        const QPoint tableOnePlace = tableInFirstRow(calling, map, 0);
        const QPoint tableTwoPlace = tableInFirstRow(calling, map, 1);
        driver.click(tableTwoPlace);
        const QImage free = driver.until([&](const QImage& now) { return filledButton(now, page).has_value() && differentPixels(now, calling) > kChangedPixels; },
                                         QStringLiteral("table 2's detail"));
        driver.click(mustFindButton(free, page, QStringLiteral("Seat guests")));
        driver.changedFrom(free, QStringLiteral("the question how many guests"));
        driver.keys({QStringLiteral("ctrl+a")});
        driver.type(QStringLiteral("2"));
        driver.keys({QStringLiteral("Return")});
        const QImage seated = driver.until([&](const QImage& now) { return inShell(now) && differentPixels(now, free) > kChangedPixels; },
                                           QStringLiteral("table 2 seated"));
        driver.shot(QStringLiteral("13b-table-2-seated"));
        phoneAt(phones, QStringLiteral("chimeg"), tableTwo, QStringLiteral("en-US"));
        phones.call(QStringLiteral("gift"), {{QStringLiteral("name"), QStringLiteral("anu")}, {QStringLiteral("to"), QStringLiteral("2")},
                                             {QStringLiteral("dish"), QStringLiteral("Khuushuur")}, {QStringLiteral("message"), QStringLiteral("Welcome!")}});
        phones.call(QStringLiteral("accept"), {{QStringLiteral("name"), QStringLiteral("chimeg")}});
        phones.shot(QStringLiteral("chimeg"), QStringLiteral("14-phone-gift-accepted"));

        // The kitchen screen takes the three orders on and makes them ready; taking them on
        // prints their tickets.
        const QJsonObject cooked = phones.call(QStringLiteral("kitchen"), {{QStringLiteral("name"), QStringLiteral("kitchen")}, {QStringLiteral("url"), kitchenLink},
                                                                          {QStringLiteral("lines"), 4}});
        if (cooked.value(QStringLiteral("lines")).toInt() != 4)
            fail(QStringLiteral("the kitchen screen made %1 lines ready").arg(cooked.value(QStringLiteral("lines")).toInt()));
        phones.shot(QStringLiteral("kitchen"), QStringLiteral("15-kitchen-ready"));
        phones.call(QStringLiteral("lines"), {{QStringLiteral("name"), QStringLiteral("anu")}, {QStringLiteral("status"), QStringLiteral("ready")}});
        phones.shot(QStringLiteral("anu"), QStringLiteral("15b-phone-ready"));
        printedTickets(printer, 3, QStringLiteral("the kitchen's start"));
        for (std::size_t i = 0; i < printer.tickets.size(); ++i)
            saveTicket(printer.tickets[i], shots, QStringLiteral("16-kitchen-ticket-%1").arg(i + 1));
        const std::size_t kitchenTickets = printer.tickets.size();

        // Staff answer the call, serve the orders, take the bill in cash and by card, print
        // it and close the table.
        driver.click({page.left() + 36, 31});
        driver.until([&](const QImage& now) { return inShell(now) && differentPixels(now, seated) > kChangedPixels; }, QStringLiteral("the tables page again"));
        driver.click(tableOnePlace);
        const QRect orders(page.left(), 60, page.width() - 381, page.height() - 60);
        const QRect bill(page.right() - 380, 60, 380, page.height() - 60);
        QImage detail = driver.until([&](const QImage& now) { return filledButton(now, orders, kStep).has_value(); }, QStringLiteral("table 1's detail"));
        driver.shot(QStringLiteral("17-table-1"));
        // The header's "Number of guests", left of "Move or join".
        driver.click({page.right() - 291, 41});
        driver.changedFrom(detail, QStringLiteral("the question how many guests at table 1"));
        driver.keys({QStringLiteral("ctrl+a")});
        driver.type(QStringLiteral("2"));
        driver.keys({QStringLiteral("Return")});
        detail = driver.until([&](const QImage& now) { return inShell(now) && differentPixels(now, detail) > kChangedPixels; },
                              QStringLiteral("table 1's guest count"));
        if (queryNumber(database, "SELECT COUNT(*) FROM visits WHERE closed_at IS NULL AND guests = 2") != 2)
            fail(QStringLiteral("table 1's guest count was not stored"));
        for (int step = 0; step < 8; ++step) {
            const auto next = filledButton(detail, orders, kStep);
            if (!next)
                break;
            driver.click(*next);
            detail = driver.changedFrom(detail, QStringLiteral("the step taken"));
        }
        if (filledButton(detail, orders, kStep))
            fail(QStringLiteral("the table's steps did not end"));
        driver.shot(QStringLiteral("17b-table-1-served"));
        driver.click(mustFindButton(detail, bill, QStringLiteral("Record payment")));
        const QImage paying = driver.until([&](const QImage& now) { return !inShell(now); }, QStringLiteral("the payment dialog"));
        const QRect payment = dialogBox(paying);
        driver.click({payment.center().x(), payment.bottom() - 210});
        driver.keys({QStringLiteral("ctrl+a")});
        driver.type(QStringLiteral("10"));
        driver.keys({QStringLiteral("Tab"), QStringLiteral("space")});
        const QImage split = driver.changedFrom(paying, QStringLiteral("the second payment method"));
        driver.shot(QStringLiteral("18-payment-split"));
        driver.click(lowestFilledButton(split, dialogBox(split)).value_or(QPoint()));
        const QImage paid = driver.until([&](const QImage& now) { return inShell(now) && differentPixels(now.copy(bill), detail.copy(bill)) > kChangedPixels; },
                                         QStringLiteral("the paid bill"));
        driver.shot(QStringLiteral("18b-paid"));
        if (queryNumber(database, "SELECT COUNT(DISTINCT method) FROM payments WHERE voided_at IS NULL") != 2)
            fail(QStringLiteral("the payment was not stored in two methods"));
        const QPoint closeTable = mustFindButton(paid, bill, QStringLiteral("Close table"));
        driver.click(closeTable + QPoint(0, 45));
        printedTickets(printer, kitchenTickets + 1, QStringLiteral("Print bill"));
        saveTicket(printer.tickets.back(), shots, QStringLiteral("19-bill"));
        driver.click(closeTable);
        driver.changedFrom(paid, QStringLiteral("the question to close the table"));
        driver.keys({QStringLiteral("Return")});
        const QImage closed = driver.until([&](const QImage& now) { return inShell(now) && differentPixels(now.copy(bill), paid.copy(bill)) > kChangedPixels; },
                                           QStringLiteral("the tables page after closing the table"));
        driver.shot(QStringLiteral("19b-table-closed"));

        // The day's report: its sales equal what was paid.
        driver.click(reportsEntry);
        const QImage reports = driver.changedFrom(closed, QStringLiteral("the Reports page"));
        pause(2'000);
        driver.shot(QStringLiteral("20-reports"));
        driver.click(mustFindButton(driver.settled(QStringLiteral("the day's report")), belowTabs.adjusted(0, -60, 0, 0), QStringLiteral("Export CSV")));
        if (!waitFor([&] { return !QDir(downloads).entryList({QStringLiteral("menu-report-*.csv")}).isEmpty(); }, kScreenWait))
            fail(QStringLiteral("the report was not exported"));
        const QHash<QString, QString> report = reportFile(downloads);
        const qint64 payments = queryNumber(database, "SELECT SUM(amount) FROM payments WHERE voided_at IS NULL");
        if (report.value(QStringLiteral("Guests")) != QStringLiteral("2"))
            fail(QStringLiteral("the day's report counts %1 guests").arg(report.value(QStringLiteral("Guests"))));
        if (report.value(QStringLiteral("Sales")) != report.value(QStringLiteral("Paid")) || report.value(QStringLiteral("Paid")).remove(u'.').toLongLong() != payments)
            fail(QStringLiteral("the day's sales %1 and payments %2 differ from the %3 cents paid")
                     .arg(report.value(QStringLiteral("Sales")), report.value(QStringLiteral("Paid")))
                     .arg(payments));

        // A backup made on the This computer tab and listed there.
        driver.click(settingsEntry);
        driver.changedFrom(reports, QStringLiteral("the Settings page"));
        const QImage thisComputer = showTab(driver, page, kLastTab);
        driver.scroll(page.center(), 20);
        const QImage backups = driver.changedFrom(thisComputer, QStringLiteral("the Backups card"));
        const qint64 backupsBefore = QDir(QDir(driver.data()).filePath(QStringLiteral("backups"))).entryList(QDir::Files).size();
        driver.click(lowestFilledButton(backups, QRect(page.left(), 0, page.width() / 2, backups.height())).value_or(QPoint()));
        driver.changedFrom(backups, QStringLiteral("the new backup"));
        driver.shot(QStringLiteral("21-backup-listed"));
        if (QDir(QDir(driver.data()).filePath(QStringLiteral("backups"))).entryList(QDir::Files).size() <= backupsBefore)
            fail(QStringLiteral("no backup file was made"));

        const QJsonArray problems = phones.call(QStringLiteral("problems")).value(QStringLiteral("problems")).toArray();
        if (!problems.isEmpty())
            fail(QStringLiteral("the pages reported problems: ") + QString::fromUtf8(QJsonDocument(problems).toJson()));
        phones.call(QStringLiteral("close"));

        // Nobody touches the window on the Tables page: once the quiet time has passed it takes
        // next to nothing of a core.
        driver.click(tablesEntry);
        QElapsedTimer sinceInput;
        sinceInput.start();
        driver.changedFrom(backups, QStringLiteral("the tables page at the end"));
        driver.shot(QStringLiteral("22-tables-at-rest"));
        pause(int(std::max<qint64>(0, kQuietSeconds * 1'000 + 1'000 - sinceInput.elapsed())));
        const double atRest = cpuPercent(program.processId(), 10'000);
        out() << "at rest: " << atRest << " % of a core" << Qt::endl;
        if (atRest > kRestLimit)
            fail(QStringLiteral("the window at rest takes %1 % of a core").arg(atRest));
        driver.closeAndEndCleanly(program);
        out() << "e2e ok" << Qt::endl;
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        out() << "e2e failed: " << error.what() << Qt::endl;
        driver.shot(QStringLiteral("failed"));
        return EXIT_FAILURE;
    }
}
