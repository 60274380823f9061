// The desktop's dark and reduced-motion settings through the desktop portal, at start and live.
#include "host/ui/kit/desktop_settings.h"

#include "core/async/task.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>

namespace ostrel {

namespace {

// Asks the desktop portal over the session bus for two appearance settings and listens for their
// changes. The one-off queries go through portalWish, and the watch receives a bus signal; both
// hand the raw value to readDesktopSetting, so a start value and a live change are interpreted
// alike. A failure on the query path becomes an empty optional, which keeps "unknown" apart from
// "off".
constexpr int kPortalTimeoutMs = 500;
constexpr uint kPreferDark = 1;

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kAnimations = QStringLiteral("enable-animations");

// The portal may wrap a value in one more variant.
QVariant unwrapped(QVariant value)
{
    // Strips a single layer and leaves a plain value as it is.
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<bool> portalWish(const QString& group, const QString& key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusInterface portal(kPortalService, kPortalPath, kSettingsInterface, bus);
    if (!portal.isValid())
        return std::nullopt;
    // The call below blocks its thread, so this bounds the wait for a portal that does not answer.
    portal.setTimeout(kPortalTimeoutMs);
    const QDBusReply<QDBusVariant> reply = portal.call(QStringLiteral("Read"), group, key);
    if (!reply.isValid())
        return std::nullopt;
    // The variant() here removes the reply's outer wrapper; readDesktopSetting removes a second
    // one if present.
    const auto setting = readDesktopSetting(group, key, reply.value().variant());
    if (!setting)
        return std::nullopt;
    return setting->on;
}

} // namespace

std::optional<DesktopSetting> readDesktopSetting(const QString& group, const QString& key, const QVariant& value)
{
    const QVariant plain = unwrapped(value);
    // Only 1 counts as a wish for dark: 0 and 2 both give off, which is still an answer and not an
    // empty result.
    if (group == kAppearance && key == kColorScheme)
        return DesktopSetting{DesktopWish::dark, plain.toUInt() == kPreferDark};
    // The sense is reversed: the desktop stores whether animations are enabled, the kit asks
    // whether motion is to be reduced, so false turns the wish on.
    if (group == kInterface && key == kAnimations)
        return DesktopSetting{DesktopWish::reduceMotion, !plain.toBool()};
    return std::nullopt;
}

std::optional<bool> desktopPrefersDark()
{
    return portalWish(kAppearance, kColorScheme);
}

std::optional<bool> desktopReducesMotion()
{
    return portalWish(kInterface, kAnimations);
}

DesktopSettingsWatch::DesktopSettingsWatch(Listener listener, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_listener(std::move(listener))
{
    // The slot's argument type must be known before the bus can match the signal to it.
    qRegisterMetaType<QDBusVariant>();
    // Without a bus the watch still exists but stays silent. The slot is matched by its text
    // signature, so renaming it or changing its arguments breaks the connection without a compile
    // error.
    if (bus.isConnected())
        bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void DesktopSettingsWatch::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // The subscription is not narrowed to a key, so settings the kit does not follow arrive here
    // too and are dropped.
    if (const auto setting = readDesktopSetting(group, key, value.variant()))
        guarded([&] { m_listener(*setting); })();
}

} // namespace ostrel
