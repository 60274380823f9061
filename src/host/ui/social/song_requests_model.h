#pragma once

#include "host/ui/kit/keyed_rows.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// The song requests panel: the queue as guests and house music fill it, whether a player is
// there to play it, and staff's play now, played, remove, skip and clear. The queue's rows follow
// the host's list by the row, at most once a frame.
class SongRequestsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ostrel::KeyedRows* rows READ rows CONSTANT)
    Q_PROPERTY(bool playerThere READ playerThere NOTIFY changed)
    Q_PROPERTY(QString playerText READ playerText NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)

public:
    // A new list waits this long for the ones right behind it: about a frame.
    static constexpr int kCoalesceMs = 16;

    explicit SongRequestsModel(QObject* parent = nullptr);
    SongRequestsModel(HostProviders& host, QObject* parent);

    // Keyed by song id: status, title and subtitle, in the queue's order.
    [[nodiscard]] KeyedRows* rows() const { return m_rows; }
    [[nodiscard]] bool playerThere() const;
    [[nodiscard]] QString playerText() const;
    // A request plays now.
    [[nodiscard]] bool playing() const { return m_playing; }

    // "playing", "played" or "removed".
    Q_INVOKABLE void setStatus(QQuickItem* context, qint64 songId, const QString& status);
    Q_INVOKABLE void skip(QQuickItem* context);
    Q_INVOKABLE void clear(QQuickItem* context);

Q_SIGNALS:
    void changed();

private:
    void refresh();
    QCoro::Task<> skipNow(QPointer<QQuickItem> context);

    HostProviders& m_host;
    QTimer m_coalescing;
    KeyedRows* m_rows;
    bool m_playing = false;
};

} // namespace ostrel
