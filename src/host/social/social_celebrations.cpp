// Celebrations: a table's request to staff, and staff starting one.
#include "host/social/social_service.h"

#include "core/blocked_words.h"
#include "host/db/database.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/social/social_refusals.h"

namespace ostrel {

// The cleaned request travels as JSON text in the note of an ordinary service request, so whoever
// reads that note has to parse it.
QCoro::Task<ServiceRequest> SocialService::requestCelebration(std::int64_t tableId, CelebrationRequest request)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    if (!settings.celebrationsEnabled)
        refuse(social::kCelebrationsOff);
    const QString note = fromUtf8(dumpJson(request.cleaned().toJson()));
    auto adding = m_floor.addRequest(tableId, QStringLiteral("celebration"), note, kMaxCelebrationNote);
    co_return co_await adding;
}

// Settings are read here only for the blocked words, so staff can start a celebration while
// guests' requests for one are switched off.
QCoro::Task<> SocialService::celebrate(std::int64_t tableId, bool announce, QString name, QString occasion)
{
    auto labelling = m_db.run([tableId](Connection& db) { return floor::label(db, tableId); });
    const QString label = co_await labelling;
    const CelebrationRequest cleaned = CelebrationRequest{.occasion = occasion, .name = name}.cleaned();
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    // The name shown to guests passes the word filter, while the activity entry below keeps the
    // cleaned but unfiltered name. The event goes out before the entry is written, so a failed log
    // write doesn't hold the celebration back.
    m_events.emit(CelebrationStarted{.tableId = tableId,
                                     .label = label,
                                     .occasion = cleaned.occasion,
                                     .name = filterWords(cleaned.name, settings.blockedWords),
                                     .announce = announce});
    auto logging = m_activity.staff(QStringLiteral("celebration"), {.details = cleaned.name, .table = label});
    co_await logging;
}

} // namespace ostrel
