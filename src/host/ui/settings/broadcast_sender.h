#pragma once

#include "host/ui/kit/busy_state.h"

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
    Q_PROPERTY(ostrel::BusyState* sending READ sending CONSTANT)

public:
    explicit BroadcastSender(QObject* parent = nullptr);
    BroadcastSender(HostProviders& host, QObject* parent);

    [[nodiscard]] static int maxLength();
    [[nodiscard]] BusyState* sending() { return &m_sending; }

    // False, with nothing sent, when the text is blank or a send has just run; else sent and
    // "Sent" shown.
    Q_INVOKABLE bool send(QQuickItem* context, const QString& text);

private:
    HostProviders& m_host;
    BusyState m_sending;
};

} // namespace ostrel
