// Delivering a ticket's bytes to a network receipt printer over raw TCP.

#include "host/printing/printer_connection.h"

#include <QCoro/QCoroAbstractSocket>
#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QTcpSocket>

#include <memory>
#include <string>

namespace ostrel {

namespace {

// Sends bytes to a printer in three steps, connect, flush and close, each with the full time-out
// to itself. sendToPrinter owns the socket and awaits the helpers in turn, so the references they
// hold stay valid. connect and flush report trouble as false; this function then words it from the
// socket's own error, or as a time-out when the socket has none.
QString failure(const QTcpSocket& socket, const char* step)
{
    if (socket.error() != QAbstractSocket::UnknownSocketError)
        return socket.errorString();
    return QStringLiteral("Timed out while %1").arg(QLatin1String(step));
}

// Connected, refused or out of time, whichever comes first: a refusal must not wait out the
// time-out.
QCoro::Task<bool> connect(QTcpSocket& socket, const QString& address, int port, std::chrono::milliseconds timeout)
{
    // One deadline covers lookup and connecting together: if the lookup takes 2000 of 5000 ms,
    // 3000 are left for the connection.
    const QDeadlineTimer deadline(timeout);
    socket.connectToHost(address, quint16(port), QIODevice::WriteOnly);
    while (socket.state() == QAbstractSocket::HostLookupState || socket.state() == QAbstractSocket::ConnectingState) {
        if (deadline.hasExpired())
            co_return false;
        auto changing = qCoro(&socket, &QAbstractSocket::stateChanged, std::chrono::milliseconds(deadline.remainingTime()));
        co_await changing;
    }
    co_return socket.state() == QAbstractSocket::ConnectedState;
}

QCoro::Task<bool> flush(QTcpSocket& socket, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (socket.bytesToWrite() > 0) {
        // Once the connection has dropped, the remaining bytes can no longer drain, so waiting on
        // would be useless.
        if (deadline.hasExpired() || socket.state() != QAbstractSocket::ConnectedState)
            co_return false;
        auto writing = qCoro(socket).waitForBytesWritten(std::chrono::milliseconds(deadline.remainingTime()));
        const auto written = co_await writing;
        if (!written)
            co_return false;
    }
    co_return true;
}

QCoro::Task<> close(QTcpSocket& socket, std::chrono::milliseconds timeout)
{
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState) {
        auto closing = qCoro(socket).waitForDisconnected(timeout);
        co_await closing;
    }
}

} // namespace

QCoro::Task<> sendToPrinter(QString address, int port, QByteArray bytes, std::chrono::milliseconds timeout)
{
    // Checked before connect narrows the port to 16 bits, where 65537 would wrap to 1.
    if (port < 1 || port > 65535)
        throw PrinterError("Invalid port " + std::to_string(port));
    auto socket = std::make_unique<QTcpSocket>();
    auto connecting = connect(*socket, address, port, timeout);
    if (!co_await connecting)
        throw PrinterError(failure(*socket, "connecting").toStdString());
    // This only queues the bytes in the socket's buffer; flush waits until they are handed on.
    socket->write(bytes);
    auto flushing = flush(*socket, timeout);
    const bool flushed = co_await flushing;
    // Read before closing, which can change the socket's error.
    const QString error = flushed ? QString() : failure(*socket, "sending");
    auto closing = close(*socket, timeout);
    co_await closing;
    // Thrown only after the close, so a failed delivery also ends its connection first.
    if (!flushed)
        throw PrinterError(error.toStdString());
}

} // namespace ostrel
