// The forms over the stored restaurant settings.
#include "host/ui/settings/settings_form.h"

#include "host/ui/kit/guard.h"
#include "host/ui/root/host_providers.h"


#include <stdexcept>

namespace ostrel {

SettingsForm::SettingsForm(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.restaurantStore(), &LiveStore::changed, this, &SettingsForm::restart);
    connect(host.session(), &StaffSession::changed, this, &SettingsForm::changed);
}

bool SettingsForm::canManage() const
{
    return m_host.session()->canManage();
}

void SettingsForm::follow()
{
    restart();
}

void SettingsForm::restart()
{
    const auto& stored = m_host.restaurant().current();
    // The store keeps the last settings it read when reading fails; a form that mends unreadable
    // settings shows why over those, or over the defaults when none were read.
    const QString problem = mendsUnreadable() ? m_host.restaurantStore()->error() : QString();
    if (!stored && problem.isEmpty())
        return;
    const RestaurantSettings given = stored ? *stored : RestaurantSettings{};
    if (m_given == given && problem == m_problem)
        return;
    m_problem = problem;
    m_given = given;
    reset(given);
    Q_EMIT changed();
}

QCoro::Task<> SettingsForm::store(RestaurantSettings settings, QPointer<QObject> context)
{
    HostProviders& host = m_host;
    const bool mending = !m_problem.isEmpty();
    auto saving = host.core().settings.saveRestaurant(std::move(settings), host.staffId(), kSettingsNeedManager);
    co_await saving;
    // A watch that failed on unreadable settings has ended; it reads the mended ones anew.
    if (mending)
        host.restaurantStore()->refresh();
    showSavedForGuests(context);
}

QCoro::Task<std::optional<QString>> SettingsForm::pickedPicture(QPointer<QQuickItem> context, QUrl file)
{
    try {
        if (!file.isLocalFile())
            throw std::runtime_error("Can't read " + file.toString().toStdString());
        auto adding = m_host.core().images.addFile(file.toLocalFile());
        co_return co_await adding;
    } catch (...) {
        showError(QPointer<QObject>(context.data()), std::current_exception());
    }
    co_return std::nullopt;
}

QUrl SettingsForm::pictureUrl(const std::optional<QString>& id) const
{
    const HostCore* core = m_host.openCore();
    return id && core ? core->images.image(*id) : QUrl();
}

} // namespace ostrel
