// The Kitchen screen section's link.
#include "host/ui/settings/kitchen_link_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ostrel {

// Offers the kitchen screen's link, built from the host's current address and a code read from the
// core. load() runs at construction and fills the code; until then the link is empty and copying
// does nothing. renew() asks first, has a new code stored and then calls load() again, so the new
// link reaches the screen by the same path as the first. Each coroutine here checks after waiting
// that the model still exists.
KitchenLinkModel::KitchenLinkModel(QObject* parent) : KitchenLinkModel(HostProviders::instance(), parent) {}

KitchenLinkModel::KitchenLinkModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    // The link depends on the address and canManage() on who is signed in, so both signals are
    // passed on as this model's own.
    connect(&host, &HostProviders::linkChanged, this, &KitchenLinkModel::changed);
    connect(host.session(), &StaffSession::changed, this, &KitchenLinkModel::changed);
    spawn(load());
}

QString KitchenLinkModel::link() const
{
    if (!m_code)
        return {};
    // The address is asked for at each read and not kept, so the link follows a change of address
    // without reading the code again.
    const LinkAddress address = m_host.link();
    return GuestService::kitchenLink(address.host, address.port, *m_code);
}

bool KitchenLinkModel::canManage() const
{
    return m_host.session()->canManage();
}

QCoro::Task<> KitchenLinkModel::load()
{
    QPointer<KitchenLinkModel> self(this);
    HostCore* core = m_host.openCore();
    // Without an open core the model stays unloaded, and nothing here tries again by itself.
    if (!core)
        co_return;
    auto reading = core->guests.kitchenCode();
    const QString code = co_await reading;
    if (!self)
        co_return;
    m_code = code;
    Q_EMIT changed();
}

void KitchenLinkModel::copy(QQuickItem* context) const
{
    if (!m_code)
        return;
    QGuiApplication::clipboard()->setText(link());
    showToast(QPointer<QObject>(context), hs(QStringLiteral("Copied")), QStringLiteral("content_copy"));
}

void KitchenLinkModel::renew(QQuickItem* context)
{
    if (canManage())
        runAction(this, QStringLiteral("renew"), [=, this] { return renewAsked(context); });
}

QCoro::Task<> KitchenLinkModel::renewAsked(QPointer<QQuickItem> context)
{
    QPointer<KitchenLinkModel> self(this);
    auto asking = confirm(context, hs(QStringLiteral("New kitchen screen link?")),
                          hs(QStringLiteral("Screens with the old link stop working and must open the new one.")),
                          hs(QStringLiteral("Make new link")), {}, true);
    const bool confirmed = co_await asking;
    // The dialog can stay open while the page or the model goes away; either one missing counts as
    // a no.
    if (!confirmed || !self || !context)
        co_return;
    // The lambda captures nothing on purpose: a coroutine keeps its parameters in its own frame,
    // but captures live in the lambda object, which is gone at the end of this statement while the
    // task still runs.
    auto renewing = [](KitchenLinkModel* model, std::optional<std::int64_t> actor) -> QCoro::Task<> {
        QPointer<KitchenLinkModel> alive(model);
        auto storing = model->m_host.core().guests.renewKitchenCode(actor);
        co_await storing;
        if (!alive)
            co_return;
        // Reads the stored code back, which also emits the signal that refreshes the link.
        auto loading = model->load();
        co_await loading;
    }(this, m_host.staffId());
    // The actor was read after the question was answered, so the renewal is put down to whoever is
    // signed in at that moment.
    auto guarding = guard(QPointer<QObject>(context.data()), std::move(renewing));
    co_await guarding;
}

} // namespace ostrel
