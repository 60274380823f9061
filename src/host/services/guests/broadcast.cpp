// A staff message to every guest phone connected now.
#include "host/services/guests/broadcast.h"

#include "core/text.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"

namespace ostrel {

// Cuts a staff message to size, emits it as an event and logs the text as it was sent.
QString broadcastText(const QString& text)
{
    // The first trim keeps leading spaces from using up the length; the second drops a space the
    // cut may leave at the end.
    return firstChars(text.trimmed(), kMaxBroadcastLength).trimmed();
}

QCoro::Task<> broadcastToPhones(HostEventBus& events, ActivityLog& activity, QString text,
                                std::optional<std::int64_t> by)
{
    const QString message = broadcastText(text);
    if (message.isEmpty())
        co_return;
    events.emit(BroadcastMessage{message});
    auto logging = activity.staff(QStringLiteral("broadcast"), {.by = by, .details = message});
    co_await logging;
}

} // namespace ostrel
