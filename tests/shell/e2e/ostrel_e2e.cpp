// End to end: the real program on an empty data folder under a virtual X server: its window, a
// second start that ends at once, and the window's close that stops the host cleanly; a
// screenshot of each step.
//   ostrel-e2e OSTREL SCREENSHOT_DIR
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

QTextStream out(stdout);

// Long enough for a sanitizer build to open the host core and draw its first screen.
constexpr int kSettle = 15'000;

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
    }

    void shot(const QString& name)
    {
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        picture.save(QDir(m_shots).filePath(name + QStringLiteral(".png")));
        out << "screenshot " << name << Qt::endl;
    }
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
            xcb_send_event(x, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        }
        xcb_flush(x);
        xcb_disconnect(x);
    }

private:
    QString m_ostrel;
    QString m_shots;
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QStringList m_windows;
};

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
    try {
        Driver driver(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
        QProcess first;
        driver.start(first);
        driver.findWindow();
        // The host core opens behind the window; the set-up screen follows.
        pause(kSettle);
        driver.shot(QStringLiteral("1-setup"));

        QProcess second;
        driver.start(second);
        if (!second.waitForFinished(30'000) || second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
            fail(QStringLiteral("a second start did not end with 0"));
        if (first.state() != QProcess::Running)
            fail(QStringLiteral("the first start ended with the second"));
        driver.shot(QStringLiteral("2-after-second-start"));

        driver.closeWindow();
        if (!first.waitForFinished(60'000))
            fail(QStringLiteral("the window's close did not end the program"));
        if (first.exitStatus() != QProcess::NormalExit || first.exitCode() != 0)
            fail(QStringLiteral("the program ended with %1").arg(first.exitCode()));
        QFile errors(QDir(driver.data()).filePath(QStringLiteral("errors.log")));
        if (errors.open(QIODevice::ReadOnly) && errors.size() > 0)
            fail(QStringLiteral("the error log has entries: ") + QString::fromUtf8(errors.readAll()));
        if (!QFile::exists(QDir(driver.data()).filePath(QStringLiteral("menu_host.sqlite"))))
            fail(QStringLiteral("the host core never opened its database"));
        out << "e2e ok" << Qt::endl;
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        out << "e2e failed: " << error.what() << Qt::endl;
        return EXIT_FAILURE;
    }
}
