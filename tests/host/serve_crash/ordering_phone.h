#pragma once

#include <QTimer>
#include <QWebSocket>

#include <cstdint>
#include <string>
#include <set>

#include "core/protocol.h"

namespace ostrel::test {

// A phone at a table that orders one dish after another over a real WebSocket, each once the
// previous one is answered, and keeps the ids of the orders the host acknowledged.
class OrderingPhone {
public:
    OrderingPhone(quint16 port, const QString& tableCode, std::int64_t itemId, std::set<QString>& acknowledged)
        : m_itemId(itemId), m_acknowledged(acknowledged)
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) { received(text); });
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?table=%2").arg(port).arg(tableCode)));
    }

    [[nodiscard]] bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    // The first refusal other than "slow down"; empty while there is none.
    [[nodiscard]] const QString& refusal() const { return m_refusal; }

private:
    // A refused order waits this long before the next, so the phone's rate bucket refills.
    static constexpr int kWaitAfterTooFastMs = 250;

    void received(const QString& text)
    {
        const Envelope frame = Envelope::decode(utf8(text));
        if (frame.type == u"welcome") {
            order();
            return;
        }
        // Pushed messages (songs, the menu) carry no reference, so before the first order they would
        // match the empty one.
        if (m_frameId.isEmpty() || frame.payload.value("ref", std::string()) != utf8(m_frameId))
            return;
        if (frame.type == u"ack") {
            m_acknowledged.insert(m_orderId);
            order();
            return;
        }
        const std::string code = frame.payload.value("code", std::string());
        if (code == refusals::kTooFast)
            QTimer::singleShot(kWaitAfterTooFastMs, &m_socket, [this] { order(); });
        else if (m_refusal.isEmpty())
            m_refusal = fromUtf8(dumpJson(frame.payload));
    }

    void order()
    {
        m_orderId = newId();
        Json line = Json::object();
        line["itemId"] = m_itemId;
        line["qty"] = 1;
        Json order = Json::object();
        order["id"] = utf8(m_orderId);
        order["lines"] = Json::array({line});
        order["note"] = "";
        Json payload = Json::object();
        payload["order"] = order;
        payload["name"] = "";
        const Envelope frame{.type = QStringLiteral("order.submit"), .payload = payload};
        m_frameId = frame.id;
        m_socket.sendTextMessage(QString::fromStdString(frame.encode()));
    }

    QWebSocket m_socket;
    std::int64_t m_itemId;
    std::set<QString>& m_acknowledged;
    QString m_frameId;
    QString m_orderId;
    QString m_refusal;
};

} // namespace ostrel::test
