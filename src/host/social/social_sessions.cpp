// The social service's sessions, presence, blocks, mutes, sweep and reactions to table events.
#include "host/social/social_service.h"

#include "core/async/task.h"
#include "core/blocked_words.h"
#include "core/guest_text.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/visit_tables.h"
#include "host/db/watch.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/social/social_rows.h"

#include <QCoro/QCoroFuture>
#include <QScopeGuard>

#include <algorithm>

namespace ostrel {
namespace {

// The entry under `from` replaces the one under `to`; nothing changes when `from` has none.
template <typename Map>
void moveEntry(Map& map, std::int64_t from, std::int64_t to)
{
    // extract comes first and gives an empty handle when `from` has no entry, which leaves `to`
    // untouched. The old entry under `to` has to go before the insert, because a map insert does
    // not replace an existing key and the moved entry would be lost.
    if (auto entry = map.extract(from)) {
        map.erase(to);
        entry.key() = to;
        map.insert(std::move(entry));
    }
}

} // namespace

SocialService::SocialService(AppDatabase& db, HostEventBus& events, SettingsService& settings, FloorService& floor,
                             MenuService& menu, ActivityLog& activity, Clock clock)
    : m_db(db),
      m_events(events),
      m_settings(settings),
      m_floor(floor),
      m_menu(menu),
      m_activity(activity),
      m_clock(std::move(clock))
{
    m_listening = m_events.stream().listen([this](const HostEvent& event) { onEvent(event); });
    // The view joins tables in use with open visits, so a write to either underlying table must
    // trigger a new reading. Each reading replaces the whole view and is published at once.
    m_floorWatch = watchTables<FloorView>(m_db, {&DiningTableRow::table(), &tableOf<Visit>()},
                                          [&db = m_db, &floor = m_floor] { return readFloorView(db, floor); })
                       .listen([this](const FloorView& view) {
                           m_floorView = view;
                           publishPresence();
                       });
    m_sweepTimer = std::make_unique<QTimer>();
    m_sweepTimer->setInterval(kSweepInterval);
    // The timer is also the connection's context object, so destroying it ends the sweeps. Each
    // sweep runs as detached work, which lets dispose wait for one still under way.
    QObject::connect(m_sweepTimer.get(), &QTimer::timeout, m_sweepTimer.get(), [this] { m_work.run(sweep()); });
    m_sweepTimer->start();
}

SocialService::~SocialService() = default;

QCoro::Task<> SocialService::dispose()
{
    // The timer and both subscriptions go first, so they cannot start new work while the wait for
    // running work is on.
    m_sweepTimer.reset();
    m_listening.cancel();
    m_floorWatch.cancel();
    auto waiting = m_work.idle();
    co_await waiting;
}

QCoro::Task<SocialService::FloorView> SocialService::readFloorView(AppDatabase& db, FloorService& floor)
{
    auto listing = floor.tables();
    std::vector<DiningTable> tables = co_await listing;
    auto reading = db.run([](Connection& c) { return social::openVisitTables(c); });
    std::set<std::int64_t> openVisits = co_await reading;
    co_return FloorView{std::move(tables), std::move(openVisits)};
}

void SocialService::onEvent(const HostEvent& event)
{
    // QCoro tasks start running when called, so endSession has already dropped the table's
    // in-memory state, up to its first wait, before the presence is published below.
    if (const auto* closed = std::get_if<TableClosed>(&event))
        m_work.run(endSession(closed->tableId));
    else if (const auto* archived = std::get_if<TableArchived>(&event))
        m_work.run(endSession(archived->tableId));
    else if (const auto* move = std::get_if<TableMoved>(&event))
        m_work.run(moved(move->fromTableId, move->toTableId));

    // The service's own SocialChanged events come back through here, which is why the methods that
    // change state only emit and do not publish themselves.
    if (std::holds_alternative<SocialChanged>(event) || std::holds_alternative<TableClosed>(event) ||
        std::holds_alternative<TableChanged>(event))
        publishPresence();
}

SocialService::Session* SocialService::sessionOf(std::int64_t tableId)
{
    const auto found = std::find_if(m_sessions.begin(), m_sessions.end(),
                                    [&](const Session& s) { return s.tableId == tableId; });
    // The pointer goes into the vector, so adding or erasing a session can invalidate it. Look it
    // up again after a co_await instead of holding it across one.
    return found == m_sessions.end() ? nullptr : &*found;
}

const SocialService::Session* SocialService::sessionOf(std::int64_t tableId) const
{
    // The search itself changes nothing, so the const overload can reuse it.
    return const_cast<SocialService*>(this)->sessionOf(tableId);
}

// False for every id until the first floor reading has arrived, so blocks and mutes are ignored
// until then.
bool SocialService::inUse(std::int64_t tableId) const
{
    return m_floorView && std::any_of(m_floorView->tables.begin(), m_floorView->tables.end(),
                                      [&](const DiningTable& t) { return t.id == tableId; });
}

void SocialService::touch(std::int64_t tableId)
{
    if (Session* session = sessionOf(tableId))
        session->lastSeen = m_clock();
}

QCoro::Task<> SocialService::setSession(std::int64_t tableId, std::optional<QString> nickname)
{
    // The nickname is cleaned before the session is looked up, because sessions may come and go
    // while the settings are read. No nickname leaves the current one alone, whereas an empty one
    // clears it.
    std::optional<QString> cleaned;
    if (nickname) {
        auto reading = m_settings.restaurant();
        const RestaurantSettings settings = co_await reading;
        cleaned = filterWords(cleanGuestText(*nickname, kMaxNicknameLength), settings.blockedWords);
    }
    const QDateTime now = m_clock();
    bool changed = false;
    Session* session = sessionOf(tableId);
    if (!session) {
        m_sessions.push_back({.tableId = tableId, .start = now, .nickname = {}, .lastSeen = now});
        session = &m_sessions.back();
        changed = true;
    }
    session->lastSeen = now;
    if (cleaned && *cleaned != session->nickname) {
        session->nickname = *cleaned;
        changed = true;
    }
    // Repeating the call with the same nickname only refreshes the last-seen time and emits
    // nothing.
    if (changed)
        m_events.emit(SocialChanged{});
}

void SocialService::setBlocked(std::int64_t tableId, std::int64_t otherId, bool blocked)
{
    if (tableId == otherId || !inUse(tableId) || !inUse(otherId))
        return;
    // Blocking is one-way: table 4 blocking table 7 puts 7 in the set of 4 and leaves the set of 7
    // as it was.
    if (blocked)
        m_blocks[tableId].insert(otherId);
    else
        m_blocks[tableId].erase(otherId);
    m_events.emit(SocialChanged{});
}

QString SocialService::nicknameOf(std::int64_t tableId) const
{
    const Session* session = sessionOf(tableId);
    return session ? session->nickname : QString();
}

QCoro::Task<std::set<std::int64_t>> SocialService::activeTableIds()
{
    auto reading = m_db.run([](Connection& db) { return social::openVisitTables(db); });
    std::set<std::int64_t> active = co_await reading;
    // The sessions are merged in after the wait, so they are current at the moment of the answer.
    for (const Session& session : m_sessions)
        active.insert(session.tableId);
    co_return active;
}

std::vector<TablePresence> SocialService::presence() const
{
    std::vector<TablePresence> list;
    if (!m_floorView)
        return list;
    for (const DiningTable& table : m_floorView->tables) {
        // An open visit makes a table active even if no phone there has started a session; its
        // nickname is then empty.
        list.push_back({.tableId = table.id,
                        .label = table.label,
                        .active = sessionOf(table.id) != nullptr || m_floorView->openVisits.contains(table.id),
                        .nickname = nicknameOf(table.id),
                        .muted = m_muted.contains(table.id)});
    }
    return list;
}

void SocialService::publishPresence()
{
    // Without this check, listeners would receive an empty list before the first reading and could
    // take it for a floor without tables.
    if (m_floorView)
        m_presence.add(presence());
}

Stream<std::vector<TablePresence>> SocialService::watchPresence() const
{
    return Stream<std::vector<TablePresence>>([this](StreamSink<std::vector<TablePresence>> sink) -> std::function<void()> {
        // A listener arriving before the first reading gets nothing here; its first list comes
        // through the updates below.
        if (m_floorView)
            sink.data(presence());
        auto updates = std::make_shared<Subscription>(
            m_presence.stream().listen([sink](const std::vector<TablePresence>& list) { sink.data(list); }));
        return [updates] { updates->cancel(); };
    });
}

QCoro::Task<std::function<SocialState(std::int64_t)>> SocialService::phoneStates()
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    // The function owns copies of everything it needs, so all answers from it agree with each
    // other. Changes made after this point show up only in a newly requested function.
    co_return [settings, tables = presence(), muted = m_muted, blocks = m_blocks](std::int64_t tableId) {
        SocialState state{.tables = tables,
                          .chatEnabled = settings.chatEnabled,
                          .privateChatEnabled = settings.privateChatEnabled,
                          .giftsEnabled = settings.giftsEnabled,
                          .staffChatEnabled = settings.staffChatEnabled,
                          .songsEnabled = settings.songRequestsEnabled,
                          .muted = muted.contains(tableId)};
        if (const auto found = blocks.find(tableId); found != blocks.end())
            state.blocked.assign(found->second.begin(), found->second.end());
        return state;
    };
}

