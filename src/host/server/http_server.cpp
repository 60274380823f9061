// The guest server's HTTP connection layer: listener, keep-alive connections, limits.
#include "host/server/http_server.h"

#include "core/async/task.h"
#include "host/server/request_parser.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <memory>

namespace ostrel {
namespace {

// Requests read ahead of their answers on one connection.
constexpr std::size_t kMaxPipelined = 16;
// Reading stops while this much of the answers is still unsent to a slow reader.
constexpr qint64 kMaxUnsentBytes = 1024 * 1024;
// The most that pump() takes in one read; its limits on waiting answers and unsent bytes are
// checked again before the next one.
constexpr qint64 kReadChunk = 16 * 1024;
// A file body is read from disk in pieces of this size as the client takes them.
constexpr qint64 kFileChunk = 64 * 1024;
// What Qt buffers of a connection's unread bytes.
constexpr qint64 kReadBufferBytes = 64 * 1024;
// Connections the system holds for us before they are accepted; a room full of phones opening
// the menu at once must not wait for retried handshakes.
constexpr int kListenBacklog = 1024;

QByteArray reason(int status)
{
    switch (status) {
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 413: return "Content Too Large";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Turns the parser's failure code into an answer. Codes other than 431 and 413 share the general
// message but keep their own number in the status line.
HttpResponse refusal(int status)
{
    const QByteArray message = status == 431 ? "Request header fields too large"
                               : status == 413 ? "Request body too large"
                                               : "Bad request";
    return {status, {{"content-type", "application/json; charset=utf-8"}},
            R"({"code":"bad_request","message":")" + message + R"("})"};
}

HttpResponse serverError()
{
    return {500, {{"content-type", "application/json; charset=utf-8"}}, R"({"code":"internal","message":"Server error"})"};
}

// Produces the status line, the headers and an in-memory body. For a file answer only the head
// comes from here: the length is taken from the FileBody, and flush() and streamFile() send the
// bytes after it.
QByteArray serialize(const HttpResponse& response, bool head, bool close)
{
    QByteArray out;
    out.reserve(256 + (head ? 0 : response.body.size()));
    out += "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    bool hasLength = false;
    for (const auto& [name, value] : response.headers) {
        hasLength = hasLength || name == "content-length";
        out += name + ": " + value + "\r\n";
    }
    // A HEAD answer still names the length its GET would have had. A length set by the handler is
    // kept, provided its name is in lower case, and a 304 gets none added.
    if (!hasLength && response.status != 304)
        out += "content-length: " + QByteArray::number(response.file ? response.file->length : response.body.size()) + "\r\n";
    if (close)
        out += "connection: close\r\n";
    out += "\r\n";
    if (!head && response.status != 304)
        out += response.body;
    return out;
}

} // namespace

// One client's socket from its acceptance to its end. pump() feeds received bytes to the parser,
// start() queues a slot and runs the handler for each request, and flush() writes finished answers
// in the order of the slots. The server deletes the object, through forget() or close().
class HttpServer::Connection : public QObject {
public:
    Connection(HttpServer& server, QTcpSocket* socket)
        : m_server(server), m_socket(socket), m_peer(socket->peerAddress())
    {
        // As a child, the socket is deleted together with this connection.
        m_socket->setParent(this);
        m_socket->setReadBufferSize(kReadBufferBytes);
        m_timer.setSingleShot(true);
        m_timer.setInterval(server.m_limits.idleTimeout);
        connect(&m_timer, &QTimer::timeout, this, [this] { checkIdle(); });
        connect(m_socket, &QTcpSocket::readyRead, this, [this] { pump(); });
        connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { pump(); });
        connect(m_socket, &QTcpSocket::disconnected, this, [this] { m_server.forget(this); });
        m_idleSince = std::chrono::steady_clock::now();
        m_timer.start();
        // Bytes may have arrived before readyRead was connected, and no signal would be repeated
        // for them.
        pump();
    }

    ~Connection() override
    {
        // Cut the signals first: abort() can emit disconnected, which would call forget() with an
        // object already being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }

    [[nodiscard]] QString peerKey() const { return m_peer.toString(); }
    void drop() { m_socket->abort(); }

private:
    // One request's place in the answer order, shared with the respond() task that fills in
    // `response`. While `response` is unset, the slots behind it have to wait, even if they are
    // already answered.
    struct Slot {
        std::optional<HttpResponse> response;
        bool head = false;
        bool close = false;
    };

    // Static, with its arguments by value, because the handler may finish after the connection is
    // gone. The shared slot is then still valid to write to, and the QPointer has become null, so
    // nothing is flushed.
    static QCoro::Task<> respond(QPointer<Connection> self, std::shared_ptr<Slot> slot, HttpHandler handler,
                                 HttpRequest request)
    {
        HttpResponse response;
        try {
            response = co_await handler(std::move(request));
        } catch (...) {
            response = serverError();
        }
        slot->response = std::move(response);
        if (self)
            self->flush();
    }

    void pump()
    {
        if (m_upgraded)
            return;
        // Bytes left unread stay in the socket, and once its buffer is full TCP slows the client
        // down. Reading resumes through bytesWritten, which follows the answers that free the
        // slots. The slot count is checked per chunk, not per request, so the requests of one
        // chunk can carry it past 16.
        while (!m_closing && m_slots.size() < kMaxPipelined && m_socket->bytesToWrite() < kMaxUnsentBytes
               && m_socket->bytesAvailable() > 0) {
            const QByteArray data = m_socket->read(kReadChunk);
            m_parser.feed(data.constData(), std::size_t(data.size()));
            // Requests after one that closes the connection are not answered.
            while (!m_parser.requests.empty()) {
                auto parsed = std::move(m_parser.requests.front());
                m_parser.requests.pop_front();
                // When the parser reports an upgrade, the last request it produced is the one that
                // asked for it. It is started as a closing request, so no later bytes are read as
                // HTTP, and an ordinary answer to it ends the connection.
                if (!m_closing)
                    start(std::move(parsed.request), !parsed.keepAlive || (m_parser.upgraded() && m_parser.requests.empty()));
            }
            if (m_parser.failure() != 0) {
                // The refusal queues behind the requests already started, so their answers still
                // go out before the connection closes.
                auto slot = std::make_shared<Slot>(Slot{refusal(m_parser.failure()), false, true});
                m_slots.push_back(slot);
                m_closing = true;
            }
        }
        flush();
    }

    // The timer is not moved for every request: when it fires, a busy connection or one that
    // became idle since is given more time.
    void checkIdle()
    {
        using namespace std::chrono;
        const auto limit = m_server.m_limits.idleTimeout;
        if (m_upgraded)
            return;
        if (!m_slots.empty() || m_file) {
            m_timer.start(limit);
            return;
        }
        // With a limit of 15 s and the last answer finished 5 s ago, the timer is set for the
        // remaining 10 s. Arriving bytes do not move m_idleSince, so a request sent in small drips
        // gains no time by them.
        const auto waited = duration_cast<milliseconds>(steady_clock::now() - m_idleSince);
        if (waited < limit)
            m_timer.start(limit - waited);
        else
            m_socket->abort();
    }

    void start(HttpRequest request, bool close)
    {
        auto slot = std::make_shared<Slot>();
        slot->head = request.method == "HEAD";
        slot->close = close;
        // The handler sees a plain GET; only the slot remembers that the body must be left out.
        if (slot->head)
            request.method = "GET";
        request.peer = m_peer;
        // The slot and m_closing must be in place before the handler runs: a QCoro task starts at
        // once, so a handler that never waits reaches flush() before respond() returns here.
        m_slots.push_back(slot);
        m_closing = m_closing || close;
        spawn(respond(QPointer<Connection>(this), slot, m_server.m_handler, std::move(request)));
    }

    void flush()
    {
        // A call made while another is running returns at once. The loop holds a reference into
        // the front slot and relies on being the only writer, and a nested run could pop that slot
        // or mix up the output.
        if (m_flushing)
            return;
        m_flushing = true;
        bool closeNow = false;
        bool answered = false;
        // Stops at the first unanswered slot: if the second of two requests finishes first,
        // nothing is written until the first is done, and then both go out. streamFile() is asked
        // before each slot, so an earlier file's bytes are all handed to the socket before the
        // next answer's head.
        while (!closeNow && streamFile() && !m_slots.empty() && m_slots.front()->response) {
            answered = true;
            const Slot& slot = *m_slots.front();
            if (slot.response->takeOver) {
                // handOver() clears the slots, so `slot` refers to nothing afterwards and must not
                // be used again.
                handOver(slot.response->takeOver);
                m_flushing = false;
                return;
            }
            m_socket->write(serialize(*slot.response, slot.head, slot.close));
            // The head with its promised length is already written, so no error answer can follow;
            // breaking the connection is the only way left to tell the client.
            if (slot.response->file && !slot.head && !openFile(*slot.response->file)) {
                m_socket->abort();
                m_flushing = false;
                return;
            }
            closeNow = slot.close;
            m_slots.pop_front();
        }
        m_flushing = false;
        // A closing answer with a file ends the loop before its first piece is read. The wish to
        // close is kept in m_closeAfterFile, and the flushes that follow bytesWritten send the
        // file and then close.
        if (m_file) {
            m_closeAfterFile = m_closeAfterFile || closeNow;
            return;
        }
        closeNow = closeNow || std::exchange(m_closeAfterFile, false);
        if (closeNow) {
            m_slots.clear();
            m_timer.stop();
            // Unlike abort(), this sends what is still buffered before it closes the socket.
            m_socket->disconnectFromHost();
            return;
        }
        // The wait for the client starts again once everything asked is answered.
        if (answered && m_slots.empty())
            m_idleSince = std::chrono::steady_clock::now();
    }

    // The socket now belongs to another protocol: this connection only waits for its end.
    void handOver(std::function<void(QTcpSocket&, QByteArray)> takeOver)
    {
        m_upgraded = true;
        // The function was passed by value because this destroys the answer that held it.
        m_slots.clear();
        m_timer.stop();
        // Without this, pump() and the new protocol would both react to the same socket's signals.
        // The disconnected signal stays connected, so forget() still cleans up at the end.
        disconnect(m_socket, &QTcpSocket::readyRead, this, nullptr);
        disconnect(m_socket, &QTcpSocket::bytesWritten, this, nullptr);
        // Bytes the client sent right behind its upgrade request are already in the parser and can
        // no longer be read from the socket.
        takeOver(*m_socket, m_parser.takeRest());
    }

    bool openFile(const FileBody& body)
    {
        // An empty range must not set m_file: streamFile() would read an empty piece and take it
        // for a file that shrank.
        if (body.length == 0)
            return true;
        m_file = std::make_unique<QFile>(body.path);
        if (!m_file->open(QIODevice::ReadOnly) || !m_file->seek(body.offset)) {
            m_file.reset();
            return false;
        }
        m_fileLeft = body.length;
        return true;
    }

    // Writes the next pieces of the file being sent; true once no file is left to send.
    bool streamFile()
    {
        // Reads on only while less than one piece is unsent, so a large file stays on disk and not
        // in memory. A body of 150 KiB goes out as pieces of 64, 64 and 22 KiB.
        while (m_file && m_socket->bytesToWrite() < kFileChunk) {
            const QByteArray piece = m_file->read(std::min(kFileChunk, m_fileLeft));
            if (piece.isEmpty()) {
                // The file shrank under us: the promised length cannot be kept.
                m_file.reset();
                m_socket->abort();
                return false;
            }
            m_socket->write(piece);
            m_fileLeft -= piece.size();
            if (m_fileLeft == 0) {
                m_file.reset();
                // The idle wait counts from the end of the file, as a long download would
                // otherwise use it up.
                m_idleSince = std::chrono::steady_clock::now();
            }
        }
        return !m_file;
    }

    HttpServer& m_server;
    QTcpSocket* m_socket;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileLeft = 0;
    bool m_closeAfterFile = false;
    QHostAddress m_peer;
    RequestParser m_parser;
    // Started requests in the order they arrived; the front one is the next to be written.
    std::deque<std::shared_ptr<Slot>> m_slots;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_idleSince;
    // Set once the last request to be served, or a refusal, is queued; pump() reads nothing after
    // that.
    bool m_closing = false;
    bool m_flushing = false;
    bool m_upgraded = false;
};

HttpServer::HttpServer(HttpHandler handler, HttpLimits limits, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_limits(limits)
{
    m_listener.setListenBacklogSize(kListenBacklog);
    connect(&m_listener, &QTcpServer::newConnection, this, [this] { accept(); });
}

HttpServer::~HttpServer()
{
    close();
}

bool HttpServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    if (m_listener.listen(address, port))
        return true;
    if (error)
        *error = m_listener.errorString();
    return false;
}

void HttpServer::close()
{
    m_listener.close();
    // The list is emptied before the deletions, so a forget() arriving for one of these
    // connections finds no entry and neither changes a count nor deletes again.
    for (Connection* c : std::exchange(m_connections, {})) {
        c->disconnect();
        delete c;
    }
    m_perAddress.clear();
}

int HttpServer::openConnections() const
{
    return int(m_connections.size());
}

void HttpServer::accept()
{
    // One newConnection signal can stand for several waiting sockets, so all of them are taken.
    while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
        const QString key = socket->peerAddress().toString();
        int& count = m_perAddress[key];
        // An address not seen before starts at 0. With a limit of 256, the 257th connection is
        // aborted without being counted, so forget() has nothing to undo for it.
        if (count >= m_limits.maxConnectionsPerAddress) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++count;
        // Small answers and frames go out at once instead of waiting for the peer's delayed ACK.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_connections.push_back(new Connection(*this, socket));
    }
}

void HttpServer::forget(Connection* connection)
{
    // Only the first call for a connection gets past here, which keeps the address count right.
    if (!m_connections.removeOne(connection))
        return;
    const QString key = connection->peerKey();
    // Addresses without connections are dropped, so the table does not grow with every client that
    // ever called.
    if (--m_perAddress[key] <= 0)
        m_perAddress.remove(key);
    // Deletion has to wait for the event loop: this runs inside a signal of the socket, which the
    // connection owns.
    connection->deleteLater();
}

} // namespace ostrel
