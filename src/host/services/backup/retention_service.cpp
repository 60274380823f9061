// Purging old chat, phone ids and guest texts after the retention time.
#include "host/services/backup/retention_service.h"

#include "core/async/task.h"
#include "core/iso_time.h"
#include "core/json.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/staff/settings_service.h"

namespace ostrel {
namespace {

// Activity entries whose whole details are guest text, and those whose details carry guest
// text after a " · " separator.
constexpr const char* kGuestTextActions =
    "('message_reported', 'message_deleted', 'report_dismissed', 'celebration', 'song_requested', 'song_played', "
    "'song_removed', 'song_skipped')";
constexpr const char* kGuestTailActions = "('rating', 'request', 'request_done')";
constexpr const char* kClosedVisits = "SELECT id FROM visits WHERE closed_at IS NOT NULL";
// An open visit has a null closed_at, which no comparison matches, so its texts stay however old
// it is.
constexpr const char* kVisitsClosedBefore = "SELECT id FROM visits WHERE closed_at < ?";

// MAX over an empty table still gives one row, holding null; the check turns that into none.
[[nodiscard]] std::optional<QDateTime> newestVisitOpening(Connection& db)
{
    std::optional<QDateTime> newest;
    db.query("SELECT MAX(opened_at) FROM visits", {}, [&](const ResultRow& row) {
        if (!row.isNull(0))
            newest = QDateTime::fromSecsSinceEpoch(row.integer(0));
    });
    return newest;
}

void purgeChat(Connection& db, std::int64_t time)
{
    // Deleted messages go at the next purge whatever their age, unreported ones after kChatLife
    // (one day) and the remaining reported ones after kGuestDataLife (30 days). The two parameters
    // follow the order of the question marks.
    deleteRows<ChatMessageRow>(db, "deleted_at IS NOT NULL OR (reported = 0 AND created_at < ?) OR created_at < ?",
                               {time - RetentionService::kChatLife.count(),
                                time - RetentionService::kGuestDataLife.count()});
}

// There is no age limit here: a phone id goes at the first purge after its visit closed.
void purgePhoneIds(Connection& db)
{
    // Appended, not added to a temporary: GCC 12 misreads the temporary's small buffer.
    std::string where = "phone <> '' AND visit_id IN (";
    where += kClosedVisits;
    where += ')';
    updateRows(db, OrdersCompanion().set<&OrderRow::phone>(QString()), where);
}

void purgeGuestText(Connection& db, std::int64_t cutoff)
{
    // Orders and their lines are aged by when their visit closed, not by when they were placed.
    // Each update below also asks for text that is still there, so rows emptied by an earlier
    // purge are not written again.
    const std::string ofOldVisits = std::string("visit_id IN (") + kVisitsClosedBefore + ")";
    updateRows(db, OrdersCompanion().set<&OrderRow::note>(QString()).set<&OrderRow::guestName>(QString()),
               ofOldVisits + " AND (guest_name <> '' OR note <> '')", {cutoff});
    updateRows(db, OrderLinesCompanion().set<&OrderLine::note>(QString()),
               "note <> '' AND order_id IN (SELECT id FROM orders WHERE " + ofOldVisits + ")", {cutoff});
    updateRows(db, VisitsCompanion().set<&Visit::feedback>(QString()), "closed_at < ? AND feedback <> ''",
               {cutoff});
    // Requests, gifts and activity entries are aged by their own creation time, even if the visit
    // is still open.
    updateRows(db, ServiceRequestsCompanion().set<&ServiceRequestRow::note>(QString()),
               "created_at < ? AND note <> ''", {cutoff});
    updateRows(db, GiftsCompanion().set<&GiftRow::message>(QString()), "created_at < ? AND message <> ''", {cutoff});
    updateRows(db, AuditLogCompanion().set<&AuditRow::details>(QString()),
               std::string("created_at < ? AND details <> '' AND action IN ") + kGuestTextActions, {cutoff});
    // In '4/5 · lovely' the separator is at position 4, so three characters, '4/5', remain. The
    // LIKE test is needed because instr gives 0 without a separator, which would make the length
    // -1.
    updateRows(db,
               CustomValues<AuditRow>().set<&AuditRow::details>(
                   {"substr(details, 1, instr(details, ' · ') - 1)", {}}),
               std::string("created_at < ? AND details LIKE '% · %' AND action IN ") + kGuestTailActions, {cutoff});
}

} // namespace

RetentionService::RetentionService(AppDatabase& db, SettingsService& settings, Clock clock, Stopwatch stopwatch)
    : m_db(db), m_settings(settings), m_clock(std::move(clock)), m_running(std::move(stopwatch))
{
}

QCoro::Task<QDateTime> RetentionService::retentionTime()
{
    const QDateTime now = m_clock();
    const std::chrono::milliseconds elapsed = m_running.elapsed();
    // The first call after a start has no earlier reading, so its step is zero and the time the
    // host was off is not credited.
    const std::chrono::milliseconds step = m_previousReading ? elapsed - *m_previousReading : elapsed.zero();
    // Set before the first await, so a call that begins meanwhile does not count the same stretch
    // again.
    m_previousReading = elapsed;

    auto reading = m_settings.getValue(QString::fromLatin1(kClockKey));
    const std::optional<QString> storedText = co_await reading;
    const std::optional<QDateTime> stored = storedText ? parseIsoTime(*storedText) : std::nullopt;

    QDateTime candidate;
    if (stored) {
        // With hourly purges, a clock 46 hours behind catches up in two: it gains 48 hours while
        // the computer's clock moves on by 2.
        candidate = stored->addMSecs(step.count() * kCatchUpRate);
    } else {
        auto newest = m_db.run([](Connection& db) { return newestVisitOpening(db); });
        const std::optional<QDateTime> opening = co_await newest;
        // With no visit to start from, the computer's time serves for this purge and nothing is
        // stored.
        if (!opening)
            co_return now;
        candidate = *opening;
    }
    if (now < candidate)
        candidate = now;
    // The stored clock never moves back. If the computer's clock was set to before it, this purge
    // uses that earlier time, which removes less, and the stored value stays.
    if (stored && candidate <= *stored)
        co_return candidate;
    auto store = m_settings.setValue(QString::fromLatin1(kClockKey), isoUtc(candidate));
    co_await store;
    co_return candidate;
}

QCoro::Task<> RetentionService::purge()
{
    auto reading = retentionTime();
    const std::int64_t time = (co_await reading).toSecsSinceEpoch();
    // purgeChat takes the retention time itself and subtracts its two lifetimes, while
    // purgeGuestText takes a finished cutoff.
    auto purging = m_db.transaction([time](Connection& db) {
        purgeChat(db, time);
        purgePhoneIds(db);
        purgeGuestText(db, time - kGuestDataLife.count());
    });
    co_await purging;
}

void RetentionService::start()
{
    // A second call keeps the running timer and its phase. The first purge comes one interval
    // after the start, not at once.
    if (m_timer)
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(kPurgeInterval);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { spawn(purge()); });
    m_timer->start();
}

void RetentionService::dispose()
{
    // Destroying the timer also ends its connection; a purge already spawned is not stopped, and
    // start may be called again.
    m_timer.reset();
}

} // namespace ostrel
