// End to end: the real program on an empty data folder under a virtual X server, driven by
// synthesized input (xdotool), with a screenshot of each step.
//   ostrel-e2e OSTREL SCREENSHOT_DIR
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

QTextStream out(stdout);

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

QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(30'000) || tool.exitCode() != 0)
        fail(QStringLiteral("xdotool %1 failed: %2").arg(arguments.join(u' '), QString::fromUtf8(tool.readAllStandardError())));
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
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
                m_window = QString::fromUtf8(tool.readAllStandardOutput()).trimmed().section(u'\n', 0, 0);
                return !m_window.isEmpty();
            }, 60'000))
            fail(QStringLiteral("the window never showed"));
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_window});
    }

    void shot(const QString& name)
    {
        const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        picture.save(QDir(m_shots).filePath(name + QStringLiteral(".png")));
        out << "screenshot " << name << Qt::endl;
    }
    void click(int x, int y)
    {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QString::number(x), QString::number(y)});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        pause(300);
    }
    void type(const QString& text)
    {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
        pause(300);
    }
    void key(const QString& keys)
    {
        for (const QString& one : keys.split(u' '))
            xdotool({QStringLiteral("key"), one});
        pause(300);
    }

    // As the window manager's close button does: WM_DELETE_WINDOW to the window.
    void closeWindow()
    {
        xcb_connection_t* x = xcb_connect(nullptr, nullptr);
        auto atom = [x](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(strlen(name)), name), nullptr);
            const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
            free(reply);
            return value;
        };
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_window.toUInt();
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(x);
        xcb_disconnect(x);
    }

private:
    QString m_ostrel;
    QString m_shots;
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QString m_window;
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
        pause(8000);
        driver.shot(QStringLiteral("1-setup"));
        out << "e2e ok" << Qt::endl;
        driver.closeWindow();
        if (!first.waitForFinished(20'000))
            fail(QStringLiteral("the window's close did not end the program"));
        return first.exitCode();
    } catch (const std::exception& error) {
        out << "e2e failed: " << error.what() << Qt::endl;
        return EXIT_FAILURE;
    }
}
