// The queue of snack bars: errors in turn, toasts replacing what is shown.
#include "host/ui/kit/snack_bars.h"

#include "host/ui/kit/qml_singleton.h"

#include <QQmlEngine>

namespace ostrel {

SnackBars* SnackBars::create(QQmlEngine*, QJSEngine*)
{
    return cppOwnedSingleton<SnackBars>();
}

SnackBars& SnackBars::instance()
{
    return *cppOwnedSingleton<SnackBars>();
}

void SnackBars::showToast(const QString& text, const QString& icon)
{
    // Only the front snack gives way; the toast still joins the back. With errors A and B queued,
    // a toast leaves B, then the toast, and B shows next.
    if (!m_snacks.empty())
        m_snacks.pop_front();
    add({text, icon, false});
    // add announces a new front only when the queue was empty, so the change made by the pop is
    // announced here.
    if (m_snacks.size() > 1) {
        ++m_serial;
        Q_EMIT currentChanged();
    }
}

void SnackBars::showError(const QString& text)
{
    add({text, QString(), true});
}

void SnackBars::dismiss()
{
    if (m_snacks.empty())
        return;
    m_snacks.pop_front();
    ++m_serial;
    Q_EMIT currentChanged();
}

void SnackBars::add(Snack snack)
{
    m_snacks.push_back(std::move(snack));
    if (m_snacks.size() == 1) {
        ++m_serial;
        Q_EMIT currentChanged();
    }
}

} // namespace ostrel
