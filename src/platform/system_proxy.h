#pragma once

#include <QHash>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace ostrel {

// The user's proxy settings for the update check, read from the process environment
// ("http_proxy", "https_proxy", "no_proxy", in either case) afresh for every request.
class SystemProxy {
public:
    // The variables' values by their lower-case names.
    using Values = QHash<QString, QString>;

    bool enabled = false;
    // "scheme=host:port" entries, or one host:port for every scheme, separated by ";".
    QString servers;
    // Host patterns with "*" as wildcard, or "<local>", separated by ";".
    QString bypass;

    // The settings of this process's environment; never fails.
    [[nodiscard]] static SystemProxy read();
    [[nodiscard]] static SystemProxy fromValues(const Values& values);

    // "DIRECT" or "PROXY host:port" for a request to this address.
    [[nodiscard]] QString forUrl(const QUrl& url) const;
    // Gives the client the proxy choice for the address it is about to call.
    static void apply(QNetworkAccessManager& client, const QUrl& url);
};

[[nodiscard]] bool isLocalHost(const QString& host);
// The client's proxy for a directive of forUrl.
[[nodiscard]] QNetworkProxy proxyOf(const QString& directive);

} // namespace ostrel
