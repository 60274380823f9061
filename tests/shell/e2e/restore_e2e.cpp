// End to end: a backup put back from the Settings page. The program is set up on an empty data
// folder; on the This computer tab a backup is made, then a table is added to the database, the
// backup is chosen to be put back and "Close Ostrel now" ends the program. Started again, the
// data is the backup's. A screenshot of each step.
//   ostrel-e2e-restore OSTREL SCREENSHOT_DIR
#include "driver.h"
#include "finders.h"
#include "set_up_flow.h"

#include <cstdlib>

using namespace e2e;

namespace {

// The Backups card's "Back up now", in the left column of the This computer tab scrolled to
// its end: the lowest filled button there.
QPoint backUpNow(const QImage& image, const QRect& page)
{
    const auto found = lowestFilledButton(image, QRect(page.left(), 0, page.width() / 2, image.height()));
    if (!found)
        fail(QStringLiteral("no Back up now button"));
    return *found;
}

} // namespace

int main(int argc, char* argv[])
{
    // The driver grabs the virtual screen, whatever the test run set for the tests off screen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        out() << "usage: ostrel-e2e-restore OSTREL SCREENSHOT_DIR" << Qt::endl;
        return 2;
    }
    Driver driver(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QString pin = QStringLiteral("2468");
    const QString database = QDir(driver.data()).filePath(QStringLiteral("menu_host.sqlite"));
    QProcess first;
    QProcess again;
    try {
        driver.start(first);
        driver.findWindow();
        const Colours colours = setUpRestaurant(driver, pin).colours;
        driver.type(pin);
        driver.keys({QStringLiteral("Return")});
        const QImage shell = driver.until([&](const QImage& now) { return showsSidebar(now, colours); }, QStringLiteral("the staff shell"));
        driver.shot(QStringLiteral("5-shell"));
        const QRect page = pageArea(shell, colours);

        driver.click(lastSidebarEntry(shell, colours));
        const QImage settings = driver.changedFrom(shell, QStringLiteral("the Settings page"));
        driver.shot(QStringLiteral("6-settings"));
        driver.click(lastTab(settings, page));
        const QImage thisComputer = driver.changedFrom(settings, QStringLiteral("the This computer tab"));
        driver.shot(QStringLiteral("7-this-computer"));
        driver.scroll(page.center(), 20);
        const QImage scrolled = driver.changedFrom(thisComputer, QStringLiteral("the Backups card"));
        driver.shot(QStringLiteral("8-backups"));

        // A backup of the restaurant as set up, then a table more behind the program's back.
        driver.click(backUpNow(scrolled, page));
        const QImage backedUp = driver.changedFrom(scrolled, QStringLiteral("the new backup"));
        driver.shot(QStringLiteral("9-backed-up"));
        if (queryNumber(database, "SELECT COUNT(*) FROM dining_tables") != 12)
            fail(QStringLiteral("the set-up did not make 12 tables"));
        execute(database, "INSERT INTO dining_tables (label) VALUES ('13')");
        if (queryNumber(database, "SELECT COUNT(*) FROM dining_tables") != 13)
            fail(QStringLiteral("the table added behind the program's back is not there"));

        // The newest backup's Restore, confirmed in the question's action at its lower right.
        const QRect leftColumn(page.left(), 0, page.width() / 2, backedUp.height());
        const QPoint button = backUpNow(backedUp, page);
        const auto restore = topTextButtonAbove(backedUp, leftColumn, button.y() - 26);
        if (!restore)
            fail(QStringLiteral("no backup to put back"));
        // The new backup moved the rows down: a press acts on a row once it has stood still.
        pause(700);
        driver.click(*restore);
        // The question grown to its full 480 px: a press outside it, as one on it while it still
        // grows can be, closes it.
        const QImage asked = driver.until([&](const QImage& now) { return !showsSidebar(now, colours) && dialogBox(now).width() >= 470; },
                                          QStringLiteral("the question to put the backup back"));
        driver.shot(QStringLiteral("10-restore-asked"));
        const QRect question = dialogBox(asked);
        driver.click({question.right() - 24 - 30, question.bottom() - 16 - 20});
        // The notice of the restore at the next start moves the buttons below it down.
        const QImage pending = driver.until(
            [&](const QImage& now) {
                return showsSidebar(now, colours) && lowestFilledButton(now, leftColumn).value_or(button).y() > button.y() + 40;
            },
            QStringLiteral("the restore at the next start"));
        driver.shot(QStringLiteral("11-restore-pending"));

        // "Close Ostrel now", the filled button of the notice above the backups.
        const QPoint moved = backUpNow(pending, page);
        const auto closeNow = lowestFilledButton(pending, QRect(page.left(), moved.y() - 400, page.width() / 2, 400 - 30));
        if (!closeNow)
            fail(QStringLiteral("no Close Ostrel now button"));
        driver.click(*closeNow);
        if (!first.waitForFinished(60'000))
            fail(QStringLiteral("Close Ostrel now did not end the program"));
        if (first.exitStatus() != QProcess::NormalExit || first.exitCode() != 0)
            fail(QStringLiteral("the program ended with %1").arg(first.exitCode()));

        // Started again, the backup is put back before the lock screen shows.
        driver.start(again);
        driver.findWindow();
        driver.until([&](const QImage& now) { return !showsHeaderBar(now) && !showsSidebar(now, colours); },
                     QStringLiteral("the lock screen after the restore"));
        driver.shot(QStringLiteral("12-started-again"));
        driver.closeAndEndCleanly(again);
        if (queryNumber(database, "SELECT COUNT(*) FROM dining_tables") != 12
            || queryNumber(database, "SELECT COUNT(*) FROM dining_tables WHERE label = '13'") != 0)
            fail(QStringLiteral("the database is not the backup's"));
        out() << "e2e ok" << Qt::endl;
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        out() << "e2e failed: " << error.what() << Qt::endl;
        driver.shot(QStringLiteral("failed"));
        return EXIT_FAILURE;
    }
}
