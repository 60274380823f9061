// The server side of a WebSocket: the handshake, wslay over the guarded socket, the ping.
#include "host/server/web_socket.h"

#include "core/async/task.h"

#include <QCoro/QCoroSignal>
#include <QCryptographicHash>
#include <QStringDecoder>

#include <wslay/wslay.h>

#include <sys/ioctl.h>

#include <algorithm>
#include <cstring>

namespace ostrel {
namespace {

constexpr qint64 kFrameReadChunk = 16 * 1024;
// A client that leaves this much unread, besides the whole message it is taking in, is dropped
// rather than buffered for.
constexpr qint64 kMaxUnsentFrameBytes = 8 * 1024 * 1024;
// How long a close frame we sent waits for the client's own.
constexpr auto kCloseWait = std::chrono::seconds(5);
constexpr const char* kHandshakeGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

bool hasHeader(const HttpRequest& request, const QByteArray& name)
{
    return std::any_of(request.headers.begin(), request.headers.end(), [&](const auto& h) { return h.first == name; });
}

// Bytes the system holds for the socket: `request` is FIONREAD for those received, TIOCOUTQ for
// those written and not yet acknowledged by the client.
qint64 systemQueue(const QTcpSocket& socket, unsigned long request)
{
    int waiting = 0;
    return ::ioctl(int(socket.socketDescriptor()), request, &waiting) == 0 ? waiting : 0;
}

bool isHandshake(const HttpRequest& request)
{
    bool upgrade = false;
    for (const QByteArray& part : request.header("connection").toLower().split(','))
        upgrade = upgrade || part.trimmed() == "upgrade";
    return upgrade && request.header("upgrade").toLower() == "websocket" && request.header("sec-websocket-version") == "13"
           && hasHeader(request, "sec-websocket-key");
}

} // namespace

struct WebSocket::Callbacks {
    static WebSocket& self(void* user) { return *static_cast<WebSocket*>(user); }

    static ssize_t recv(wslay_event_context_ptr context, uint8_t* buffer, size_t length, int, void* user)
    {
        WebSocket& s = self(user);
        const qsizetype left = s.m_input.size() - s.m_inputAt;
        if (left <= 0) {
            wslay_event_set_error(context, WSLAY_ERR_WOULDBLOCK);
            return -1;
        }
        const auto n = std::min<qsizetype>(left, qsizetype(length));
        std::memcpy(buffer, s.m_input.constData() + s.m_inputAt, std::size_t(n));
        s.m_inputAt += n;
        return n;
    }

    static ssize_t send(wslay_event_context_ptr context, const uint8_t* data, size_t length, int, void* user)
    {
        QTcpSocket* socket = self(user).m_guarded.socket();
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
            wslay_event_set_error(context, WSLAY_ERR_CALLBACK_FAILURE);
            return -1;
        }
        const qint64 written = socket->write(reinterpret_cast<const char*>(data), qint64(length));
        if (written < 0)
            wslay_event_set_error(context, WSLAY_ERR_CALLBACK_FAILURE);
        else
            self(user).m_queued += written;
        return ssize_t(written);
    }

    // Data messages are collected here rather than by wslay, which keeps a separate allocation
    // for every frame: a message cut into one-byte fragments would cost a hundred times its size.
    static void frameStart(wslay_event_context_ptr, const wslay_event_on_frame_recv_start_arg* arg, void* user)
    {
        WebSocket& s = self(user);
        s.m_dataFrame = arg->opcode < WSLAY_CONNECTION_CLOSE;
        if (arg->opcode == WSLAY_TEXT_FRAME || arg->opcode == WSLAY_BINARY_FRAME)
            s.m_message.clear();
    }

    static void frameChunk(wslay_event_context_ptr, const wslay_event_on_frame_recv_chunk_arg* arg, void* user)
    {
        WebSocket& s = self(user);
        if (s.m_dataFrame)
            s.m_message.append(reinterpret_cast<const char*>(arg->data), qsizetype(arg->data_length));
    }

    static void message(wslay_event_context_ptr, const wslay_event_on_msg_recv_arg* arg, void* user)
    {
        WebSocket& s = self(user);
        if (arg->opcode == WSLAY_TEXT_FRAME || arg->opcode == WSLAY_BINARY_FRAME)
            s.received(arg->opcode, std::exchange(s.m_message, {}));
    }
};

std::shared_ptr<WebSocket> WebSocket::start(QTcpSocket& socket, QByteArray early, WebSocketOptions options)
{
    // Deleted on the loop: the last holder may let go from inside one of its calls.
    std::shared_ptr<WebSocket> ws(new WebSocket(socket, options), [](WebSocket* w) { w->deleteLater(); });
    ws->m_self = ws;
    ws->m_input = ws->m_guarded.check(std::move(early));
    connect(&socket, &QTcpSocket::readyRead, ws.get(), [w = ws.get()] {
        w->m_heard = true;
        w->pump();
    });
    connect(&socket, &QTcpSocket::bytesWritten, ws.get(), [w = ws.get()] { w->flushOut(); });
    connect(&socket, &QTcpSocket::disconnected, ws.get(), [w = ws.get()] { w->finish(); });
    connect(&socket, &QObject::destroyed, ws.get(), [w = ws.get()] { w->finish(); });
    if (socket.state() != QAbstractSocket::ConnectedState)
        ws->finish();
    return ws;
}

