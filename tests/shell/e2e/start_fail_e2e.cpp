// End to end: the program started on a data folder it cannot write, on a real file system of its
// own (mounted in a mount namespace of the program's, so nothing is left behind if this test
// dies). The window's message is read from its accessibility tree; a SIGTERM then ends the
// program at once.
//   ostrel-e2e-start-fail OSTREL SCREENSHOT_DIR
#include "driver.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace e2e;

namespace {

QString g_ostrel;
QString g_shots;

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";

struct Node {
    QString service;
    QString path;
};

QDBusMessage call(const QDBusConnection& bus, const Node& node, const QString& interface, const QString& method,
                  const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, 5'000);
}

QList<Node> childrenOf(const QDBusConnection& bus, const Node& node)
{
    const QDBusMessage reply = call(bus, node, QString::fromLatin1(kAccessible), QStringLiteral("GetChildren"));
    QList<Node> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const auto list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        children << child;
    }
    list.endArray();
    return children;
}

QString nameOf(const QDBusConnection& bus, const Node& node)
{
    const QDBusMessage reply = call(bus, node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {QString::fromLatin1(kAccessible), QStringLiteral("Name")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

qint64 processOf(const QDBusConnection& bus, const QString& service)
{
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                                            << service,
                                        QDBus::Block, 5'000);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() ? reply.arguments().first().toLongLong() : -1;
}

// Every accessible name the program shows, as a screen reader would read them: only its own
// tree, as the program of the case before may still be listed.
QStringList shownTexts(const QDBusConnection& bus, qint64 program)
{
    QStringList texts;
    QList<Node> pending;
    for (const Node& application : childrenOf(bus, {QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")})) {
        if (processOf(bus, application.service) == program)
            pending << application;
    }
    while (!pending.isEmpty()) {
        const Node node = pending.takeFirst();
        if (const QString name = nameOf(bus, node); !name.isEmpty())
            texts << name;
        pending << childrenOf(bus, node);
    }
    return texts;
}

// The accessibility bus of the session this test runs in, which the program joins too.
std::optional<QDBusConnection> accessibilityBus()
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
                                       QStringLiteral("GetAddress")),
        QDBus::Block, 10'000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::connectToBus(reply.arguments().first().toString(), QStringLiteral("a11y"));
    if (!bus.isConnected())
        return std::nullopt;
    return bus;
}

struct Case {
    const char* name;
    // Run as root in the program's mount namespace with $1 the folder XDG_DATA_HOME names and
    // $2 the data folder in it: mounts a file system there that the program cannot write.
    const char* mount;
    // What the message must say besides the data folder.
    const char* remedy;
};

void PrintTo(const Case& disk, std::ostream* out)
{
    *out << disk.name;
}

class StartFail : public ::testing::TestWithParam<Case> {};

TEST_P(StartFail, NamesTheFolderAndEndsOnSigterm)
{
    if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "mounting a file system of the program's own takes root and unshare";
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "the window's texts are read over the accessibility bus: run under dbus-run-session";
    const std::optional<QDBusConnection> bus = accessibilityBus();
    if (!bus)
        GTEST_SKIP() << "no accessibility bus in this session";

    Driver driver(g_ostrel, g_shots);
    const QString dataHome = QDir(driver.home()).filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(dataHome));
    QProcess program;
    QProcessEnvironment environment = driver.environment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // unshare and sh hand their process over to the program: the SIGTERM below reaches it.
    program.start(QStringLiteral("unshare"),
                  {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-ec"),
                   QString::fromLatin1(GetParam().mount) + QStringLiteral("\nexec \"$3\""), QStringLiteral("sh"), dataHome,
                   driver.data(), g_ostrel});
    ASSERT_TRUE(program.waitForStarted());

    const QString folder = driver.data();
    const QString remedy = QString::fromLatin1(GetParam().remedy);
    QString message;
    const bool shown = waitFor([&] {
        for (const QString& text : shownTexts(*bus, program.processId())) {
            if (text.contains(folder))
                message = text;
        }
        return !message.isEmpty() || program.state() == QProcess::NotRunning;
    }, kScreenWait);
    if (!shown || message.isEmpty()) {
        program.kill();
        program.waitForFinished();
        FAIL() << "no text names the data folder " << folder.toStdString();
    }
    EXPECT_TRUE(message.contains(remedy)) << message.toStdString();
    // Finding the window by its name can wait long on the window of the case before.
    driver.watchWholeScreen();
    driver.settled(QStringLiteral("the start error"));
    driver.shot(QString::fromLatin1(GetParam().name));

    // How soon it ends is a figure to read, not a limit: a busy machine may take longer.
    QElapsedTimer clock;
    clock.start();
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(-1));
    out() << GetParam().name << ": ended " << clock.elapsed() << " ms after SIGTERM" << Qt::endl;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// The full disk: 64 KiB, the data folder made, then the rest taken by a file, so the database's
// first pages find no room.
// The read-only disk: the data folder made, then the file system mounted again read-only.
INSTANTIATE_TEST_SUITE_P(
    Disks, StartFail,
    ::testing::Values(Case{"full", "mount -t tmpfs -o size=64k tmpfs \"$1\"\nmkdir -p \"$2\"\n"
                                   "dd if=/dev/zero of=\"$1/filler\" bs=4k 2>/dev/null || true",
                           "Free some space, then try again."},
                      Case{"read_only", "mount -t tmpfs tmpfs \"$1\"\nmkdir -p \"$2\"\nmount -o remount,ro \"$1\"",
                           "Make the disk writable again, then try again."}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // The driver grabs the virtual screen, whatever the test run set for the tests off screen.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        out() << "usage: ostrel-e2e-start-fail OSTREL SCREENSHOT_DIR" << Qt::endl;
        return 2;
    }
    g_ostrel = QString::fromLocal8Bit(argv[1]);
    g_shots = QString::fromLocal8Bit(argv[2]);
    return RUN_ALL_TESTS();
}
