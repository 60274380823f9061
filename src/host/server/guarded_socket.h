#pragma once

#include "host/server/frame_guard.h"

#include <QByteArray>
#include <QPointer>
#include <QTcpSocket>

#include <functional>

namespace ostrel {

// The upgraded raw socket as the WebSocket layer reads it: every chunk passes the frame guard
// first. Writing and everything else goes to the raw socket unchanged.
class GuardedSocket {
public:
    explicit GuardedSocket(QTcpSocket& socket) : m_socket(&socket) {}

    // Called once, when the guard trips.
    std::function<void()> onTooBig;

    // The next chunk from the raw socket when it passes the guard; empty when nothing is
    // waiting or the guard has tripped (the chunk that tripped it and all later bytes are dropped).
    [[nodiscard]] QByteArray read(qint64 max);
    // The same for bytes read off the socket before it was handed over.
    [[nodiscard]] QByteArray check(QByteArray chunk);

    [[nodiscard]] bool tripped() const { return m_guard.tripped; }
    // None once the raw socket is gone.
    [[nodiscard]] QTcpSocket* socket() const { return m_socket; }

private:
    QPointer<QTcpSocket> m_socket;
    FrameGuard m_guard;
};

} // namespace ostrel
