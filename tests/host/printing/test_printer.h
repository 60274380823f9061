/*
 * Accepts TCP connections and gathers the bytes of each in a buffer of its own, which joins
 * tickets once the peer disconnects. The work happens in Qt signal handlers, so a test has to let
 * the event loop run before it reads tickets.
 */
#pragma once

#include "host/printing/print_settings.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace ostrel::test {

// A receipt printer on a loopback port: keeps what each connection sent before it closed.
class TestPrinter {
public:
    TestPrinter()
    {
        // No port is named, so the system picks a free one and config() reads it back from the
        // server.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, [socket, received] { *received += socket->readAll(); });
                QObject::connect(socket, &QTcpSocket::disconnected, [this, socket, received] {
                    *received += socket->readAll();
                    // Tickets stand in the order the connections closed, not the order they
                    // opened.
                    tickets.push_back(*received);
                    socket->deleteLater();
                });
            }
        });
    }

    [[nodiscard]] PrinterConfig config(const char* id, std::vector<std::int64_t> categories = {}) const
    {
        return PrinterConfig{QString::fromLatin1(id), QString::fromLatin1(id), QStringLiteral("127.0.0.1"),
                             int(server.serverPort()), 80, true, std::move(categories), false};
    }

    QTcpServer server;
    std::vector<QByteArray> tickets;
};

} // namespace ostrel::test
