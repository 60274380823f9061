// The raw socket under a WebSocket, read through the frame guard.
#include "host/server/guarded_socket.h"

namespace ostrel {

QByteArray GuardedSocket::read(qint64 max)
{
    if (!m_socket)
        return {};
    return check(m_socket->read(max));
}

QByteArray GuardedSocket::check(QByteArray chunk)
{
    if (chunk.isEmpty() || m_guard.tripped)
        return {};
    if (m_guard.pass(reinterpret_cast<const unsigned char*>(chunk.constData()), std::size_t(chunk.size())))
        return chunk;
    if (onTooBig)
        onTooBig();
    return {};
}

} // namespace ostrel
