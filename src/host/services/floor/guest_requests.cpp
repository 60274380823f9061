// FloorService: guests' service requests, adding, handling and watching them.
#include "core/protocol.h"
#include "core/guest_text.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/watch.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"

namespace ostrel {
namespace {

// Stores guests' service requests, shows the open ones to staff and closes them. A request is open
// while its handled_at is null, and the repeat check, the limit per table and the staff list all
// rest on that one column, so handling a request also frees its place and lets the guest ask the
// same again. A new request passes from addRequest to storeRequest, which finds a repeat or
// inserts a row, and then back to be announced and logged. The row and label travel together
// because the events and entries need the label, which the row lacks.
struct Added {
    ServiceRequestRow row;
    QString label;
    bool isNew = false;
};

// The type, then the note when there is one.
QString requestDetails(const ServiceRequestRow& row)
{
    return row.note.isEmpty() ? row.type : row.type + QStringLiteral(" · ") + row.note;
}

std::optional<ServiceRequestRow> openRepeat(Connection& db, std::int64_t tableId, const QString& type,
                                            const QString& note)
{
    // A repeat has the same table, type and exact note. The same type with another note is a new
    // request. If several match, the oldest is returned.
    const auto rows = selectRows<ServiceRequestRow>(
        db, "WHERE table_id = ? AND handled_at IS NULL AND type = ? AND note = ? ORDER BY id LIMIT 1",
        {tableId, utf8(type), utf8(note)});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::int64_t openCount(Connection& db, std::int64_t tableId)
{
    std::int64_t count = 0;
    db.query("SELECT COUNT(*) FROM service_requests WHERE table_id = ? AND handled_at IS NULL", {tableId},
             [&](const ResultRow& row) { count = row.integer(0); });
    return count;
}

Added storeRequest(Connection& db, std::int64_t tableId, const QString& type, const QString& note, const QDateTime& now)
{
    const DiningTable table = floor::requireGuestTable(db, tableId);
    return db.transaction([&] {
        // A repeat is answered before the flood guard, so a resent tap never fails.
        if (auto repeat = openRepeat(db, tableId, type, note))
            return Added{*repeat, table.label, false};
        // The new request is not in the count yet, so the guard lets in the one that reaches the
        // limit and refuses the next. The count is for this table id alone, not for a group.
        if (openCount(db, tableId) >= FloorService::kMaxOpenRequestsPerTable)
            refuse(refusals::kTooFast,
                   QStringLiteral("Staff are still on their way to your other requests"));
        // The visit is found through mainId, while the request keeps the id of the table the guest
        // is at, so staff are sent to that table. With no open visit the request is stored without
        // one.
        const auto visit = floor::openVisitRow(db, floor::mainId(db, tableId));
        const std::int64_t id = insertRow(db, ServiceRequestsCompanion()
                                                  .set<&ServiceRequestRow::tableId>(tableId)
                                                  .set<&ServiceRequestRow::type>(type)
                                                  .set<&ServiceRequestRow::createdAt>(now)
                                                  .set<&ServiceRequestRow::note>(note)
                                                  .set<&ServiceRequestRow::visitId>(
                                                      visit ? std::optional(visit->id) : std::nullopt));
        // The flag is set in the same transaction as the request, so the visit and the request
        // agree. A repeated bill request has returned above and does not touch the visit.
        if (type == QLatin1String(kBillRequestType) && visit)
            updateRows(db, VisitsCompanion().set<&Visit::billRequested>(true), "id = ?", {visit->id});
        // The row is read back so that the result holds what the database stored, id included. It
        // was inserted in this transaction, so it is there to dereference.
        return Added{*rowWithId<ServiceRequestRow>(db, id), table.label, true};
    });
}

} // namespace

QCoro::Task<ServiceRequest> FloorService::addRequest(std::int64_t tableId, QString type, QString note,
                                                     qsizetype maxNote)
{
    // Cleaned before the job starts, so openRepeat compares the same form of the note that is
    // stored.
    const QString cut = cleanGuestText(note, maxNote);
    auto job = m_db.run([tableId, type, cut, now = m_clock()](Connection& db) {
        return storeRequest(db, tableId, type, cut, now);
    });
    const Added added = co_await job;
    // For a repeat the guest gets the earlier request back as a normal answer, but staff are not
    // alerted a second time and nothing more is logged.
    if (added.isNew) {
        m_events.emit(TableChanged{tableId});
        m_events.emit(StaffAlert{AlertKind::request, added.label, type});
        auto logging = m_activity.guest(QStringLiteral("request"), requestDetails(added.row), added.label);
        co_await logging;
    }
    co_return floor::request(added.row, added.label);
}

QCoro::Task<> FloorService::handleRequest(std::int64_t requestId, std::optional<std::int64_t> staffId)
{
    struct Handled {
        ServiceRequestRow row;
        QString label;
    };
    auto job = m_db.run([requestId, staffId, now = m_clock()](Connection& db) -> std::optional<Handled> {
        // The null check makes handling a request twice harmless: the second call finds no row,
        // keeps the first time and staff id, and ends without an event or an entry.
        const auto rows = selectRows<ServiceRequestRow>(db, "WHERE id = ? AND handled_at IS NULL", {requestId});
        if (rows.empty())
            return std::nullopt;
        updateRows(db,
                   ServiceRequestsCompanion()
                       .set<&ServiceRequestRow::handledAt>(now)
                       .set<&ServiceRequestRow::handledBy>(staffId),
                   "id = ?", {requestId});
        // This row was read before the update, so its handledAt is still empty. The caller uses
        // only its table, type and note.
        return Handled{rows.front(), floor::label(db, rows.front().tableId)};
    });
    const auto handled = co_await job;
    if (!handled)
        co_return;
    m_events.emit(TableChanged{handled->row.tableId});
    auto logging = m_activity.staff(QStringLiteral("request_done"),
                                    {.by = staffId, .details = requestDetails(handled->row), .table = handled->label});
    co_await logging;
}

QCoro::Task<std::vector<ServiceRequest>> FloorService::openRequests()
{
    auto job = m_db.run([](Connection& db) {
        // Loaded once for the whole list, which saves a label lookup for each request.
        const auto labels = floor::tableLabels(db);
        std::vector<ServiceRequest> requests;
        // Oldest first, so the guest who has waited longest is at the top; the id settles equal
        // times.
        for (const ServiceRequestRow& row :
             selectRows<ServiceRequestRow>(db, "WHERE handled_at IS NULL ORDER BY created_at, id")) {
            requests.push_back(floor::request(row, floor::labelIn(labels, row.tableId)));
        }
        return requests;
    });
    co_return co_await job;
}

Stream<std::vector<ServiceRequest>> FloorService::watchOpenRequests()
{
    return watchTables<std::vector<ServiceRequest>>(m_db, {&ServiceRequestRow::table()},
                                                    [this] { return openRequests(); });
}

} // namespace ostrel
