#pragma once

#include "host/server/http_message.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

#include <chrono>
#include <functional>

namespace ostrel {

using HttpHandler = std::function<QCoro::Task<HttpResponse>(HttpRequest)>;

struct HttpLimits {
    // A connection that sends nothing, or does not finish its request, for this long is closed.
    std::chrono::milliseconds idleTimeout = std::chrono::seconds(15);
    // Open connections from one remote address; further ones are closed at once.
    int maxConnectionsPerAddress = 256;
};

// One HTTP listener: keep-alive connections whose requests, pipelined ones included, are
// answered in order by the handler. HEAD is handled as GET and answered without the body.
class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer(HttpHandler handler, HttpLimits limits, QObject* parent = nullptr);
    ~HttpServer() override;

    // False with the socket error text in `error` when the port cannot be opened.
    bool listen(const QHostAddress& address, quint16 port, QString* error);
    [[nodiscard]] quint16 port() const { return m_listener.serverPort(); }
    // Stops listening and drops every open connection.
    void close();

    [[nodiscard]] int openConnections() const;

private:
    class Connection;
    void accept();
    void forget(Connection* connection);

    HttpHandler m_handler;
    HttpLimits m_limits;
    QTcpServer m_listener;
    QHash<QString, int> m_perAddress;
    QList<Connection*> m_connections;
};

} // namespace ostrel
