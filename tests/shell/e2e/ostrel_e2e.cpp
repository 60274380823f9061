// End to end: the real program on an empty data folder under a virtual X server, driven by
// synthesized keys and clicks: the set-up, the staff shell, the floor editor, a table served from
// seat to close, the lock and the PIN pad, a change of staff language, a second start that ends at
// once, and the window's close that stops the host cleanly; a screenshot of each step.
//   ostrel-e2e OSTREL SCREENSHOT_DIR
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

QTextStream out(stdout);

// Long enough for a sanitizer build to open the host core, check a PIN or build a screen.
constexpr int kScreenWait = 120'000;
// A blinking cursor or a spinner's frame: the same screen still.
constexpr int kStillPixels = 200;
// Well more than a cursor changes: other texts or another screen.
constexpr int kChangedPixels = 400;

void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// Lets the loop run for a while, so this program's own X connection stays served.
void pause(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        pause(100);
    }
    return true;
}

int differentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += left[x] != right[x];
    }
    return count;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30'000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        fail(program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ") + QString::fromUtf8(tool.readAllStandardError()));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class Driver {
public:
    Driver(QString ostrel, QString shots) : m_ostrel(std::move(ostrel)), m_shots(std::move(shots))
    {
        QDir(m_home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(m_home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(m_shots);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
        m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // The staff language follows the computer's until staff choose one.
        m_env.remove(QStringLiteral("LC_ALL"));
        m_env.remove(QStringLiteral("LC_MESSAGES"));
        m_env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        // Qt's plugins are unloaded before the leak check, which then cannot tell whose their
        // leftovers are; leaks are the unit tests' business.
        m_env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    }

    QString data() const { return m_home.filePath(QStringLiteral("data/Ostrel/Ostrel")); }

    void start(QProcess& program)
    {
        program.setProcessEnvironment(m_env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(m_ostrel, {});
        if (!program.waitForStarted())
            fail(QStringLiteral("ostrel did not start"));
    }

    // Finds the window, and gives it the keyboard as a click on its title would: there is no
    // window manager to do it.
    void findWindow()
    {
        if (!waitFor([this] {
                QProcess tool;
                tool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Ostrel$")});
                tool.waitForFinished();
                m_windows = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
                return !m_windows.isEmpty();
            }, 60'000))
            fail(QStringLiteral("the window never showed"));
        const QString window = m_windows.first().trimmed();
        QHash<QString, int> geometry;
        const QStringList lines = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            geometry[line.section(u'=', 0, 0)] = line.section(u'=', 1).toInt();
        m_frame = QRect(geometry[QStringLiteral("X")], geometry[QStringLiteral("Y")], geometry[QStringLiteral("WIDTH")], geometry[QStringLiteral("HEIGHT")]);
        parkPointer();
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    }

    QImage grab() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, m_frame.x(), m_frame.y(), m_frame.width(), m_frame.height()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The window once it has stopped changing.
    QImage settled(const QString& what)
    {
        QImage last = grab();
        int still = 0;
        if (!waitFor([&] {
                const QImage now = grab();
                still = differentPixels(now, last) <= kStillPixels ? still + 1 : 0;
                last = now;
                return still >= 3;
            }, kScreenWait))
            fail(what + QStringLiteral(" never settled"));
        return last;
    }

    // The window once it shows more than a cursor's change from `before`, and has settled.
    QImage changedFrom(const QImage& before, const QString& what)
    {
        if (!waitFor([&] { return differentPixels(grab(), before) > kChangedPixels; }, kScreenWait))
            fail(what + QStringLiteral(" never showed"));
        return settled(what);
    }

    QImage until(const std::function<bool(const QImage&)>& shows, const QString& what)
    {
        if (!waitFor([&] { return shows(grab()); }, kScreenWait))
            fail(what + QStringLiteral(" never showed"));
        return settled(what);
    }

    void shot(const QString& name)
    {
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        picture.save(QDir(m_shots).filePath(name + QStringLiteral(".png")));
        out << "screenshot " << name << Qt::endl;
    }

    void keys(const QStringList& names) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names); }
    void type(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text}); }
    // Clicks and wheel turns, the pointer then back outside where it hovers over nothing.
    void click(QPoint inWindow)
    {
        const QPoint at = m_frame.topLeft() + inWindow;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        parkPointer();
    }
    void scroll(QPoint inWindow, int notches)
    {
        const QPoint at = m_frame.topLeft() + inWindow;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(notches), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("5")});
        parkPointer();
    }

    // Presses at `from`, moves in small steps to `to` and lets go there, as a hand drags.
    void drag(QPoint from, QPoint to)
    {
        const auto moveTo = [this](QPoint inWindow) {
            const QPoint at = m_frame.topLeft() + inWindow;
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
        };
        moveTo(from);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step)
            moveTo(from + (to - from) * step / kSteps);
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        parkPointer();
    }

    QSize size() const { return m_frame.size(); }

    // As the window manager's close button does: WM_DELETE_WINDOW to the window (to each window
    // of that name: the toolkit may list its own wrapper too).
    void closeWindow()
    {
        xcb_connection_t* x = xcb_connect(nullptr, nullptr);
        auto atom = [x](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(name)), name), nullptr);
            const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(reply);
            return value;
        };
        for (const QString& window : m_windows) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window.trimmed().toUInt();
            event.type = atom("WM_PROTOCOLS");
            event.data.data32[0] = atom("WM_DELETE_WINDOW");
            event.data.data32[1] = XCB_CURRENT_TIME;
            // Checked: the server may drop what it has not read yet when we hang up.
            free(xcb_request_check(x, xcb_send_event_checked(x, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event))));
        }
        xcb_disconnect(x);
    }