WebSocket::WebSocket(QTcpSocket& socket, WebSocketOptions options) : m_guarded(socket), m_peer(socket.peerAddress())
{
    static const wslay_event_callbacks callbacks{&Callbacks::recv,       &Callbacks::send, nullptr, &Callbacks::frameStart,
                                                 &Callbacks::frameChunk, nullptr,          &Callbacks::message};
    if (wslay_event_context_server_init(&m_context, &callbacks, this) != 0)
        throw std::bad_alloc();
    wslay_event_config_set_no_buffering(m_context, 1);
    wslay_event_config_set_max_recv_msg_length(m_context, std::uint64_t(FrameGuard::kLimit));
    m_guarded.onTooBig = [this] {
        spawn(close(kMessageTooBig, "Message too big"));
    };
    m_pingTimer.setInterval(options.pingInterval);
    m_dropAfterPings = int(std::max<std::chrono::milliseconds::rep>(
        1, (options.dropAfter.count() + options.pingInterval.count() - 1) / options.pingInterval.count()));
    connect(&m_pingTimer, &QTimer::timeout, this, [this] { ping(); });
    m_pingTimer.start();
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kCloseWait);
    connect(&m_closeTimer, &QTimer::timeout, this, [this] { drop(); });
}

WebSocket::~WebSocket()
{
    if (QTcpSocket* socket = m_guarded.socket()) {
        socket->disconnect(this);
        if (!m_done)
            socket->abort();
    }
    wslay_event_context_free(m_context);
}

Stream<LinkMessage> WebSocket::messages()
{
    QPointer<WebSocket> weak(this);
    return Stream<LinkMessage>([weak](StreamSink<LinkMessage> sink) -> std::function<void()> {
        if (!weak || weak->m_done || weak->m_sink) {
            sink.done();
            return {};
        }
        sink.onResume([weak] {
            if (weak)
                weak->pump();
        });
        weak->m_sink = std::move(sink);
        // What waited for a listener arrives once listen() has returned.
        QMetaObject::invokeMethod(weak, [weak] { if (weak) weak->pump(); }, Qt::QueuedConnection);
        return [weak] {
            if (weak)
                weak->m_sink.reset();
        };
    });
}

bool WebSocket::canRead() const
{
    // Once our close frame is out the client's answer is read, listened to or not.
    const bool listened = m_sink && m_sink->listening() && !m_sink->paused();
    return !m_done && wslay_event_want_read(m_context) && (listened || wslay_event_get_close_sent(m_context));
}

void WebSocket::pump()
{
    if (m_pumping)
        return;
    m_pumping = true;
    while (canRead()) {
        if (m_inputAt >= m_input.size()) {
            QTcpSocket* socket = m_guarded.socket();
            if (!socket || socket->bytesAvailable() <= 0)
                break;
            m_input = m_guarded.read(kFrameReadChunk);
            m_inputAt = 0;
            if (m_input.isEmpty())
                continue;
        }
        if (wslay_event_recv(m_context) != 0) {
            m_pumping = false;
            drop();
            return;
        }
    }
    // After the guard trips nothing more is read: what still arrives is thrown away.
    if (QTcpSocket* socket = m_guarded.socket(); socket && m_guarded.tripped())
        socket->readAll();
    m_pumping = false;
    flushOut();
}

