// End to end: the real program on an empty data folder under a virtual X server, driven by
// synthesized keys and clicks: the set-up, the staff shell, the floor editor, a table served from
// seat to close, the lock and the PIN pad, a change of staff language, a second start that ends at
// once, and the window's close that stops the host cleanly; a screenshot of each step.
//   ostrel-e2e OSTREL SCREENSHOT_DIR
#include "driver.h"
#include "finders.h"
#include "set_up_flow.h"

#include <cstdlib>

using namespace e2e;

int main(int argc, char* argv[])
{
    // The driver grabs the virtual screen, whatever the test run set for the tests off screen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        out() << "usage: ostrel-e2e OSTREL SCREENSHOT_DIR" << Qt::endl;
        return 2;
    }
    Driver driver(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QString pin = QStringLiteral("2468");
    QProcess first;
    QProcess second;
    try {
        driver.start(first);
        driver.findWindow();
        const auto [colours, firstLock] = setUpRestaurant(driver, pin);
        driver.type(pin);
        driver.keys({QStringLiteral("Return")});
        const QImage shell = driver.until([&](const QImage& now) { return showsSidebar(now, colours); }, QStringLiteral("the staff shell"));
        driver.shot(QStringLiteral("5-shell"));

        // The tables page's last title action opens the floor editor over the whole window. A
        // table dragged from its list onto the floor is selected, which puts its properties where
        // the help was; Save stores it and goes back to the tables page, whose map then shows the
        // table there.
        const QRect page = pageArea(shell, colours);
        const QRect window(QPoint(0, 0), driver.size());
        driver.click({page.right() - 32 - 20, page.top() + 24 + 28});
        const QImage editor = driver.changedFrom(shell, QStringLiteral("the floor editor"));
        driver.shot(QStringLiteral("5a-floor-editor"));
        const QRect properties(window.right() - 320, 130, 320, 200);
        const QPoint floor(261 + (window.width() - 261 - 321) / 2, 120 + (window.height() - 160) / 2);
        bool dropped = false;
        for (int y = 160; y < 420 && !dropped; y += 26) {
            driver.drag({120, y}, floor);
            dropped = waitFor([&] { return differentPixels(driver.grab().copy(properties), editor.copy(properties)) > kChangedPixels; }, 3'000);
        }
        if (!dropped)
            fail(QStringLiteral("no table could be dragged from the list onto the floor"));
        const QImage placed = driver.settled(QStringLiteral("the dropped table"));
        driver.shot(QStringLiteral("5b-table-dropped"));
        driver.click(mustFindButton(placed, QRect(window.right() - 200, 0, 200, 70), QStringLiteral("Save")));
        const QRect title(page.left(), 0, page.width(), 100);
        driver.until([&](const QImage& now) {
            return showsSidebar(now, colours) && differentPixels(now.copy(title), shell.copy(title)) <= kStillPixels;
        }, QStringLiteral("the tables page after the save"));
        pause(2'000);
        const QImage tables = driver.settled(QStringLiteral("the tables page after the save"));
        const QRect map = whiteBox(shell, page);
        if (differentPixels(tables.copy(map), shell.copy(map)) <= kStillPixels)
            fail(QStringLiteral("the tables page does not show the placed table"));
        // The table stands in the middle of the floor, below the others; a toast shows lower.
        const QPoint placedTable = lowestThing(tables, map.adjusted(4, 4, -4, -160));
        driver.shot(QStringLiteral("5c-tables-after-floor-edit"));

        // The placed table's detail opens on a tap. Seat two guests, add the first dish of the menu, take the whole
        // bill in cash and close the table, which takes the detail away.
        const auto showsDetail = [&](const QImage& now) { return differentPixels(now.copy(title), shell.copy(title)) > kChangedPixels; };
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            driver.click(placedTable);
            opened = waitFor([&] { return showsDetail(driver.grab()); }, 10'000);
        }
        if (!opened)
            fail(QStringLiteral("a tap at %1,%2 did not open the table's detail").arg(placedTable.x()).arg(placedTable.y()));
        const QImage free = driver.until(showsDetail, QStringLiteral("the table's detail"));
        driver.shot(QStringLiteral("5d-table-free"));
        driver.click(mustFindButton(free, page, QStringLiteral("Seat guests")));
        driver.changedFrom(free, QStringLiteral("the question how many guests"));
        driver.keys({QStringLiteral("ctrl+a")});
        driver.type(QStringLiteral("2"));
        driver.keys({QStringLiteral("Return")});
        const QRect orders(page.left(), 60, page.width() - 381, 200);
        const QImage seated = driver.until([&](const QImage& now) { return showsSidebar(now, colours) && filledButton(now, orders); },
                                           QStringLiteral("the seated table"));
        driver.shot(QStringLiteral("5e-table-seated"));
        driver.click(mustFindButton(seated, orders, QStringLiteral("Add items")));
        // The dishes' add buttons in the left two thirds of the dialog, once the menu is read.
        const auto dishesOf = [&](const QImage& now) {
            const QRect box = dialogBox(now);
            return QRect(box.left(), box.top() + 60, box.width() * 2 / 3, box.height() - 160);
        };
        const QImage ordering = driver.until([&](const QImage& now) { return !showsSidebar(now, colours) && filledButton(now, dishesOf(now)); },
                                             QStringLiteral("the order dialog's dishes"));
        const QRect dialog = dialogBox(ordering);
        // The second dish: the sample menu's first asks for a size first.
        const QRect dishes = dishesOf(ordering);
        const QPoint firstDish = mustFindButton(ordering, dishes, QStringLiteral("add dish"));
        driver.click(mustFindButton(ordering, dishes.adjusted(0, firstDish.y() + 50 - dishes.top(), 0, 0), QStringLiteral("add dish")));
        const QImage chosen = driver.changedFrom(ordering, QStringLiteral("the chosen dish"));
        driver.shot(QStringLiteral("5f-order-dialog"));
        // The footer's right end, right of the dishes' buttons.
        const QRect dialogFooter(dialog.left() + dialog.width() * 2 / 3, dialog.bottom() - 70, dialog.width() / 3, 70);
        driver.click(mustFindButton(chosen, dialogFooter, QStringLiteral("Send to kitchen")));
        const QRect bill(page.right() - 380, 60, 380, page.height() - 60);
        const QImage ordered = driver.until([&](const QImage& now) {
            return showsSidebar(now, colours) && differentPixels(now.copy(bill), seated.copy(bill)) > kChangedPixels;
        },
                                            QStringLiteral("the table with its order"));
        driver.shot(QStringLiteral("5g-table-ordered"));
        driver.click(mustFindButton(ordered, bill, QStringLiteral("Record payment")));
        // "Save payment", in the dialog's footer once the dialog has come in.
        const auto footer = [](const QImage& now) {
            const QRect payment = dialogBox(now);
            return QRect(payment.left(), payment.bottom() - 90, payment.width(), 90);
        };
        const QImage paying = driver.until([&](const QImage& now) { return !showsSidebar(now, colours) && filledButton(now, footer(now)); },
                                           QStringLiteral("the payment dialog"));
        driver.shot(QStringLiteral("5h-payment-dialog"));
        driver.click(mustFindButton(paying, footer(paying), QStringLiteral("Save payment")));
        const QImage paid = driver.until([&](const QImage& now) {
            return showsSidebar(now, colours) && differentPixels(now.copy(bill), ordered.copy(bill)) > kChangedPixels;
        },
                                         QStringLiteral("the paid bill"));
        driver.shot(QStringLiteral("5i-table-paid"));
        driver.click(mustFindButton(paid, bill, QStringLiteral("Close table")));
        driver.changedFrom(paid, QStringLiteral("the question to close the table"));
        driver.keys({QStringLiteral("Return")});
        driver.until([&](const QImage& now) { return differentPixels(now.copy(title), shell.copy(title)) <= kStillPixels; },
                     QStringLiteral("the tables page after closing the table"));
        driver.shot(QStringLiteral("5j-table-closed"));

        driver.click(lockButton(shell, colours));
        const QImage locked = driver.until([&](const QImage& now) { return !showsSidebar(now, colours); }, QStringLiteral("the lock screen"));
        if (differentPixels(locked, firstLock) > kChangedPixels)
            fail(QStringLiteral("the lock button showed another screen than the lock screen"));
        driver.shot(QStringLiteral("6-locked-again"));

        // Tab moves from the pad to the staff language list below it, where Down chooses the
        // next language: Mongolian after English.
        driver.keys({QStringLiteral("Tab"), QStringLiteral("Down")});
        const QImage mongolian = driver.changedFrom(locked, QStringLiteral("the lock screen in Mongolian"));
        if (showsSidebar(mongolian, colours))
            fail(QStringLiteral("the language change unlocked the shell"));
        driver.shot(QStringLiteral("7-locked-mongolian"));

        driver.type(pin);
        driver.keys({QStringLiteral("Return")});
        const QImage unlocked = driver.until([&](const QImage& now) { return showsSidebar(now, colours); }, QStringLiteral("the shell after the PIN"));
        if (differentPixels(unlocked, shell) <= kChangedPixels)
            fail(QStringLiteral("the shell kept its English texts"));
        driver.shot(QStringLiteral("8-shell-mongolian"));

        driver.start(second);
        if (!second.waitForFinished(30'000) || second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
            fail(QStringLiteral("a second start did not end with 0"));
        if (first.state() != QProcess::Running)
            fail(QStringLiteral("the first start ended with the second"));
        driver.shot(QStringLiteral("9-after-second-start"));

        driver.closeAndEndCleanly(first);
        const QString database = QDir(driver.data()).filePath(QStringLiteral("menu_host.sqlite"));
        if (!QFile::exists(database))
            fail(QStringLiteral("the host core never opened its database"));
        if (queryNumber(database, "SELECT COUNT(*) FROM visits v JOIN payments p ON p.visit_id = v.id "
                                  "WHERE v.closed_at IS NOT NULL AND v.guests = 2 AND p.method = 'cash' AND p.voided_at IS NULL") != 1)
            fail(QStringLiteral("the database does not hold the closed visit with its cash payment"));
        if (queryNumber(database, "SELECT group_concat(action, ' ') = 'seat staff_order payment close_table' FROM "
                                  "(SELECT action FROM audit_log WHERE action IN ('seat', 'staff_order', 'payment', 'close_table') ORDER BY id)") != 1)
            fail(QStringLiteral("the activity log does not hold the table's steps in order"));
        out() << "e2e ok" << Qt::endl;
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        out() << "e2e failed: " << error.what() << Qt::endl;
        driver.shot(QStringLiteral("failed"));
        return EXIT_FAILURE;
    }
}
