#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// The song requests panel: the queue as guests and house music fill it, whether a player is
// there to play it, and staff's play now, played, remove, skip and clear.
class SongRequestsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool playerThere READ playerThere NOTIFY changed)
    Q_PROPERTY(QString playerText READ playerText NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)

public:
    explicit SongRequestsModel(QObject* parent = nullptr);
    SongRequestsModel(HostProviders& host, QObject* parent);

    // {id, status, title, subtitle} in the queue's order.
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool playerThere() const;
    [[nodiscard]] QString playerText() const;
    // A request plays now.
    [[nodiscard]] bool playing() const;

    // "playing", "played" or "removed".
    Q_INVOKABLE void setStatus(QQuickItem* context, qint64 songId, const QString& status);
    Q_INVOKABLE void skip(QQuickItem* context);
    Q_INVOKABLE void clear(QQuickItem* context);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> skipNow(QPointer<QQuickItem> context);

    HostProviders& m_host;
};

} // namespace ostrel