QCoro::Task<SocialState> SocialService::stateFor(std::int64_t tableId)
{
    auto reading = phoneStates();
    const auto stateOf = co_await reading;
    co_return stateOf(tableId);
}

void SocialService::setMuted(std::int64_t tableId, bool muted)
{
    if (!inUse(tableId))
        return;
    if (muted)
        m_muted.insert(tableId);
    else
        m_muted.erase(tableId);
    m_events.emit(SocialChanged{});
    // The staff id is taken now and handed over, so the log entry does not depend on who is
    // current once the label has been read.
    m_work.run(logMuted(tableId, muted, m_activity.currentStaffId()));
}

QCoro::Task<> SocialService::logMuted(std::int64_t tableId, bool muted, std::optional<std::int64_t> staffId)
{
    auto reading = m_db.run([tableId](Connection& db) { return floor::label(db, tableId); });
    const QString label = co_await reading;
    auto logging = m_activity.staff(muted ? QStringLiteral("table_muted") : QStringLiteral("table_unmuted"),
                                    {.by = staffId, .table = label});
    co_await logging;
}

QCoro::Task<> SocialService::endSession(std::int64_t tableId)
{
    std::erase_if(m_sessions, [&](const Session& s) { return s.tableId == tableId; });
    m_blocks.erase(tableId);
    // Other tables' blocks against this one go as well, otherwise they would carry over to the
    // next party seated here.
    for (auto& [blocker, blocked] : m_blocks)
        blocked.erase(tableId);
    m_muted.erase(tableId);
    m_sendTimes.erase(tableId);

    struct Cleared {
        std::int64_t deleted = 0;
        std::vector<QString> pendingGifts;
    };
    auto clearing = m_db.run([tableId](Connection& db) {
        Cleared cleared;
        // For table 4 this deletes 4 to 7, 7 to 4 and its staff thread. Its messages to everyone
        // have no target and are not staff-thread rows, so they stay.
        cleared.deleted = deleteRows<ChatMessageRow>(
            db, "(to_table_id IS NOT NULL AND (from_table_id = ? OR to_table_id = ?)) OR (staff_thread = 1 AND from_table_id = ?)",
            {tableId, tableId, tableId});
        // Only the ids are collected here. The status change is left to settle, which acts only on
        // gifts still pending, so one answered in the meantime keeps its answer.
        for (const GiftRow& row : selectRows<GiftRow>(db, "WHERE status = ? AND (from_table_id = ? OR to_table_id = ?)",
                                                      {utf8(giftStatusName(GiftStatus::pending)), tableId, tableId}))
            cleared.pendingGifts.push_back(row.id);
        return cleared;
    });
    const Cleared cleared = co_await clearing;
    for (const QString& giftId : cleared.pendingGifts) {
        auto settling = settle(giftId, GiftStatus::expired);
        co_await settling;
    }
    if (cleared.deleted > 0)
        m_events.emit(ChatCleared{tableId});
    m_events.emit(SocialChanged{});
}

