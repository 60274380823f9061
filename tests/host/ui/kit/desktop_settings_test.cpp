// The desktop's dark and reduced-motion wishes, read from portal settings and heard live over D-Bus.
#include "host/ui/kit/desktop_settings.h"

#include "support/run_task.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The signal's third argument is a D-Bus variant. Qt sends a bare QVariant as the type it holds,
// so the value has to be put in a QDBusVariant to keep the variant on the wire.
QVariant wrapped(const QVariant& value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

TEST(DesktopSettings, PortalSettingsReadAsTheWishesTheKitFollows)
{
    const QString appearance = QStringLiteral("org.freedesktop.appearance");
    const QString interface = QStringLiteral("org.gnome.desktop.interface");
    // enable-animations is turned round: false there means reduceMotion is true. A key counts only
    // in its own group, so color-scheme under the GNOME interface gives nothing. Wrapped and bare
    // values must read alike.
    const struct {
        QString group;
        QString key;
        QVariant value;
        std::optional<DesktopSetting> setting;
    } cases[] = {
        {appearance, "color-scheme", 1u, DesktopSetting{DesktopWish::dark, true}},
        // 0 is no preference and 2 prefers light.
        {appearance, "color-scheme", 0u, DesktopSetting{DesktopWish::dark, false}},
        {appearance, "color-scheme", 2u, DesktopSetting{DesktopWish::dark, false}},
        {appearance, "color-scheme", wrapped(1u), DesktopSetting{DesktopWish::dark, true}},
        {interface, "enable-animations", false, DesktopSetting{DesktopWish::reduceMotion, true}},
        {interface, "enable-animations", wrapped(true), DesktopSetting{DesktopWish::reduceMotion, false}},
        {appearance, "accent-color", 1u, std::nullopt},
        {interface, "color-scheme", 1u, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDesktopSetting(c.group, c.key, c.value), c.setting) << c.group.toStdString() << " " << c.key.toStdString();
}

// A bus of its own with a stand-in portal that announces a changed setting.
TEST(DesktopSettings, AChangeAnnouncedByThePortalIsHeardWhileRunning)
{
    QProcess daemon;
    // Without forking, the bus stays this process's child and ends with terminate() below. The
    // printed address is the only way to learn where it listens.
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!daemon.waitForStarted())
        GTEST_SKIP() << "no dbus-daemon";
    ASSERT_TRUE(daemon.waitForReadyRead());
    // The line read still ends in a newline, which is no part of the address.
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();

    // Two connections play the two sides: one owns the portal's name and sends, the other listens
    // as the host would.
    QDBusConnection portal = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
    QDBusConnection host = QDBusConnection::connectToBus(address, QStringLiteral("host"));
    ASSERT_TRUE(portal.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    // Declared before the watch, whose callback refers to it, so that it is destroyed after the
    // watch.
    std::vector<DesktopSetting> heard;
    DesktopSettingsWatch watch([&](DesktopSetting s) { heard.push_back(s); }, host);
    // A round trip after the watch asked for the signal, so that the bus applies its match
    // and the watch knows the portal's owner before anything is announced.
    ASSERT_TRUE(host.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")).value());

    // ASSERT_TRUE inside a lambda leaves only the lambda, so a failed send is recorded but the
    // test goes on.
    const auto announce = [&](const char* group, const char* key, const QVariant& value) {
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                          QStringLiteral("org.freedesktop.portal.Settings"),
                                                          QStringLiteral("SettingChanged"));
        changed << QString::fromUtf8(group) << QString::fromUtf8(key) << wrapped(value);
        ASSERT_TRUE(portal.send(changed));
    };
    // The setting nobody follows goes first. The bus keeps one sender's messages in order, so if
    // it were wrongly heard it would be among the first two entries and the comparison below would
    // fail.
    announce("org.freedesktop.appearance", "accent-color", 1u);
    announce("org.freedesktop.appearance", "color-scheme", 1u);
    announce("org.gnome.desktop.interface", "enable-animations", false);
    // Signals arrive through the event loop, which has to run before anything is heard.
    EXPECT_TRUE(test::runUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<DesktopSetting>{{DesktopWish::dark, true}, {DesktopWish::reduceMotion, true}}));

    // Connection names are shared by the whole process, and connecting again under a name still in
    // use gives back the old connection. Dropping both lets the test run again on a new bus.
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("host"));
    daemon.terminate();
    daemon.waitForFinished();
}

} // namespace
} // namespace ostrel
