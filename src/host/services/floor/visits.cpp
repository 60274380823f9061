// FloorService: opening, updating and closing visits.
#include "core/json.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/visit_rows.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"

#include <algorithm>
#include <set>

namespace ostrel {
namespace {

// Seats parties, changes guest counts and closes tables, with a joined group's visit kept on its
// main table. seat and closeGroup run inside a transaction and hand back, in Seated and Closed,
// what the steps after it need. Events and log entries come only once the database job has
// finished, so a listener that reads on an event finds the new rows, and a refused action leaves
// neither event nor log entry.
struct Seated {
    Visit visit;
    bool created = false;
    QString label;
};

// A party is seated at a table in use; the group's visit belongs to its main table.
Seated seat(Connection& db, std::int64_t tableId, std::int64_t guests, const QDateTime& now)
{
    const auto table = floor::guestTable(db, tableId);
    if (!table)
        throw RefusedAction(floor::kTableGone);
    const DiningTable main = floor::mainOf(db, *table);
    // An open visit of the group is reused, so a second party cannot get a visit of its own;
    // `created` false tells openVisit to change the guest count only.
    if (auto open = floor::openVisitRow(db, main.id))
        return {*open, false, main.label};
    return {floor::createVisit(db, main.id, now, guests), true, main.label};
}

// What the transaction hands to closeVisit; label, totals and paid describe the group as it was
// before the close.
struct Closed {
    // No visit closed: the group was only separated.
    bool visitClosed = false;
    QString label;
    BillTotals totals;
    std::int64_t paid = 0;
    std::vector<std::int64_t> group;
    // Tables outside the group with open requests of the closed visit.
    std::vector<std::int64_t> others;
};

// Starting `seen` with the group leaves its tables out, and insert succeeds only once per table:
// for group {3, 5} and requests at 5, 7, 7 the result is {7}.
std::vector<std::int64_t> tablesWithRequestsOf(Connection& db, std::int64_t visitId, const std::vector<std::int64_t>& group)
{
    std::set<std::int64_t> seen(group.begin(), group.end());
    std::vector<std::int64_t> tables;
    for (const ServiceRequestRow& row :
         selectRows<ServiceRequestRow>(db, "WHERE visit_id = ? AND handled_at IS NULL ORDER BY id", {visitId})) {
        if (seen.insert(row.tableId).second)
            tables.push_back(row.tableId);
    }
    return tables;
}

std::optional<Closed> closeGroup(Connection& db, std::int64_t tableId, const QDateTime& now, std::optional<BillSeen> seen)
{
    const auto table = floor::findTable(db, tableId);
    if (!table)
        return std::nullopt;
    const DiningTable main = floor::mainOf(db, *table);
    const std::vector<DiningTable> joined = floor::joinedTo(db, main.id);
    const auto visit = floor::openVisitRow(db, main.id);
    // Joined tables without an open visit still go on, so that the group gets separated.
    if (!visit && joined.empty())
        return std::nullopt;

    Closed closed{.visitClosed = visit.has_value(), .group = {main.id}};
    Json groupIds = Json::array({main.id});
    for (const DiningTable& other : joined) {
        closed.group.push_back(other.id);
        groupIds.push_back(other.id);
    }
    // The bill as it stood before the close, for the log.
    const TableOverview before = floor::mainOverview(db, main, joined);
    // An overpaid bill counts as settled: with a total of 5000 and 6000 paid, remaining is 0 and
    // not -1000.
    const BillSeen standing{.visitId = visit ? std::optional(visit->id) : std::nullopt,
                            .remaining = std::max<std::int64_t>(before.totals.total - before.paid, 0)};
    // Compared in the same transaction as the writes and before the first of them, so a bill that
    // changed since it was looked at stops the close with nothing written. The exception carries
    // the bill as it stands; without `seen` there is no check.
    if (seen && (seen->visitId != standing.visitId || seen->remaining != standing.remaining))
        throw BillChanged(standing);
    closed.label = before.label();
    closed.totals = before.totals;
    closed.paid = before.paid;
    // Must come before the requests are marked handled below, as the query finds only unhandled
    // ones.
    if (visit)
        closed.others = tablesWithRequestsOf(db, visit->id, closed.group);

    const std::string ids = dumpJson(groupIds);
    // No row changed means the visit is already closed; returning nothing keeps closeVisit from
    // logging and announcing it.
    if (visit && updateRows(db, VisitsCompanion().set<&Visit::closedAt>(now), "id = ? AND closed_at IS NULL",
                            {visit->id}) == 0)
        return std::nullopt;
    // Without a visit the last parameter is NULL, and `visit_id = NULL` is never true in SQL, so
    // only requests of the group's tables match.
    updateRows(db, ServiceRequestsCompanion().set<&ServiceRequestRow::handledAt>(now),
               "handled_at IS NULL AND (table_id IN (SELECT value FROM json_each(?)) OR visit_id = ?)",
               {ids, visit ? SqlValue(visit->id) : SqlValue(nullptr)});
    const std::int64_t separated =
        updateRows(db, DiningTablesCompanion().set<&DiningTableRow::joinedTo>(std::nullopt),
                   "joined_to = ? AND id IN (SELECT value FROM json_each(?))", {main.id, ids});
    if (!visit && separated == 0)
        return std::nullopt;
    return closed;
}

} // namespace

QCoro::Task<Visit> FloorService::openVisit(std::int64_t tableId, std::int64_t guests)
{
    // The clock is read here, before the job runs, so waiting for the database does not shift the
    // opening time.
    auto job = m_db.transaction([tableId, guests, now = m_clock()](Connection& db) { return seat(db, tableId, guests, now); });
    const Seated seated = co_await job;
    Visit visit = seated.visit;
    // For a visit already open, setGuests does the write, the event and the log entry, so "seat"
    // is logged for new visits only.
    if (!seated.created) {
        auto counting = setGuests(visit.id, guests);
        co_await counting;
        // `visit` was read before setGuests wrote, so the new count is copied in by hand.
        visit.guests = guests;
        co_return visit;
    }
    m_events.emit(TableChanged{visit.tableId});
    auto logging = m_activity.staff(QStringLiteral("seat"), {.details = QString::number(guests), .table = seated.label});
    co_await logging;
    co_return visit;
}

QCoro::Task<> FloorService::setGuests(std::int64_t visitId, std::int64_t guests)
{
    auto job = m_db.run([visitId, guests](Connection& db) {
        // Refuses an unknown id before the update, which would otherwise just change no rows; the
        // visit also gives the table for the event.
        const Visit visit = floor::requireVisit(db, visitId);
        updateRows(db, VisitsCompanion().set<&Visit::guests>(guests), "id = ?", {visitId});
        return std::pair(visit.tableId, floor::label(db, visit.tableId));
    });
    const auto [tableId, label] = co_await job;
    m_events.emit(TableChanged{tableId});
    auto logging = m_activity.staff(QStringLiteral("guests"), {.details = QString::number(guests), .table = label});
    co_await logging;
}

QCoro::Task<> FloorService::closeVisit(std::int64_t tableId, std::optional<std::int64_t> staffId, std::optional<BillSeen> seen)
{
    auto job = m_db.transaction([tableId, now = m_clock(), seen](Connection& db) { return closeGroup(db, tableId, now, seen); });
    const std::optional<Closed> closed = co_await job;
    if (!closed)
        co_return;
    // A group that was only separated is not logged as a close, yet its tables are still announced
    // below.
    if (closed->visitClosed) {
        // Staff see later what the bill was and how much of it had been paid at the close.
        const QString details = QString::number(closed->totals.total) + u' ' + QString::number(closed->paid);
        auto logging = m_activity.staff(QStringLiteral("close_table"), {.by = staffId, .details = details, .table = closed->label});
        co_await logging;
    }
    for (const std::int64_t id : closed->group) {
        m_events.emit(TableClosed{id});
        m_events.emit(TableChanged{id});
    }
    // These tables were not closed; only their requests went away, so they get no TableClosed.
    for (const std::int64_t id : closed->others)
        m_events.emit(TableChanged{id});
}

} // namespace ostrel