QCoro::Task<> SocialService::expireIdleSessions()
{
    const QDateTime cutoff = m_clock().addSecs(-kIdleSessionSecs);
    // Ids are gathered first because endSession erases from m_sessions, which would break a loop
    // running over it. The comparison is strict: at 23:00 a session last seen at 20:00 stays,
    // while one seen at 19:59 is a candidate.
    std::vector<std::int64_t> idle;
    for (const Session& session : m_sessions) {
        if (session.lastSeen < cutoff)
            idle.push_back(session.tableId);
    }
    for (const std::int64_t tableId : idle) {
        auto asking = m_floor.hasOpenVisit(tableId);
        if (co_await asking)
            continue;
        auto ending = endSession(tableId);
        co_await ending;
    }
}

QCoro::Task<> SocialService::sweep()
{
    // A sweep that outlasts the timer interval makes the next one return at once instead of
    // running alongside it.
    if (m_sweeping)
        co_return;
    m_sweeping = true;
    // The guard clears the flag on an exception too; a failed sweep would otherwise block all
    // later ones.
    const auto finished = qScopeGuard([this] { m_sweeping = false; });
    auto expiring = expireOldGifts();
    co_await expiring;
    auto ending = expireIdleSessions();
    co_await ending;
}

QCoro::Task<QDateTime> SocialService::sessionStartOf(std::int64_t tableId)
{
    const Session* session = sessionOf(tableId);
    // The start is copied out before the job is queued, so the worker does not touch m_sessions,
    // which belongs to the loop.
    std::optional<QDateTime> began = session ? std::optional(session->start) : std::nullopt;
    auto reading = m_db.run([tableId, began, now = m_clock()](Connection& db) {
        return social::sessionStart(db, tableId, began, now);
    });
    co_return co_await reading;
}

