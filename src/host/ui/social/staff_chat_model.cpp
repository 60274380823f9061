// A table's staff thread, read from the staff-chat store.
#include "host/ui/social/staff_chat_model.h"

#include "core/async/task.h"
#include "host/services/staff/error_log.h"
#include "host/ui/kit/labels.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/social/social_rules.h"

#include <QPointer>

#include <algorithm>
#include <iterator>

namespace ostrel {

// Follows one table's messages in the staff-chat store and marks the guests' ones seen. A store
// change or a new table id runs rebuild(), which copies the table's messages, announces them,
// starts the marking and tells whether the thread grew. thread() works out texts and ages when it
// is read.
StaffChatModel::StaffChatModel(QObject* parent) : StaffChatModel(HostProviders::instance(), parent) {}

StaffChatModel::StaffChatModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(host.staffChatStore(), &LiveStore::changed, this, &StaffChatModel::rebuild);
    // Only the ages depend on the clock, so the list is read again without a rebuild.
    connect(&host, &HostProviders::clockChanged, this, &StaffChatModel::threadChanged);
}

void StaffChatModel::setTableId(qint64 id)
{
    if (id == m_tableId)
        return;
    m_tableId = id;
    // Forgets the former table's count, so the new thread counts as grown even if it is shorter.
    m_lastCount.reset();
    rebuild();
}

QVariantList StaffChatModel::thread() const
{
    const QDateTime now = m_host.clock();
    QVariantList out;
    for (const ChatMessage& m : m_messages)
        out.append(QVariantMap{{QStringLiteral("id"), qint64(m.id)},
                               {QStringLiteral("fromStaff"), m.fromStaff},
                               {QStringLiteral("text"), messageText(m)},
                               {QStringLiteral("sticker"), !m.sticker.isEmpty()},
                               {QStringLiteral("ago"), timeAgo(m.createdAt, now)}});
    return out;
}

void StaffChatModel::rebuild()
{
    m_messages.clear();
    if (const auto& all = m_host.staffChat().current())
        std::ranges::copy_if(*all, std::back_inserter(m_messages), [this](const ChatMessage& m) { return m.fromTableId == m_tableId; });
    Q_EMIT threadChanged();

    // While one marking runs, further store changes must not start another.
    if (unseenCount(m_messages) > 0 && !m_marking)
        spawn(markSeen());
    const auto count = qsizetype(m_messages.size());
    if (count != m_lastCount) {
        // Without a last count even an empty thread has grown, as 0 is greater than -1. Going from
        // 5 messages to 4 only stores the 4, so the next message counts as growth again.
        const bool grew = count > m_lastCount.value_or(-1);
        m_lastCount = count;
        if (grew)
            Q_EMIT this->grew();
    }
}

QCoro::Task<> StaffChatModel::markSeen()
{
    // The chat may close during the wait, and the flag can be cleared only if the model still
    // exists.
    QPointer<StaffChatModel> self(this);
    m_marking = true;
    try {
        auto marking = m_host.core().social.markSeen(m_tableId);
        co_await marking;
    } catch (const std::exception& error) {
        // The thread stays as it is; the next change tries again.
        ErrorLog::report(QString::fromUtf8(error.what()));
    }
    if (self)
        self->m_marking = false;
}

} // namespace ostrel
