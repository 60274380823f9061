#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace ostrel::test {

struct Answer {
    int status = 200;
    QByteArray body;
    bool withLength = true;
    // Accepts the request and never answers.
    bool silent = false;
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
        if (!request.contains("\r\n\r\n"))
            return;
        m_lastRequest = request;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        const Answer answer = m_answers.value(path, Answer{404, "missing"});
        if (answer.silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\nConnection: close\r\n";
        if (answer.withLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        socket.write(head + "\r\n" + answer.body);
        socket.disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QByteArray m_lastRequest;
};

} // namespace ostrel::test
