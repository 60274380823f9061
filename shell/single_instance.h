#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

namespace ostrel {

// One running program per user session: the first start holds a lock file and listens on a local
// socket beside it; a later start finds the lock taken and asks the running one, through the
// socket, to bring its window to the front.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kName = "ostrel-host";
    static constexpr std::chrono::milliseconds kAnswerWait{2000};

    // The lock file and the socket are `name` + ".lock" and `name` + ".socket" in `folder`.
    SingleInstance(const QString& folder, const QString& name = QString::fromLatin1(kName));
    // The session's runtime folder.
    [[nodiscard]] static QString sessionFolder();

    // True when this process is the running one (or the lock cannot be made at all, so it runs
    // unguarded); false when another holds it.
    [[nodiscard]] bool claim();
    // For a later start: asks the running program to raise its window; true once it answered.
    [[nodiscard]] bool askRunningToRaise(std::chrono::milliseconds wait = kAnswerWait) const;

Q_SIGNALS:
    // A later start asked for the window.
    void raiseRequested();

private:
    void answer();

    QLockFile m_lock;
    QString m_socketPath;
    QLocalServer m_server;
};

} // namespace ostrel
