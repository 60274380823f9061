#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class BusyState;
class HostProviders;

// The send action of a chat input: a staff reply to one table, or a post to the everyone room
// while no table is given. One send at a time; a failure is shown and `sent` is not announced,
// so the input keeps its text.
class ChatSender : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A table id, or null for the everyone room.
    Q_PROPERTY(QVariant tableId READ tableId WRITE setTableId NOTIFY tableIdChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit ChatSender(QObject* parent = nullptr);
    ChatSender(HostProviders& host, QObject* parent);

    [[nodiscard]] QVariant tableId() const { return m_tableId; }
    void setTableId(const QVariant& id);
    [[nodiscard]] bool busy() const;

    // Sends the trimmed text unless it is empty or a send is running.
    Q_INVOKABLE void send(const QString& text);
    QCoro::Task<> sendNow(QString text);

Q_SIGNALS:
    void tableIdChanged();
    void busyChanged();
    void sent();

private:
    QCoro::Task<> post(QString text);

    HostProviders& m_host;
    BusyState* m_busy;
    QVariant m_tableId;
};

} // namespace ostrel
