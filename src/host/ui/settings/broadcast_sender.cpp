// The message to all tables.
#include "host/ui/settings/broadcast_sender.h"

#include "core/async/task.h"
#include "host/services/guests/broadcast.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/guard.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

BroadcastSender::BroadcastSender(QObject* parent) : BroadcastSender(HostProviders::instance(), parent) {}

BroadcastSender::BroadcastSender(HostProviders& host, QObject* parent) : QObject(parent), m_host(host) {}

int BroadcastSender::maxLength()
{
    return int(kMaxBroadcastLength);
}

bool BroadcastSender::send(QQuickItem* context, const QString& text)
{
    HostCore* core = m_host.openCore();
    if (!core || broadcastText(text).isEmpty())
        return false;
    // The phones get it at once; the activity entry is written behind, and a failure to write
    // it goes to the error log.
    spawn(broadcastToPhones(core->events, core->activity, text, m_host.staffId()));
    showToast(QPointer<QObject>(context), hs(QStringLiteral("Sent")), QStringLiteral("campaign"));
    return true;
}

} // namespace ostrel
