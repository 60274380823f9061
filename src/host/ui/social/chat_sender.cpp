// Staff writing to a table's thread or to the everyone room.
#include "host/ui/social/chat_sender.h"

#include "core/async/task.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/root/host_providers.h"

#include <QPointer>

namespace ostrel {

// Sends trimmed chat text through the social service, one send at a time. send spawns sendNow,
// which drops blank text and calls made while busy, then runs post under the busy state. post
// picks the table's thread or the everyone room.
ChatSender::ChatSender(QObject* parent) : ChatSender(HostProviders::instance(), parent) {}

ChatSender::ChatSender(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_busy(new BusyState(this))
{
    connect(m_busy, &BusyState::busyChanged, this, &ChatSender::busyChanged);
}

void ChatSender::setTableId(const QVariant& id)
{
    if (id == m_tableId)
        return;
    m_tableId = id;
    Q_EMIT tableIdChanged();
}

bool ChatSender::busy() const
{
    return m_busy->busy();
}

void ChatSender::send(const QString& text)
{
    spawn(sendNow(text));
}

QCoro::Task<> ChatSender::sendNow(QString text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || busy())
        co_return;
    auto running = m_busy->runBusy([this, trimmed] { return post(trimmed); });
    co_await running;
}

QCoro::Task<> ChatSender::post(QString text)
{
    QPointer<ChatSender> self(this);
    SocialService& social = m_host.core().social;
    // The target is read when post starts, so changing the table during the send does not redirect
    // it.
    if (m_tableId.isValid() && !m_tableId.isNull()) {
        auto replying = social.replyFromStaff(m_tableId.toLongLong(), text, m_host.staffId());
        co_await replying;
    } else {
        auto posting = social.postToEveryone(text, m_host.staffId());
        co_await posting;
    }
    // An exception from either await skips this signal, and self is null once the sender is
    // destroyed.
    if (self)
        Q_EMIT self->sent();
}

} // namespace ostrel
