#pragma once

#include "host/ui/kit/busy_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

class HostProviders;

// Stops and resumes guest ordering for the whole restaurant, from the stored settings.
class PauseOrdering : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // A pause or resume on its way, its question included: the switch takes no second press.
    Q_PROPERTY(ostrel::BusyState* working READ working CONSTANT)

public:
    explicit PauseOrdering(QObject* parent = nullptr);
    PauseOrdering(HostProviders& host, QObject* parent);

    [[nodiscard]] bool loaded() const;
    [[nodiscard]] bool paused() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] BusyState* working() { return &m_working; }

    // Stores the settings with ordering paused and this message for the guests, or resumed
    // with the last message kept.
    QCoro::Task<> pause(QString message);
    QCoro::Task<> resume();

    // Resumes at once, or asks for the guests' message and pauses.
    Q_INVOKABLE void toggle(QQuickItem* context);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> askAndPause(QPointer<QQuickItem> context);
    QCoro::Task<> save(bool paused, QString message);

    HostProviders& m_host;
    BusyState m_working;
};

} // namespace ostrel