QCoro::Task<> SocialService::moved(std::int64_t fromId, std::int64_t toId)
{
    // A session at the destination is replaced only if the moving table has one. The second lookup
    // is needed because the erase may have shifted the elements.
    if (sessionOf(fromId)) {
        std::erase_if(m_sessions, [&](const Session& s) { return s.tableId == toId; });
        sessionOf(fromId)->tableId = toId;
    }
    // A pause follows the party. One already set on the destination remains even when the moving
    // table was not paused.
    if (m_muted.erase(fromId))
        m_muted.insert(toId);
    moveEntry(m_blocks, fromId, toId);
    // Tables that had blocked the moving party keep it blocked under its new id.
    for (auto& [blocker, blocked] : m_blocks) {
        if (blocked.erase(fromId))
            blocked.insert(toId);
    }
    moveEntry(m_sendTimes, fromId, toId);

    // This must follow the session's move above, since the start is computed for the destination
    // and takes the moved session into account.
    auto starting = sessionStartOf(toId);
    const QDateTime start = co_await starting;
    const std::int64_t since = social::storedSecs(start);
    // Only messages from the party's start onward change tables. With a start of 18:04, one
    // written at 17:30 stays with the old table. The transaction keeps sent and received messages
    // together: either both updates apply or neither does.
    auto repointing = m_db.transaction([fromId, toId, since](Connection& db) {
        updateRows(db, ChatMessagesCompanion().set<&ChatMessageRow::fromTableId>(toId),
                   "from_table_id = ? AND created_at >= ?", {fromId, since});
        updateRows(db, ChatMessagesCompanion().set<&ChatMessageRow::toTableId>(toId),
                   "to_table_id = ? AND created_at >= ?", {fromId, since});
    });
    co_await repointing;
    // Emitted after the rows have moved, so whoever reads the chat in response finds it under the
    // new table.
    m_events.emit(SocialChanged{});
}

} // namespace ostrel
