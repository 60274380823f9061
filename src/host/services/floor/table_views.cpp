// FloorService: the floor overview and a table's state for phones.
#include "core/json.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/watch.h"
#include "host/services/floor/floor_overview.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"

#include <algorithm>
#include <optional>

namespace ostrel {
namespace {

// What the overview gives for this table, from the reads of its group only, with every line.
std::optional<TableOverview> readTableOverview(Connection& db, std::int64_t tableId)
{
    const std::optional<DiningTable> table = floor::guestTable(db, tableId);
    if (!table)
        return std::nullopt;
    // A joinedTo whose table guestTable does not find gives no main table, and the table is then
    // read as the main table of its own group.
    const std::optional<DiningTable> main = table->joinedTo ? floor::guestTable(db, *table->joinedTo) : std::nullopt;
    if (!main)
        return floor::mainOverview(db, *table, floor::joinedTo(db, table->id));
    // Its main table is joined to a third: one level only, so it stands alone.
    if (main->joinedTo && floor::guestTable(db, *main->joinedTo))
        return floor::mainOverview(db, *table, {});
    // Built from the main table's side, so visit, orders, requests and bill are the group's; only
    // the identity is changed after. For table 5 joined to table 3, the visit is that of 3,
    // `table` is 5 and `mainTable` is 3.
    TableOverview overview = floor::mainOverview(db, *main, floor::joinedTo(db, main->id));
    overview.table = *table;
    overview.joined.clear();
    overview.mainTable = main;
    return overview;
}

// Follows every table an overview reads, reading again only the rows a change touched; a whole
// read of the open orders goes a slice a job, so a phone's job waits for one slice at most.
template <typename T, typename Give>
Stream<T> watchFloor(AppDatabase& db, Give give, std::shared_ptr<floor::FloorOverview> held)
{
    // `held` is shared by the callbacks below and outlives each job, so follow can build on the
    // rows read before.
    return watchRows<T>(db,
                        {&DiningTableRow::table(), &tableOf<Visit>(), &OrderRow::table(), &tableOf<OrderLine>(),
                         &ServiceRequestRow::table(), &tableOf<Payment>()},
                        [db = &db, give, held](ChangesSince since) {
                            // Both steps give a value only once follow or readMore returns true,
                            // so a floor read in part is never passed on.
                            return runInSlices<T>(
                                db,
                                [held, give, since = std::move(since)](Connection& c) {
                                    return held->follow(c, since) ? std::optional<T>(give(*held)) : std::nullopt;
                                },
                                [held, give](Connection& c) { return held->readMore(c) ? std::optional<T>(give(*held)) : std::nullopt; });
                        });
}

} // namespace

// The visit, and through it the orders and payments, is looked up by the main table alone, while
// open requests are gathered from every table of the group.
TableOverview floor::mainOverview(Connection& db, const DiningTable& table, const std::vector<DiningTable>& joined)
{
    const auto visit = openVisitRow(db, table.id);
    // The ids are bound as one JSON array, so the statement stays the same for any group size:
    // table 3 with 5 and 8 joined binds [3,5,8].
    Json ids = Json::array({table.id});
    for (const DiningTable& other : joined)
        ids.push_back(other.id);
    auto requests = selectRows<ServiceRequestRow>(
        db, "WHERE handled_at IS NULL AND table_id IN (SELECT value FROM json_each(?))", {dumpJson(ids)});
    // Requests are passed on even without an open visit, when orders and payments are empty: a
    // table nobody is seated at can still ask for help.
    return floor::compose(table, visit, visit ? ordersForVisit(db, visit->id) : std::vector<Order>{}, std::move(requests),
                   visit ? paymentsForVisit(db, visit->id, false) : std::vector<Payment>{}, joined);
}

QCoro::Task<std::vector<TableOverview>> FloorService::overview()
{
    // This floor lives for one read only, so follow starts from an empty ChangesSince and has no
    // earlier rows to build on.
    auto job = m_db.run([](Connection& db) {
        floor::FloorOverview floor;
        floor.follow(db, ChangesSince());
        return floor.overviews();
    });
    co_return co_await job;
}

Stream<std::vector<TableOverview>> FloorService::watchOverview()
{
    // Each call makes its own FloorOverview, so two streams never share read progress.
    return watchFloor<std::vector<TableOverview>>(
        m_db, [](const floor::FloorOverview& floor) { return floor.overviews(); },
        std::make_shared<floor::FloorOverview>(floor::FloorOverview::inSlices(kOpenOrdersSlice)));
}

QCoro::Task<std::optional<TableOverview>> FloorService::tableOverview(std::int64_t tableId)
{
    auto job = m_db.run([tableId](Connection& db) { return readTableOverview(db, tableId); });
    co_return co_await job;
}

Stream<std::optional<TableOverview>> FloorService::watchTableOverview(std::int64_t tableId)
{
    // The held state is made for the same id that overviewAt is asked for; the two must stay
    // equal.
    return watchFloor<std::optional<TableOverview>>(
        m_db, [tableId](const floor::FloorOverview& group) { return group.overviewAt(tableId); },
        std::make_shared<floor::FloorOverview>(tableId));
}

namespace {

// Assigning the group's overview to a TableState keeps only the base part, so the join fields drop
// out. The table is then put back as itself but with the group's label, main table first: table B
// joined to A keeps its own id and reads "A+B".
TableState readTableState(Connection& db, std::int64_t tableId)
{
    const DiningTable table = floor::requireGuestTable(db, tableId);
    const DiningTable main = floor::mainOf(db, table);
    const TableOverview group = floor::mainOverview(db, main, floor::joinedTo(db, main.id));
    TableState state = group;
    state.table = table;
    state.table.label = group.label();
    return state;
}

} // namespace

QCoro::Task<TableState> FloorService::tableState(std::int64_t tableId)
{
    auto job = m_db.run([tableId](Connection& db) { return readTableState(db, tableId); });
    co_return co_await job;
}

QCoro::Task<std::vector<TableState>> FloorService::groupStates(std::int64_t tableId)
{
    // All states are read in one job. Ids for which guestTable finds nothing are left out, so the
    // result can be shorter than the group.
    auto job = m_db.run([tableId](Connection& db) {
        std::vector<TableState> states;
        for (const std::int64_t id : floor::groupOf(db, tableId)) {
            if (floor::guestTable(db, id))
                states.push_back(readTableState(db, id));
        }
        return states;
    });
    co_return co_await job;
}

} // namespace ostrel
