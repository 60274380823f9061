#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpSocket>

#include <optional>

#include "support/run_task.h"

namespace ostrel::test {

// One answer as read off the wire; header names lower-cased.
struct Reply {
    int status = 0;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    [[nodiscard]] QByteArray header(const char* name) const { return headers.value(QByteArray(name)); }
};

// A raw client over a real socket: writes bytes as given and reads answers one by one.
class RawClient {
public:
    explicit RawClient(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        runUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; });
    }

    void send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // The next answer; none when the server closed or said nothing within the limit.
    std::optional<Reply> next(bool head = false, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        std::optional<Reply> reply;
        runUntil(
            [&] {
                buffer += socket.readAll();
                if (!reply)
                    reply = take(head);
                return reply.has_value() || socket.state() == QAbstractSocket::UnconnectedState;
            },
            limit);
        if (!reply) {
            buffer += socket.readAll();
            reply = take(head);
        }
        return reply;
    }

    // True once the server has closed the connection.
    bool closedWithin(std::chrono::milliseconds limit)
    {
        return runUntil([this] { socket.readAll(); return socket.state() == QAbstractSocket::UnconnectedState; }, limit);
    }

    QTcpSocket socket;
    QByteArray buffer;

private:
    std::optional<Reply> take(bool head)
    {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        Reply reply;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        reply.status = lines.front().split(' ').value(1).toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            reply.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = head || reply.status == 304 ? 0 : reply.headers.value("content-length").toLongLong();
        if (buffer.size() < end + 4 + length)
            return std::nullopt;
        reply.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        return reply;
    }
};

// One request on a new connection.
inline std::optional<Reply> fetch(quint16 port, const QByteArray& target, const QByteArray& extraHeaders = {},
                                  const QByteArray& method = "GET")
{
    RawClient client(port);
    client.send(method + ' ' + target + " HTTP/1.1\r\nHost: host\r\n" + extraHeaders + "\r\n");
    return client.next(method == "HEAD");
}

} // namespace ostrel::test
