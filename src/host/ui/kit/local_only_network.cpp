// The staff screens' network access, limited to the program's own files.
#include "host/ui/kit/local_only_network.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ostrel {

namespace {

// An answer that fails as soon as the loop runs, before anything is sent anywhere.
class RefusedNetworkReply : public QNetworkReply {
public:
    // The reply is complete once constructed, with its error set and finished true; only the
    // signals are still to come.
    RefusedNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
    {
        setOperation(operation);
        setRequest(request);
        setUrl(request.url());
        setError(ContentAccessDenied, QStringLiteral("Staff screens read local files only"));
        open(ReadOnly | Unbuffered);
        setFinished(true);
        // Queued so the caller, who gets the reply only after this constructor, can connect first.
        // With `this` as context, a reply deleted before then emits nothing.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT errorOccurred(error());
                Q_EMIT finished();
            },
            Qt::QueuedConnection);
    }

    // Nothing is under way that could be cancelled.
    void abort() override {}

protected:
    // No body exists, so reads report that there is no data.
    qint64 readData(char*, qint64) override { return -1; }
};

class LocalOnlyNetworkManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        const QString scheme = request.url().scheme();
        // Everything else is refused, including http, https, data and a URL without a scheme. The
        // comparison can be exact because QUrl keeps schemes in lower case.
        if (scheme == u"qrc" || scheme == u"file")
            return QNetworkAccessManager::createRequest(operation, request, data);
        // The manager is the parent, so a reply nobody deletes goes with it.
        return new RefusedNetworkReply(operation, request, this);
    }
};

} // namespace

QNetworkAccessManager* LocalOnlyNetworkFactory::create(QObject* parent)
{
    // The QML engine may call this from more than one thread, so each call makes its own manager,
    // owned by the given parent.
    return new LocalOnlyNetworkManager(parent);
}

LocalOnlyNetworkFactory& LocalOnlyNetworkFactory::instance()
{
    // An engine doesn't take ownership of its factory, so this one object can serve several
    // engines and must not be deleted by them.
    static LocalOnlyNetworkFactory factory;
    return factory;
}

} // namespace ostrel
