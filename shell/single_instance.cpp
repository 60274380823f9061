// The single-instance guard: a lock file and the local socket that later starts knock on.
#include "single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace ostrel {
namespace {

const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("ok\n");
// A knock is one short line; anything longer is not one of ours.
constexpr qint64 kMaxKnock = 64;

} // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& name)
    : m_lock(QDir(folder).filePath(name + QStringLiteral(".lock"))),
      m_socketPath(QDir(folder).filePath(name + QStringLiteral(".socket")))
{
    // Only a process that died leaves the lock behind; QLockFile sees that by its process id.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

QString SingleInstance::sessionFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool SingleInstance::claim()
{
    if (!m_lock.tryLock()) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return false;
        qWarning("Running without the single-instance guard: the lock file cannot be made");
        return true;
    }
    // A socket file left by a process that died is ours to replace now that we hold the lock.
    QLocalServer::removeServer(m_socketPath);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_socketPath))
        qWarning("Later starts cannot raise this window: %s", qPrintable(m_server.errorString()));
    return true;
}

bool SingleInstance::askRunningToRaise(std::chrono::milliseconds wait) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(int(wait.count())))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(int(wait.count())))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(wait.count())))
            return false;
    }
    return socket.readLine() == kRaised;
}

void SingleInstance::answer()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxKnock)
                    socket->disconnectFromServer();
                return;
            }
            if (socket->readLine() == kRaise) {
                Q_EMIT raiseRequested();
                socket->write(kRaised);
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace ostrel
