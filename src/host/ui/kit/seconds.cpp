// Clocks that tick together at the turn of each second.
#include "host/ui/kit/seconds.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTime>
#include <QTimer>

namespace ostrel {

namespace {

constexpr int kSecondMs = 1000;

// The one timer of the running clocks; it runs only while one of them does.
class SecondTicker : public QObject {
public:
    explicit SecondTicker(QObject* parent) : QObject(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &SecondTicker::tick);
    }

    static void add(Seconds* clock)
    {
        if (!ticker())
            ticker() = new SecondTicker(QCoreApplication::instance());
        ticker()->m_clocks.append(clock);
        if (!ticker()->m_timer.isActive())
            ticker()->arm();
    }

    // Nothing once the application, and the ticker with it, is gone.
    static void remove(Seconds* clock)
    {
        if (!ticker())
            return;
        ticker()->m_clocks.removeOne(clock);
        if (ticker()->m_clocks.isEmpty())
            ticker()->m_timer.stop();
    }

private:
    static QPointer<SecondTicker>& ticker()
    {
        static QPointer<SecondTicker> shared;
        return shared;
    }

    void arm() { m_timer.start(kSecondMs - QTime::currentTime().msec()); }

    void tick()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // A clock's change may stop or end other clocks.
        const QList<Seconds*> clocks = m_clocks;
        for (Seconds* clock : clocks) {
            if (m_clocks.contains(clock))
                clock->setNow(now);
        }
        if (!m_clocks.isEmpty())
            arm();
    }

    QTimer m_timer;
    QList<Seconds*> m_clocks;
};

} // namespace

Seconds::Seconds(QObject* parent) : QObject(parent)
{
    setRunning(true);
}

Seconds::~Seconds()
{
    if (m_running)
        SecondTicker::remove(this);
}

void Seconds::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    if (running) {
        SecondTicker::add(this);
        if (m_triggeredOnStart)
            setNow(QDateTime::currentDateTime());
    } else {
        SecondTicker::remove(this);
    }
    Q_EMIT runningChanged();
}

void Seconds::setNow(const QDateTime& now)
{
    m_now = now;
    Q_EMIT nowChanged();
}

} // namespace ostrel