private:
    void parkPointer() { xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(m_frame.right() + 20), QString::number(m_frame.bottom() + 20)}); }
    void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }

    QString m_ostrel;
    QString m_shots;
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QStringList m_windows;
    QRect m_frame;
};

// The colours of the set-up screen's header bar and of the page behind it; the shell's sidebar
// has the header's colour down its left edge, the lock and set-up screens the page's.
struct Colours {
    QRgb card;
    QRgb page;
};

bool showsHeaderBar(const QImage& window)
{
    return window.pixel(4, 4) != window.pixel(4, window.height() / 2);
}

Colours coloursOf(const QImage& setup)
{
    return {setup.pixel(4, 4), setup.pixel(4, setup.height() / 2)};
}

bool showsSidebar(const QImage& window, const Colours& colours)
{
    return window.pixel(4, window.height() * 3 / 5) == colours.card;
}

// The page beside the sidebar: from the first column of another colour than the sidebar's.
QRect pageArea(const QImage& shell, const Colours& colours)
{
    const int y = shell.height() - 4;
    int edge = 0;
    while (edge < shell.width() && shell.pixel(edge, y) == colours.card)
        ++edge;
    return QRect(edge + 1, 0, shell.width() - edge - 1, shell.height());
}

// The first white box across the middle of `area`: the tables page's map.
QRect whiteBox(const QImage& image, const QRect& area)
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    const int y = area.center().y();
    int left = area.left();
    while (left <= area.right() && image.pixel(left, y) != kWhite)
        ++left;
    int right = left;
    while (right + 1 <= area.right() && image.pixel(right + 1, y) == kWhite)
        ++right;
    const int x = left + 2;
    int top = y;
    while (top - 1 >= area.top() && image.pixel(x, top - 1) == kWhite)
        --top;
    int bottom = y;
    while (bottom + 1 <= area.bottom() && image.pixel(x, bottom + 1) == kWhite)
        ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// An open dialog's frame: the outermost pure white over the dimmed window.
QRect dialogBox(const QImage& image)
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    const int y = image.height() / 2;
    int left = 0;
    while (left < image.width() - 1 && image.pixel(left, y) != kWhite)
        ++left;
    int right = image.width() - 1;
    while (right > left && image.pixel(right, y) != kWhite)
        --right;
    const int x = left + 2;
    int top = 0;
    while (top < image.height() - 1 && image.pixel(x, top) != kWhite)
        ++top;
    int bottom = image.height() - 1;
    while (bottom > top && image.pixel(x, bottom) != kWhite)
        --bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A point just inside the lowest thing drawn on the white of `area`: a table placed below the others.
QPoint lowestThing(const QImage& image, const QRect& area)
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    for (int y = area.bottom(); y >= area.top(); --y) {
        qint64 sumX = 0;
        int count = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != kWhite) {
                sumX += x;
                ++count;
            }
        if (count > 0)
            return QPoint(int(sumX / count), y - 12);
    }
    fail(QStringLiteral("nothing is drawn on the map"));
    return {};
}

// A point inside the first filled button of `area`, from the top: the first run of 16 pixels
// in the light theme's filled-button colour, halfway down the button.
std::optional<QPoint> filledButton(const QImage& image, const QRect& area)
{
    constexpr QRgb kFilled = qRgb(243, 227, 223);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = image.pixel(x, y) == kFilled ? run + 1 : 0;
            if (run < 16)
                continue;
            int bottom = y;
            while (bottom + 1 <= area.bottom() && image.pixel(x - 8, bottom + 1) == kFilled)
                ++bottom;
            return QPoint(x - 8, (y + bottom) / 2);
        }
    }
    return std::nullopt;
}

QPoint mustFindButton(const QImage& image, const QRect& area, const QString& what)
{
    const auto found = filledButton(image, area);
    if (!found)
        fail(QStringLiteral("no %1 button").arg(what));
    return *found;
}

