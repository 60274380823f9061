// The proxy choice for outgoing update requests, from the proxy variables of the environment.
#include "platform/system_proxy.h"

#include <QNetworkAccessManager>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

namespace ostrel {
namespace {

// Turns the proxy variables of the environment into a directive, "DIRECT" or "PROXY host:port",
// and the directive into the proxy of a network client. The variables are gathered into a map,
// rewritten as one server list and one bypass list, and a URL is then matched against both.
// Bypassing is settled before a server is looked for, and a server entry that cannot be used ends
// in a direct connection instead of an error. No settings are kept between requests, so a changed
// environment counts from the next one.
const QString kDirect = QStringLiteral("DIRECT");
const QString kProxyPrefix = QStringLiteral("PROXY ");

// "host:port" of a server entry; none for SOCKS or anything else.
std::optional<QString> hostAndPort(QString entry)
{
    // The port is required and the name may hold no colon, so "proxy.lan" alone gives none while
    // "proxy.lan:3128" passes.
    static const QRegularExpression form(QStringLiteral("^[^\\s:;]+:\\d{1,5}$"));
    entry = entry.trimmed();
    if (const qsizetype scheme = entry.indexOf(QStringLiteral("://")); scheme >= 0) {
        if (entry.left(scheme).toLower().startsWith(QStringLiteral("socks")))
            return std::nullopt;
        entry = entry.mid(scheme + 3);
    }
    entry = entry.section(u'/', 0, 0);
    if (!form.match(entry).hasMatch())
        return std::nullopt;
    return entry;
}

std::optional<QString> serverFor(const QString& servers, const QString& scheme)
{
    std::optional<QString> fallback;
    for (QString entry : servers.split(u';')) {
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        if (const qsizetype equals = entry.indexOf(u'='); equals >= 0) {
            // An entry for the scheme decides at once, even when its server is unusable; the
            // general entry is then not tried.
            if (entry.left(equals) == scheme.toLower())
                return hostAndPort(entry.mid(equals + 1));
        } else if (!fallback) {
            fallback = hostAndPort(entry);
        }
    }
    return fallback;
}

bool bypassed(const QString& bypass, const QString& host)
{
    const QString lowered = host.toLower();
    for (QString entry : bypass.split(u';')) {
        entry = entry.trimmed().toLower();
        if (entry.isEmpty())
            continue;
        if (entry == QStringLiteral("<local>")) {
            if (!lowered.contains(u'.'))
                return true;
            continue;
        }
        // Escaping comes first so that dots match only dots; the escaped "*" is then turned into a
        // wildcard. "*.shop.test" becomes ".*\.shop\.test", and anchoring makes it match the whole
        // host name.
        const QString pattern = QRegularExpression::escape(entry).replace(QStringLiteral("\\*"), QStringLiteral(".*"));
        if (QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(lowered).hasMatch())
            return true;
    }
    return false;
}

// A "no_proxy" entry as bypass patterns: a domain covers itself and the hosts below it.
QStringList bypassPatterns(QString entry)
{
    entry = entry.trimmed();
    if (entry.isEmpty())
        return {};
    if (entry == u'*')
        return {entry};
    if (entry.startsWith(u'.'))
        return {u'*' + entry};
    // "shop.test" covers "shop.test" and "pos.shop.test", but not "myshop.test", because the
    // wildcard form keeps its dot.
    return {entry, QStringLiteral("*.") + entry};
}

} // namespace

bool isLocalHost(const QString& host)
{
    return host == QStringLiteral("localhost") || host == QStringLiteral("::1") || host.startsWith(QStringLiteral("127."));
}

SystemProxy SystemProxy::read()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    Values values;
    for (const QString& name : environment.keys()) {
        const QString lowered = name.toLower();
        // The lower-case form wins, as most programs read it.
        if (lowered == QStringLiteral("http_proxy") || lowered == QStringLiteral("https_proxy") || lowered == QStringLiteral("no_proxy")) {
            // A lower-case name overwrites what is there and another spelling only fills a gap, so
            // the order of the keys does not matter.
            if (name == lowered || !values.contains(lowered))
                values.insert(lowered, environment.value(name));
        }
    }
    return fromValues(values);
}

SystemProxy SystemProxy::fromValues(const Values& values)
{
    SystemProxy proxy;
    QStringList servers;
    for (const char* scheme : {"http", "https"}) {
        const QString server = values.value(QString::fromLatin1(scheme) + QStringLiteral("_proxy")).trimmed();
        if (!server.isEmpty())
            servers.push_back(QString::fromLatin1(scheme) + u'=' + server);
    }
    proxy.enabled = !servers.isEmpty();
    proxy.servers = servers.join(u';');
    QStringList bypass;
    for (const QString& entry : values.value(QStringLiteral("no_proxy")).split(u','))
        bypass += bypassPatterns(entry);
    proxy.bypass = bypass.join(u';');
    return proxy;
}

QString SystemProxy::forUrl(const QUrl& url) const
{
    if (!enabled || servers.trimmed().isEmpty())
        return kDirect;
    const QString host = url.host();
    if (isLocalHost(host) || bypassed(bypass, host))
        return kDirect;
    const std::optional<QString> server = serverFor(servers, url.scheme());
    return server ? kProxyPrefix + *server : kDirect;
}

void SystemProxy::apply(QNetworkAccessManager& client, const QUrl& url)
{
    // A local address is settled without reading the environment.
    client.setProxy(isLocalHost(url.host()) ? QNetworkProxy(QNetworkProxy::NoProxy) : proxyOf(read().forUrl(url)));
}

QNetworkProxy proxyOf(const QString& directive)
{
    if (!directive.startsWith(kProxyPrefix))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QString server = directive.mid(kProxyPrefix.size());
    // The directive's server has a single colon, so this parts the name from the port.
    const qsizetype colon = server.lastIndexOf(u':');
    return QNetworkProxy(QNetworkProxy::HttpProxy, server.left(colon), server.mid(colon + 1).toUShort());
}

} // namespace ostrel
