// The desktop's dark and reduced-motion settings through the desktop portal.
#include "host/ui/kit/desktop_settings.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>

namespace ostrel {

namespace {

constexpr int kPortalTimeoutMs = 500;
constexpr uint kPreferDark = 1;

std::optional<QVariant> portalSetting(const QString& group, const QString& key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusInterface portal(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
                          QStringLiteral("org.freedesktop.portal.Settings"), bus);
    if (!portal.isValid())
        return std::nullopt;
    portal.setTimeout(kPortalTimeoutMs);
    const QDBusReply<QDBusVariant> reply = portal.call(QStringLiteral("Read"), group, key);
    if (!reply.isValid())
        return std::nullopt;
    // The portal wraps the value in one more variant.
    QVariant value = reply.value().variant();
    if (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

std::optional<bool> desktopPrefersDark()
{
    const auto scheme = portalSetting(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"));
    if (!scheme)
        return std::nullopt;
    return scheme->toUInt() == kPreferDark;
}

std::optional<bool> desktopReducesMotion()
{
    const auto animations = portalSetting(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"));
    if (!animations)
        return std::nullopt;
    return !animations->toBool();
}

} // namespace ostrel