void WebSocket::received(int opcode, const QByteArray& payload)
{
    if (!m_sink || (opcode != WSLAY_TEXT_FRAME && opcode != WSLAY_BINARY_FRAME))
        return;
    // A copy: the listener may stop listening from inside the delivery.
    const StreamSink<LinkMessage> sink = *m_sink;
    if (opcode == WSLAY_BINARY_FRAME) {
        sink.data(LinkMessage(payload));
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(payload);
    if (decoder.hasError()) {
        wslay_event_queue_close(m_context, WSLAY_CODE_INVALID_FRAME_PAYLOAD_DATA, nullptr, 0);
        return;
    }
    sink.data(LinkMessage(text));
}

void WebSocket::send(const QByteArray& bytes)
{
    if (m_done)
        return;
    const wslay_event_msg message{WSLAY_TEXT_FRAME, reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
    if (wslay_event_queue_msg(m_context, &message) == 0)
        flushOut();
}

void WebSocket::sendLatest(QByteArray bytes)
{
    if (m_done)
        return;
    m_latest = std::move(bytes);
    flushOut();
}

void WebSocket::sendWaitingLatest(QTcpSocket& socket)
{
    // The last one is still in our buffer while more of it is unwritten than what followed it.
    if (!m_latest || socket.bytesToWrite() > m_queued - m_latestEnd || wslay_event_get_close_sent(m_context))
        return;
    const QByteArray bytes = *std::exchange(m_latest, std::nullopt);
    const wslay_event_msg message{WSLAY_TEXT_FRAME, reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
    if (wslay_event_queue_msg(m_context, &message) != 0)
        return;
    if (wslay_event_send(m_context) != 0) {
        drop();
        return;
    }
    m_latestEnd = m_queued;
    m_latestSize = bytes.size();
}

void WebSocket::flushOut()
{
    QTcpSocket* socket = m_guarded.socket();
    // Inside wslay_event_recv the replies wait until it has returned.
    if (m_done || m_pumping || !socket)
        return;
    if (wslay_event_want_write(m_context) && wslay_event_send(m_context) != 0) {
        drop();
        return;
    }
    sendWaitingLatest(*socket);
    if (m_done)
        return;
    const qint64 unsent = socket->bytesToWrite();
    const qint64 latestUnsent = std::clamp(unsent - (m_queued - m_latestEnd), qint64(0), m_latestSize);
    if (unsent - latestUnsent > kMaxUnsentFrameBytes) {
        drop();
        return;
    }
    if (!wslay_event_get_close_sent(m_context) || wslay_event_want_write(m_context))
        return;
    // Our close frame is out: once the client has answered it, or can no longer be heard, the
    // connection ends when what is written has gone.
    if (wslay_event_get_close_received(m_context) || m_guarded.tripped())
        socket->disconnectFromHost();
    else if (!m_closeTimer.isActive())
        m_closeTimer.start();
}

QCoro::Task<> WebSocket::close(std::optional<quint16> code, QByteArray reason)
{
    if (m_done)
        co_return;
    // Keeps this object until the end, whoever lets go meanwhile.
    const auto keep = m_self;
    wslay_event_queue_close(m_context, code.value_or(0), reinterpret_cast<const uint8_t*>(reason.constData()),
                            std::size_t(reason.size()));
    flushOut();
    pump();
    if (!m_done)
        co_await qCoro(this, &WebSocket::finished);
}

bool WebSocket::hasUnread() const
{
    if (m_inputAt < m_input.size())
        return true;
    QTcpSocket* socket = m_guarded.socket();
    return socket && (socket->bytesAvailable() > 0 || systemQueue(*socket, FIONREAD) > 0);
}

qint64 WebSocket::reached() const
{
    QTcpSocket* socket = m_guarded.socket();
    return socket ? m_queued - socket->bytesToWrite() - systemQueue(*socket, TIOCOUTQ) : m_queued;
}

void WebSocket::ping()
{
    // After a stall of the loop this tick may come before the client's answer is read: what
    // waits unread counts as heard.
    const bool answered = !m_pinged || m_heard || hasUnread();
    // Progress is what the client's end has accepted, not what we handed to our own buffers; a
    // client that stops reading still takes in the system's buffers first, and then moves no more.
    // Our ping waits behind what the client is still taking in, so its answer counts only once
    // all of that has reached it.
    const qint64 now = reached();
    const bool quiet = now < m_queued ? now == m_reachedAtPing : !answered;
    m_reachedAtPing = now;
    m_quietPings = quiet ? m_quietPings + 1 : 0;
    if (m_quietPings >= m_dropAfterPings) {
        drop();
        return;
    }
    if (!answered)
        return;
    const wslay_event_msg message{WSLAY_PING, reinterpret_cast<const uint8_t*>(""), 0};
    m_pinged = wslay_event_queue_msg(m_context, &message) == 0;
    m_heard = false;
    flushOut();
    // On the wire now, so a stall that follows does not hold the ping back as well.
    if (QTcpSocket* socket = m_guarded.socket(); socket && !m_done)
        socket->flush();
}

void WebSocket::drop()
{
    if (QTcpSocket* socket = m_guarded.socket())
        socket->abort();
    finish();
}

void WebSocket::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_pingTimer.stop();
    m_closeTimer.stop();
    if (auto sink = std::exchange(m_sink, std::nullopt))
        sink->done();
    const auto self = std::exchange(m_self, nullptr);
    Q_EMIT finished();
}

QByteArray webSocketAccept(const QByteArray& key)
{
    return QCryptographicHash::hash(key + kHandshakeGuid, QCryptographicHash::Sha1).toBase64();
}

HttpResponse upgradeToWebSocket(const HttpRequest& request, WebSocketOptions options, WebSocketHandler handler)
{
    if (!isHandshake(request))
        return HttpResponse::text(404, "Only WebSocket connections are supported.");
    HttpResponse response = HttpResponse::empty(101);
    const QByteArray accept = webSocketAccept(request.header("sec-websocket-key"));
    response.takeOver = [accept, options, handler = std::move(handler)](QTcpSocket& socket, QByteArray early) {
        socket.write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: "
                     + accept + "\r\n\r\n");
        spawn(handler(WebSocket::start(socket, std::move(early), options)));
    };
    return response;
}

} // namespace ostrel
