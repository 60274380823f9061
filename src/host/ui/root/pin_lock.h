#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace ostrel {

class HostProviders;

// The countdown shown while the staff service refuses PINs, or none when it takes them.
[[nodiscard]] std::optional<QString> lockoutText(std::chrono::milliseconds left);

// The lock screen's sign-in: the PIN checked through the staff session, the last error, and
// the lockout countdown redrawn every second while it lasts.
class PinLockModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static constexpr int kTickMs = 1000;

    explicit PinLockModel(QObject* parent = nullptr);
    PinLockModel(HostProviders& host, QObject* parent);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool locked() const { return m_lockText.has_value(); }
    // The lockout text comes before the last login error.
    [[nodiscard]] QString error() const { return m_lockText.value_or(m_loginError); }
    [[nodiscard]] bool ticking() const { return m_timer.isActive(); }

    Q_INVOKABLE void login(const QString& pin);
    // Reads the lockout again; the timer calls it every second while one runs.
    void redraw();

Q_SIGNALS:
    void changed();

private:
    HostProviders& m_host;
    QTimer m_timer;
    bool m_busy = false;
    QString m_loginError;
    std::optional<QString> m_lockText;
};

} // namespace ostrel
