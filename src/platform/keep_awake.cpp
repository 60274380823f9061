// Keep-awake through the desktop's screen saver inhibition.
#include "platform/keep_awake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

#include <stdexcept>

namespace ostrel {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

bool keepDisplayAwake()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A missing session bus or an unregistered service is an ordinary false; only a call that was
    // made and failed throws.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService))
        return false;
    QDBusInterface saver(kService, QStringLiteral("/org/freedesktop/ScreenSaver"), kService, bus);
    const QDBusReply<uint> cookie =
        saver.call(QStringLiteral("Inhibit"), QStringLiteral("Ostrel"), QStringLiteral("The restaurant host is running"));
    // The cookie is checked but not kept: nothing here calls UnInhibit, as the inhibition is tied
    // to the shared session bus connection, which stays open.
    if (!cookie.isValid())
        throw std::runtime_error("Keeping the display awake failed: " + cookie.error().message().toStdString());
    return true;
}

} // namespace ostrel
