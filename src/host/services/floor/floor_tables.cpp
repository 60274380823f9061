// FloorService: construction, tables, groups and the tables list watch.
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/watch.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/services/staff/staff_access.h"

namespace ostrel {
namespace {

// Reads and edits the dining tables. Reads pass a query to m_db.run and await its result. The
// edits first check the actor's role and, where a table must already exist, its row, all in the
// same transaction as the write, so a refusal is thrown before anything is changed. Once that
// transaction is over, the coroutine emits its event if it has one, raises the menu version and
// writes the activity entry, so none of these follows a refused edit.
constexpr const char* kCloseVisitFirst = "Close the open visit on this table first";
constexpr const char* kTablesNeedManager = "Only an owner or a manager can change the tables";

// Staff acting on a table that is gone are told so, and nothing is announced.
DiningTable requireTable(Connection& db, std::int64_t id)
{
    auto table = floor::findTable(db, id);
    if (!table)
        throw RefusedAction(floor::kTableGone);
    return *table;
}

} // namespace

FloorService::FloorService(AppDatabase& db, HostEventBus& events, SettingsService& settings, MenuService& menu,
                           ActivityLog& activity, Clock clock)
    : m_db(db), m_events(events), m_settings(settings), m_menu(menu), m_activity(activity), m_clock(std::move(clock))
{
}

QCoro::Task<std::optional<DiningTable>> FloorService::table(std::int64_t id)
{
    auto job = m_db.run([id](Connection& db) { return floor::findTable(db, id); });
    co_return co_await job;
}

QCoro::Task<std::vector<DiningTable>> FloorService::tables()
{
    auto job = m_db.run([](Connection& db) {
        std::vector<DiningTable> tables;
        // Equal sort values fall back to the id, which keeps the order the same from one read to
        // the next.
        for (const DiningTableRow& row : selectRows<DiningTableRow>(db, "WHERE archived = 0 ORDER BY sort, id"))
            tables.push_back(floor::diningTable(row));
        return tables;
    });
    co_return co_await job;
}

Stream<std::vector<DiningTable>> FloorService::watchTablesList()
{
    // tables() reads just this one database table, so it is the only one named here. If that query
    // starts to read another, list it here too. The reload captures this, so the service has to
    // outlive the stream's last reload.
    return watchTables<std::vector<DiningTable>>(m_db, {&DiningTableRow::table()}, [this] { return tables(); });
}

QCoro::Task<std::vector<std::int64_t>> FloorService::groupOf(std::int64_t id)
{
    auto job = m_db.run([id](Connection& db) { return floor::groupOf(db, id); });
    co_return co_await job;
}

QCoro::Task<bool> FloorService::hasOpenVisit(std::int64_t id)
{
    // The visit is looked up under the id that mainId gives, not the one passed in. archiveTable
    // differs: it looks under the table's own id and refuses joined tables separately.
    auto job = m_db.run([id](Connection& db) { return floor::openVisitRow(db, floor::mainId(db, id)).has_value(); });
    co_return co_await job;
}

QCoro::Task<std::vector<Payment>> FloorService::paymentsForVisit(std::int64_t visitId, bool withCancelled)
{
    auto job = m_db.run([visitId, withCancelled](Connection& db) {
        return floor::paymentsForVisit(db, visitId, withCancelled);
    });
    co_return co_await job;
}

QCoro::Task<std::int64_t> FloorService::addTable(QString label, int seats, bool bump, std::optional<std::int64_t> actor)
{
    // The sort value and the floor id each come from an awaited call of their own and must be
    // known before the companion is built, because the transaction below captures a finished copy
    // of it.
    auto sorting = m_db.nextSort(DiningTableRow::table(), "sort");
    const std::int64_t sort = co_await sorting;
    auto flooring = m_db.ensureFirstFloor();
    const std::int64_t floorId = co_await flooring;
    const auto values = DiningTablesCompanion()
                            .set<&DiningTableRow::label>(label)
                            .set<&DiningTableRow::seats>(seats)
                            .set<&DiningTableRow::sort>(sort)
                            .set<&DiningTableRow::floorId>(floorId);
    auto inserting = m_db.transaction([values, actor](Connection& db) {
        requireRole(db, actor, StaffRole::manager, kTablesNeedManager);
        return insertRow(db, values);
    });
    const std::int64_t id = co_await inserting;
    // createNumberedTables passes false and does both steps once after its loop, so 12 tables give
    // one version bump and one entry rather than twelve of each.
    if (bump) {
        auto bumping = m_settings.bumpMenuVersion();
        co_await bumping;
        auto logging = m_activity.staff(QStringLiteral("table_added"), {.table = label});
        co_await logging;
    }
    co_return id;
}

QCoro::Task<> FloorService::createNumberedTables(int count)
{
    // Awaiting each table before the next lets nextSort see the row just added, so the sort order
    // follows the labels "1", "2", "3". Each table has its own transaction, so those already added
    // stay if a later one fails. A count of zero adds nothing but still reaches the bump and the
    // entry below.
    for (int number = 1; number <= count; ++number) {
        auto adding = addTable(QString::number(number), kDefaultSeats, false);
        co_await adding;
    }
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    auto logging = m_activity.staff(QStringLiteral("tables_created"), {.details = QString::number(count)});
    co_await logging;
}

QCoro::Task<> FloorService::updateTable(std::int64_t id, std::optional<QString> label, std::optional<int> seats,
                                        std::optional<std::int64_t> actor)
{
    // An empty label or seats means "leave as it is": its column is never set in the companion.
    auto values = DiningTablesCompanion();
    if (label)
        values.set<&DiningTableRow::label>(*label);
    if (seats)
        values.set<&DiningTableRow::seats>(*seats);
    auto job = m_db.transaction([id, values, actor](Connection& db) {
        requireRole(db, actor, StaffRole::manager, kTablesNeedManager);
        // Read before the write for two reasons: a missing id is refused, and the old label is
        // kept for the comparison after the commit.
        const DiningTable before = requireTable(db, id);
        updateRows(db, values, "id = ?", {id});
        return before;
    });
    const DiningTable before = co_await job;
    m_events.emit(TableChanged{id});
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    // A change of seats alone, or a label set to the text it already had, is announced and bumps
    // the version but is not logged as a rename.
    if (label && *label != before.label) {
        auto logging = m_activity.staff(QStringLiteral("table_renamed"), {.details = before.label, .table = *label});
        co_await logging;
    }
}

QCoro::Task<> FloorService::archiveTable(std::int64_t id, std::optional<std::int64_t> actor)
{
    auto job = m_db.transaction([id, actor](Connection& db) {
        requireRole(db, actor, StaffRole::manager, kTablesNeedManager);
        const DiningTable table = requireTable(db, id);
        // These checks share the transaction with the update, so the table is archived in the
        // state they saw.
        if (floor::openVisitRow(db, id))
            throw RefusedAction(kCloseVisitFirst);
        // Both directions count: this table may be joined to another, or others may be joined to
        // it. Either way the group has to be separated first.
        if (table.joinedTo || !floor::joinedTo(db, id).empty())
            throw RefusedAction(floor::kSeparateFirst);
        // A named list: GCC 12 at -O2 warns falsely about a braced one in the call.
        const SqlArgs byId{id};
        // The row stays and only its flag changes, which is what tables() filters on. The label
        // goes back to the caller for the activity entry.
        updateRows(db, DiningTablesCompanion().set<&DiningTableRow::archived>(true), "id = ?", byId);
        return table.label;
    });
    const QString label = co_await job;
    m_events.emit(TableArchived{id});
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    auto logging = m_activity.staff(QStringLiteral("table_removed"), {.table = label});
    co_await logging;
}

} // namespace ostrel