// One number from the host's database.
qint64 queryNumber(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        fail(QStringLiteral("the database did not open"));
    }
    sqlite3_stmt* statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

// The sidebar's lock button: the last of its bottom row, 40 px square, 8 px in from its right
// edge (the first column of another colour) and 12 px up from the bottom.
QPoint lockButton(const QImage& shell, const Colours& colours)
{
    const int y = shell.height() - 4;
    int edge = 0;
    while (edge < shell.width() && shell.pixel(edge, y) == colours.card)
        ++edge;
    return {edge - 8 - 20, shell.height() - 12 - 20};
}

} // namespace

int main(int argc, char* argv[])
{
    // The driver grabs the virtual screen, whatever the test run set for the tests off screen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        out << "usage: ostrel-e2e OSTREL SCREENSHOT_DIR" << Qt::endl;
        return 2;
    }
    Driver driver(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QString pin = QStringLiteral("2468");
    QProcess first;
    QProcess second;
    try {
        driver.start(first);
        driver.findWindow();
        // The host core opens behind the window; the set-up screen follows, the only one with
        // a header bar.
        const QImage setup = driver.until(showsHeaderBar, QStringLiteral("the set-up screen"));
        const Colours colours = coloursOf(setup);
        driver.shot(QStringLiteral("1-setup"));

        // Tab order: the language list in the header, the restaurant's name, the tables, ...;
        // backwards from the header's list: the finish button, the PINs, the owner's name.
        driver.keys({QStringLiteral("Tab"), QStringLiteral("Tab")});
        driver.type(QStringLiteral("Harbour Lights"));
        driver.keys({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
        driver.type(QStringLiteral("12"));
        driver.keys({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"),
                     QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
        driver.type(QStringLiteral("Saruul"));
        driver.keys({QStringLiteral("Tab")});
        driver.type(pin);
        driver.keys({QStringLiteral("Tab")});
        driver.type(pin);
        driver.settled(QStringLiteral("the filled-in form"));
        driver.shot(QStringLiteral("2-setup-filled"));
        driver.scroll({driver.size().width() / 2, driver.size().height() / 2}, 15);
        // Scrolled to the end: the sample menu's switch, so a table can be served, and back into
        // the repeated PIN.
        driver.click({driver.size().width() / 2 - 287, 359});
        driver.click({driver.size().width() / 2, 754});
        driver.settled(QStringLiteral("the sample menu's switch"));
        driver.shot(QStringLiteral("3-setup-owner"));
        driver.keys({QStringLiteral("Tab"), QStringLiteral("space")});

        // Nobody is signed in yet: the lock screen, whose PIN pad has the keyboard.
        const QImage firstLock = driver.until([](const QImage& now) { return !showsHeaderBar(now); }, QStringLiteral("the lock screen after the set-up"));
        driver.shot(QStringLiteral("4-locked"));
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
        const QImage paying = driver.changedFrom(ordered, QStringLiteral("the payment dialog"));
        driver.shot(QStringLiteral("5h-payment-dialog"));
        const QRect payment = dialogBox(paying);
        driver.click(mustFindButton(paying, QRect(payment.left(), payment.bottom() - 90, payment.width(), 90), QStringLiteral("Save payment")));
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

        driver.closeWindow();
        if (!first.waitForFinished(60'000))
            fail(QStringLiteral("the window's close did not end the program"));
        if (first.exitStatus() != QProcess::NormalExit || first.exitCode() != 0)
            fail(QStringLiteral("the program ended with %1").arg(first.exitCode()));
        QFile errors(QDir(driver.data()).filePath(QStringLiteral("errors.log")));
        if (errors.open(QIODevice::ReadOnly) && errors.size() > 0)
            fail(QStringLiteral("the error log has entries: ") + QString::fromUtf8(errors.readAll()));
        const QString database = QDir(driver.data()).filePath(QStringLiteral("menu_host.sqlite"));
        if (!QFile::exists(database))
            fail(QStringLiteral("the host core never opened its database"));
        if (queryNumber(database, "SELECT COUNT(*) FROM visits v JOIN payments p ON p.visit_id = v.id "
                                  "WHERE v.closed_at IS NOT NULL AND v.guests = 2 AND p.method = 'cash' AND p.voided_at IS NULL") != 1)
            fail(QStringLiteral("the database does not hold the closed visit with its cash payment"));
        if (queryNumber(database, "SELECT group_concat(action, ' ') = 'seat staff_order payment close_table' FROM "
                                  "(SELECT action FROM audit_log WHERE action IN ('seat', 'staff_order', 'payment', 'close_table') ORDER BY id)") != 1)
            fail(QStringLiteral("the activity log does not hold the table's steps in order"));
        out << "e2e ok" << Qt::endl;
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        out << "e2e failed: " << error.what() << Qt::endl;
        driver.shot(QStringLiteral("failed"));
        return EXIT_FAILURE;
    }
}
