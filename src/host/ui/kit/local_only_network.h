#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace ostrel {

// The staff screens' network: what a guest wrote must never become a request from the till, so
// their engines read qrc: and file: addresses and answer every other address with an error. The
// image providers (image://) are served by the engine itself and never come here.
class LocalOnlyNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;

    // The one factory the engines share: an engine does not own the factory it is given.
    static LocalOnlyNetworkFactory& instance();
};

} // namespace ostrel
