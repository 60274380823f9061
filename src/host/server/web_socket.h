#pragma once

#include "core/async/stream.h"
#include "host/server/answer_loop.h"
#include "host/server/guarded_socket.h"
#include "host/server/http_message.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct wslay_event_context;

namespace ostrel {

struct WebSocketOptions {
    // Every client is pinged this often, and each ping looks at whether it is still there.
    std::chrono::milliseconds pingInterval = std::chrono::seconds(10);
    // A client is dropped once it has stopped reading this long: while something waits for it,
    // when none of it reaches the client; once all of it has, when the client answers no ping.
    // Counted in pings, so a stall of the loop counts as one interval at most.
    std::chrono::milliseconds dropAfter = std::chrono::seconds(30);
};

// The server side of one WebSocket over a connection the HTTP layer handed over: frames through
// wslay, sizes checked by the guard before wslay sees a byte, our own ping. It lives until the
// connection is gone, whoever holds it.
class WebSocket : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kMessageTooBig = 1009;

    // Takes over the switched socket; `early` holds bytes read past the handshake.
    [[nodiscard]] static std::shared_ptr<WebSocket> start(QTcpSocket& socket, QByteArray early, WebSocketOptions options);
    ~WebSocket() override;

    // The incoming messages, text or binary, for one listener; nothing is read while nobody
    // listens or the listener is paused. Ends when the connection does.
    [[nodiscard]] Stream<LinkMessage> messages();
    // Queues one text message; dropped once closing.
    void send(const QByteArray& utf8);
    // Queues a text message that stands whole for any before it (a screen's state): it leaves
    // once the last one has been written out, and one given meanwhile replaces it, so a slow
    // reader gets the newest rather than a queue.
    void sendLatest(QByteArray utf8);
    // Sends a close frame, with the code when one is given, and completes once the connection is gone.
    QCoro::Task<> close(std::optional<quint16> code = std::nullopt, QByteArray reason = {});
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] QHostAddress peer() const { return m_peer; }

Q_SIGNALS:
    void finished();

private:
    struct Callbacks;
    friend struct Callbacks;

    WebSocket(QTcpSocket& socket, WebSocketOptions options);
    void pump();
    void flushOut();
    void received(int opcode, const QByteArray& payload);
    // Pings the client, or drops it once it has stopped reading.
    void ping();
    void drop();
    void finish();
    [[nodiscard]] bool canRead() const;
    // Bytes from the client not yet taken in: in our buffer, the socket's or the system's.
    [[nodiscard]] bool hasUnread() const;
    // Bytes written to the client so far that have reached it (left our buffer and the system's).
    [[nodiscard]] qint64 reached() const;
    void sendWaitingLatest(QTcpSocket& socket);

    GuardedSocket m_guarded;
    QHostAddress m_peer;
    wslay_event_context* m_context = nullptr;
    QByteArray m_input;
    qsizetype m_inputAt = 0;
    // The data message being received, and whether the frame being received belongs to it.
    QByteArray m_message;
    bool m_dataFrame = false;
    std::optional<StreamSink<LinkMessage>> m_sink;
    // The newest whole message waiting for the last one to be written out.
    std::optional<QByteArray> m_latest;
    // Bytes handed to the raw socket so far; where the last whole message handed over ends, and
    // its size.
    qint64 m_queued = 0;
    qint64 m_latestEnd = 0;
    qint64 m_latestSize = 0;
    QTimer m_pingTimer;
    QTimer m_closeTimer;
    bool m_pinged = false;
    // How far the client had taken in what we wrote at the last ping, for how many pings in a row
    // it has not read, and after how many it is dropped.
    qint64 m_reachedAtPing = 0;
    int m_quietPings = 0;
    int m_dropAfterPings = 1;
    // Something came from the client since the last ping.
    bool m_heard = false;
    bool m_pumping = false;
    bool m_done = false;
    // Keeps the socket alive until its connection is gone.
    std::shared_ptr<WebSocket> m_self;
};

using WebSocketHandler = std::function<QCoro::Task<>(std::shared_ptr<WebSocket>)>;

// The RFC 6455 accept value for a client's key.
[[nodiscard]] QByteArray webSocketAccept(const QByteArray& key);

// The answer that switches the connection to a WebSocket and hands it to `handler`; a request
// that is not a version-13 WebSocket handshake is answered 404.
[[nodiscard]] HttpResponse upgradeToWebSocket(const HttpRequest& request, WebSocketOptions options, WebSocketHandler handler);

} // namespace ostrel
