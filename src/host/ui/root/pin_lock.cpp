// Signing in on the lock screen and the countdown of a PIN lockout.
#include "pin_lock.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "host_providers.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/texts/host_texts.h"

#include <QPointer>

namespace ostrel {

// Runs the sign-in and shows how long a lockout lasts. `login` starts a coroutine that asks the
// staff session and ends in `redraw`, which reads the remaining lockout, starts or stops the timer
// and emits `changed`.
std::optional<QString> lockoutText(std::chrono::milliseconds left)
{
    if (left.count() <= 0)
        return std::nullopt;
    // Rounded up, so 1 ms reads as 1 s and 1500 ms as 2 s; the countdown does not show 0.
    const auto seconds = (left.count() + 999) / 1000;
    return hs(QStringLiteral("Too many wrong PINs. Try again in {seconds} s."), {{QStringLiteral("seconds"), seconds}});
}

PinLockModel::PinLockModel(QObject* parent) : PinLockModel(HostProviders::instance(), parent) {}

PinLockModel::PinLockModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &PinLockModel::redraw);
    redraw();
}

void PinLockModel::redraw()
{
    const HostCore* core = m_host.openCore();
    // Without an open core there is no lockout to show.
    m_lockText = lockoutText(core ? core->staff.pinLockedFor() : std::chrono::milliseconds(0));
    if (!m_lockText)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
    Q_EMIT changed();
}

void PinLockModel::login(const QString& pin)
{
    m_busy = true;
    m_loginError.clear();
    Q_EMIT changed();
    // The lambda captures nothing: parameters live on in the coroutine's frame, while captures
    // would be gone with the lambda after the first suspension.
    spawn([](QPointer<PinLockModel> self, HostProviders& host, QString pin) -> QCoro::Task<> {
        QString error;
        try {
            auto signingIn = host.session()->login(pin);
            if (!co_await signingIn)
                error = hs(QStringLiteral("Wrong PIN"));
        } catch (...) {
            error = errorText(std::current_exception());
        }
        // The model may have been destroyed while the session was checking the PIN.
        if (!self)
            co_return;
        self->m_busy = false;
        self->m_loginError = error;
        // A wrong PIN may have begun a lockout, so it is read again; this also announces the two
        // fields set above.
        self->redraw();
    }(this, m_host, pin));
}

} // namespace ostrel
