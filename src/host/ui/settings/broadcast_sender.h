#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// Sends staff's message to every guest phone connected now; any signed-in member may.
class BroadcastSender : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // As long as a message may be; the field takes no more.
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)

public:
    explicit BroadcastSender(QObject* parent = nullptr);
    BroadcastSender(HostProviders& host, QObject* parent);

    [[nodiscard]] static int maxLength();

    // False, with nothing sent, when the text is blank; else sent and "Sent" shown.
    Q_INVOKABLE bool send(QQuickItem* context, const QString& text);

private:
    HostProviders& m_host;
};

} // namespace ostrel
