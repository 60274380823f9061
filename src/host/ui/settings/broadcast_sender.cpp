// The message to all tables.
#include "host/ui/settings/broadcast_sender.h"

#include "core/async/task.h"
#include "host/services/guests/broadcast.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

namespace {

// The phones get it at once; the activity entry is written behind, and a failure to write it
// goes to the error log.
QCoro::Task<> sendNow(HostCore* core, QString text, std::optional<std::int64_t> by)
{
    spawn(broadcastToPhones(core->events, core->activity, std::move(text), by));
    co_return;
}

} // namespace

BroadcastSender::BroadcastSender(QObject* parent) : BroadcastSender(HostProviders::instance(), parent) {}

BroadcastSender::BroadcastSender(HostProviders& host, QObject* parent) : QObject(parent), m_host(host) {}

int BroadcastSender::maxLength()
{
    return int(kMaxBroadcastLength);
}

bool BroadcastSender::send(QQuickItem* context, const QString& text)
{
    HostCore* core = m_host.openCore();
    if (!core || m_sending.busy() || broadcastText(text).isEmpty())
        return false;
    spawn(m_sending.runBusy([core, text, by = m_host.staffId()] { return sendNow(core, text, by); }));
    showToast(QPointer<QObject>(context), hs(QStringLiteral("Sent")), QStringLiteral("campaign"));
    return true;
}

} // namespace ostrel
