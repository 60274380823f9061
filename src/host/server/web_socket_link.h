#pragma once

#include "host/server/answer_loop.h"
#include "host/server/web_socket.h"

#include <memory>

namespace ostrel {

// A server WebSocket as a message channel: its incoming messages, its sends, its close without
// a close code.
class WebSocketLink : public PhoneLink {
public:
    explicit WebSocketLink(std::shared_ptr<WebSocket> socket) : m_socket(std::move(socket)) {}

    [[nodiscard]] Stream<LinkMessage> stream() override { return m_socket->messages(); }
    void add(QString text) override { m_socket->send(text.toUtf8()); }
    void addUtf8(const QByteArray& text) override { m_socket->send(text); }
    void addLatest(const QByteArray& text) override { m_socket->sendLatest(text); }
    QCoro::Task<> close() override { return m_socket->close(); }

    [[nodiscard]] const std::shared_ptr<WebSocket>& socket() const { return m_socket; }

private:
    std::shared_ptr<WebSocket> m_socket;
};

} // namespace ostrel
