// Driving the real program: the helpers behind the driver.
#include "driver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include <sqlite3.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace e2e {

// Gives the end-to-end tests their waiting, picture comparison, tool runs and database access, and
// the Driver its checks before the first start and at the end. Every failure goes through one
// exception, so code after such a call relies on not being reached, and handles are released
// before it. Waiting is polling with an event loop running in between. Closing works on the window
// ids the Driver found earlier, so the window must have been looked for first.
void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

// Asleep between events: the program under test and the phones' browser need the cores.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The condition is checked before the clock, so it gets at least one try and one last try after
// the final pause. The limit can be overrun by a pause or a slow check: with 250 ms and a quick
// check, the tries come at about 0, 100, 200 and 300 ms.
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
    // Pictures of different sizes cannot be compared point by point, so every pixel of the first
    // counts as different.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading rows as QRgb needs 32-bit pixels in both pictures; `Driver::grab` converts to
        // such a format.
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
    // The wait comes first, as the exit status and code mean something only once the tool has
    // ended. A tool that could not start fails the wait too.
    if (!tool.waitForFinished(30'000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        fail(program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ") + QString::fromUtf8(tool.readAllStandardError()));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

qint64 queryNumber(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a connection even when opening fails, and it must be closed before
        // `fail` throws.
        sqlite3_close(db);
        fail(QStringLiteral("the database did not open"));
    }
    sqlite3_stmt* statement = nullptr;
    // Stays -1 when the statement does not compile or gives no row; a NULL in the column reads as
    // 0.
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    // The statement goes first: SQLite refuses to close a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

void execute(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    // Each step runs only if the one before succeeded. The timeout has to be set before the
    // statement, which then waits up to 10 seconds for another writer's lock.
    const bool done = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                      && sqlite3_busy_timeout(db, 10'000) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Copied before the close, since the message belongs to the connection.
    const QString error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    if (!done)
        fail(QStringLiteral("the database did not take the change: ") + error);
}

void Driver::requireFreePorts()
{
    for (const quint16 port : {80, 8080}) {
        // A probe lives for one round, so its port is free again before the program starts. Only
        // an address in use counts: being refused port 80 for lack of rights is no failure here.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::AnyIPv4, port) && probe.serverError() == QAbstractSocket::AddressInUseError)
            fail(QStringLiteral("Port %1 is in use: the program needs ports 80 and 8080. Stop what listens there, or run "
                                "the test as root, which gives it a network of its own.").arg(port));
    }
}

void Driver::closeAndEndCleanly(QProcess& program)
{
    closeWindow();
    if (!program.waitForFinished(60'000))
        fail(QStringLiteral("the window's close did not end the program"));
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        fail(QStringLiteral("the program ended with %1").arg(program.exitCode()));
    // Read only after the program has ended, when nothing more can be written. A log that does not
    // exist passes like an empty one.
    QFile errors(QDir(data()).filePath(QStringLiteral("errors.log")));
    if (errors.open(QIODevice::ReadOnly) && errors.size() > 0)
        fail(QStringLiteral("the error log has entries: ") + QString::fromUtf8(errors.readAll()));
}

void Driver::closeWindow()
{
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    auto atom = [x](const char* name) {
        // The reply is allocated by xcb and freed here; without one the atom is none.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    };
    // The ids are the decimal lines that `findWindow` kept from xdotool. If it never ran, the list
    // is empty and nothing is sent.
    for (const QString& window : m_windows) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window.trimmed().toUInt();
        // The form ICCCM lays down for a polite close: the type names the protocol family, the
        // first data word the request and the second the time.
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        // Checked: the server may drop what it has not read yet when we hang up.
        free(xcb_request_check(x, xcb_send_event_checked(x, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event))));
    }
    xcb_disconnect(x);
}

} // namespace e2e
