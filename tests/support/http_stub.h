/*
 * Serves canned HTTP answers from a local port through the event loop, so that loop must run while
 * a client waits. A request is gathered per socket until its headers are complete, then its path
 * picks an answer. The answer's fields choose between no reply, repeated copies, the whole body at
 * once, or one byte per tick. Repeated copies win over the trickle when both are set.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace ostrel::test {

struct Answer {
    int status = 200;
    QByteArray body;
    // Without a length the client learns that the body is over only from the connection closing.
    bool withLength = true;
    // Accepts the request and never answers.
    bool silent = false;
    // Sends the head at once, then the body one byte per interval.
    std::chrono::milliseconds trickle{0};
    // Sends the body this many times, each copy once the last has left, so a body of any size
    // is never held whole.
    qint64 copies = 1;
};

// Answers each path with its canned answer, one request per connection.
class HttpStub {
public:
    HttpStub()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(&m_server);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(*socket); });
            }
        });
        // No port is given, so the system picks a free one and url() reads it back.
        m_server.listen(QHostAddress::LocalHost);
    }

    void set(const QString& path, Answer answer) { m_answers[path] = std::move(answer); }
    [[nodiscard]] QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    [[nodiscard]] const QByteArray& lastRequest() const { return m_lastRequest; }

private:
    void serve(QTcpSocket& socket)
    {
        QByteArray& request = m_pending[&socket];
        request += socket.readAll();
        // A request can arrive in pieces; until the blank line that ends the headers, the bytes
        // stay in m_pending for the next call.
        if (!request.contains("\r\n\r\n"))
            return;
        m_lastRequest = request;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        const Answer answer = m_answers.value(path, Answer{404, "missing"});
        if (answer.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\nConnection: close\r\n";
        if (answer.withLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size() * answer.copies) + "\r\n";
        if (answer.copies > 1) {
            socket.write(head + "\r\n");
            QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket,
                             [&socket, body = answer.body, left = answer.copies]() mutable {
                                 if (socket.bytesToWrite() > 0 || socket.state() != QAbstractSocket::ConnectedState)
                                     return;
                                 // The first call comes when the head has left. With 2 copies,
                                 // left is 2, then 1, and a body is written each time; at 0 the
                                 // connection closes.
                                 if (left-- == 0)
                                     socket.disconnectFromHost();
                                 else
                                     socket.write(body);
                             });
            return;
        }
        if (answer.trickle.count() == 0) {
            socket.write(head + "\r\n" + answer.body);
            // Closing waits until the written bytes have gone out.
            socket.disconnectFromHost();
            return;
        }
        socket.write(head + "\r\n");
        auto* timer = new QTimer(&socket);
        QObject::connect(timer, &QTimer::timeout, &socket, [&socket, timer, body = answer.body, sent = qsizetype(0)]() mutable {
            // With 3 bytes and a 10 ms interval, bytes leave at 10, 20 and 30 ms and the close
            // follows at 40.
            if (sent == body.size()) {
                timer->stop();
                socket.disconnectFromHost();
                return;
            }
            socket.write(body.mid(sent++, 1));
        });
        timer->start(answer.trickle);
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QByteArray m_lastRequest;
};

} // namespace ostrel::test
