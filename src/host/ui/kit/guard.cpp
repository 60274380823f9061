// Guarded staff actions and the snack bars that report them.
#include "host/ui/kit/guard.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/snack_bars.h"

namespace ostrel {

// Awaits an action and turns its exception into a snack bar, or into a log entry once the asking
// screen is gone. Toasts follow the same rule and are dropped without their screen.
QCoro::Task<> guard(QPointer<QObject> context, QCoro::Task<> action)
{
    std::exception_ptr failure;
    try {
        co_await std::move(action);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    if (context)
        showError(context, failure);
    else
        logUnshownError(failure);
}

void showError(const QPointer<QObject>& context, std::exception_ptr error)
{
    // Made before the context is checked, because errorText also writes the log entry, which is
    // wanted even with no screen left.
    const QString text = errorText(error);
    if (context)
        SnackBars::instance().showError(text);
}

void showToast(const QPointer<QObject>& context, const QString& text, const QString& icon)
{
    if (context)
        SnackBars::instance().showToast(text, icon);
}

void showSavedForGuests(const QPointer<QObject>& context)
{
    showToast(context, hs(QStringLiteral("Saved. Guests see the change now.")));
}

} // namespace ostrel
