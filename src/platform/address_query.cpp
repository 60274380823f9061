// The address details query on Linux: `ip -j addr` and `ip -j route` in place of the system query.
#include "platform/address_query.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <algorithm>

namespace ostrel {
namespace {

// Clamps at zero because QProcess takes a negative wait as "wait forever".
int remaining(const QDeadlineTimer& deadline)
{
    return int(std::max<qint64>(deadline.remainingTime(), 0));
}

// Yields nothing on a failed start, timeout, crash or non-zero exit, so an empty output still
// counts as success.
std::optional<QByteArray> run(const QStringList& arguments, const QDeadlineTimer& deadline)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(remaining(deadline)))
        return std::nullopt;
    if (!process.waitForFinished(remaining(deadline))) {
        process.kill();
        // A killed process still has to be collected before QProcess is destroyed; this can add up
        // to a second beyond the deadline.
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

} // namespace

// Joins the two outputs by interface name without running anything. Unreadable JSON parses to an
// empty array, so bad address data gives "[]", not an error.
QString addressDetailsFrom(const QByteArray& addrJson, const QByteArray& routeJson)
{
    QHash<QString, QString> gateways;
    for (const QJsonValue route : QJsonDocument::fromJson(routeJson).array()) {
        const QJsonObject r = route.toObject();
        const QString dev = r.value(QStringLiteral("dev")).toString();
        // The first default route listed for an interface wins; later ones are ignored.
        if (r.value(QStringLiteral("dst")).toString() == u"default" && !gateways.contains(dev))
            gateways.insert(dev, r.value(QStringLiteral("gateway")).toString());
    }
    QJsonArray out;
    for (const QJsonValue link : QJsonDocument::fromJson(addrJson).array()) {
        const QJsonObject l = link.toObject();
        if (l.value(QStringLiteral("link_type")).toString() == u"loopback")
            continue;
        const QString name = l.value(QStringLiteral("ifname")).toString();
        for (const QJsonValue info : l.value(QStringLiteral("addr_info")).toArray()) {
            const QJsonObject a = info.toObject();
            // Keeps IPv4 only. An interface with two such addresses gives two entries with the
            // same adapter and mac.
            if (a.value(QStringLiteral("family")).toString() != u"inet")
                continue;
            // A missing "dynamic" flag reads as false, so such an address is reported as
            // "Disabled".
            QJsonObject entry{{QStringLiteral("address"), a.value(QStringLiteral("local"))},
                              {QStringLiteral("adapter"), name},
                              {QStringLiteral("mac"), l.value(QStringLiteral("address"))},
                              {QStringLiteral("dhcp"), a.value(QStringLiteral("dynamic")).toBool() ? QStringLiteral("Enabled")
                                                                                                    : QStringLiteral("Disabled")}};
            // Without a default route the key is left out altogether.
            if (gateways.contains(name))
                entry.insert(QStringLiteral("gateway"), gateways.value(name));
            out.push_back(entry);
        }
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

std::optional<QString> queryAddressDetails(std::chrono::milliseconds limit)
{
    // One deadline covers both commands: with a limit of 3000 ms, if the first takes 800, the
    // second has 2200 left.
    const QDeadlineTimer deadline(limit);
    const auto addr = run({QStringLiteral("-j"), QStringLiteral("addr")}, deadline);
    if (!addr)
        return std::nullopt;
    const auto route = run({QStringLiteral("-j"), QStringLiteral("route")}, deadline);
    if (!route)
        return std::nullopt;
    return addressDetailsFrom(*addr, *route);
}

} // namespace ostrel
