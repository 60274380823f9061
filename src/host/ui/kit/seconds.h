#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// Now, renewed at every turn of the wall clock's second while running, for the clocks that run
// on screen. All running clocks share one timer, so the clocks shown change in the same frame
// rather than each in a frame of its own.
class Seconds : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    // Renews now at once when the clock starts.
    Q_PROPERTY(bool triggeredOnStart MEMBER m_triggeredOnStart NOTIFY triggeredOnStartChanged)

public:
    explicit Seconds(QObject* parent = nullptr);
    ~Seconds() override;

    [[nodiscard]] QDateTime now() const { return m_now; }
    [[nodiscard]] bool running() const { return m_running; }
    void setRunning(bool running);
    void setNow(const QDateTime& now);

Q_SIGNALS:
    void nowChanged();
    void runningChanged();
    void triggeredOnStartChanged();

private:
    QDateTime m_now = QDateTime::currentDateTime();
    bool m_running = false;
    bool m_triggeredOnStart = false;
};

} // namespace ostrel
