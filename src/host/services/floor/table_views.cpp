// FloorService: the floor overview and a table's state for phones.
#include "core/json.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/watch.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace ostrel {
namespace {

TableOverview compose(const DiningTable& table, const std::optional<Visit>& visit, std::vector<Order> orders,
                      std::vector<ServiceRequestRow> requestRows, std::vector<Payment> payments,
                      std::vector<DiningTable> joined)
{
    floor::TableLabels labels{{table.id, table.label}};
    for (const DiningTable& other : joined)
        labels.emplace(other.id, other.label);
    std::sort(requestRows.begin(), requestRows.end(),
              [](const ServiceRequestRow& a, const ServiceRequestRow& b) { return a.id < b.id; });
    std::vector<ServiceRequest> requests;
    for (const ServiceRequestRow& row : requestRows) {
        const auto found = labels.find(row.tableId);
        requests.push_back(floor::request(row, found == labels.end() ? table.label : found->second));
    }

    const BillTotals totals =
        visit ? totalsForOrders(orders, visit->discountAmount, visit->discountPercent, visit->tip) : BillTotals{};
    const std::int64_t paid = std::accumulate(payments.begin(), payments.end(), std::int64_t{0},
                                              [](std::int64_t sum, const Payment& p) { return sum + p.amount; });
    auto shares = guestShares(orders, totals, payments);
    return {TableState{.table = table,
                       .visit = visit,
                       .orders = std::move(orders),
                       .openRequests = std::move(requests),
                       .totals = totals,
                       .paid = paid,
                       .shares = std::move(shares)},
            std::move(joined),
            std::nullopt};
}

template <typename Key, typename Value>
std::vector<Value> entryOf(const std::map<Key, std::vector<Value>>& map, const Key& key)
{
    const auto found = map.find(key);
    return found == map.end() ? std::vector<Value>{} : found->second;
}

// The whole floor from one read of each kind, grouped in memory.
struct FloorRead {
    std::vector<DiningTable> tables;
    std::map<std::int64_t, Visit> visitByTable;
    std::map<std::int64_t, std::vector<Order>> ordersByVisit;
    std::map<std::int64_t, std::vector<ServiceRequestRow>> requestsByTable;
    std::map<std::int64_t, std::vector<Payment>> paymentsByVisit;

    explicit FloorRead(Connection& db)
    {
        for (const DiningTableRow& row : selectRows<DiningTableRow>(db, "WHERE archived = 0 ORDER BY sort, id"))
            tables.push_back(floor::diningTable(row));
        for (const Visit& row : selectRows<Visit>(db, "WHERE closed_at IS NULL ORDER BY id"))
            visitByTable.emplace(row.tableId, row);
        const auto orderRows = selectRows<OrderRow>(
            db, "WHERE visit_id IN (SELECT id FROM visits WHERE closed_at IS NULL) ORDER BY created_at, rowid");
        for (Order& order : floor::ordersFrom(db, orderRows))
            ordersByVisit[order.visitId].push_back(std::move(order));
        for (const ServiceRequestRow& row : selectRows<ServiceRequestRow>(db, "WHERE handled_at IS NULL ORDER BY id"))
            requestsByTable[row.tableId].push_back(row);
        for (const Payment& row : selectRows<Payment>(
                 db, "WHERE voided_at IS NULL AND visit_id IN (SELECT id FROM visits WHERE closed_at IS NULL) ORDER BY id"))
            paymentsByVisit[row.visitId].push_back(row);
    }

    // A table with the given joined tables, from what was read.
    [[nodiscard]] TableOverview overviewOf(const DiningTable& table, std::vector<DiningTable> joined) const
    {
        std::optional<Visit> visit;
        if (const auto found = visitByTable.find(table.id); found != visitByTable.end())
            visit = found->second;
        std::vector<ServiceRequestRow> requests = entryOf(requestsByTable, table.id);
        for (const DiningTable& other : joined) {
            const auto more = entryOf(requestsByTable, other.id);
            requests.insert(requests.end(), more.begin(), more.end());
        }
        std::vector<Order> orders;
        std::vector<Payment> payments;
        if (visit) {
            orders = entryOf(ordersByVisit, visit->id);
            payments = entryOf(paymentsByVisit, visit->id);
        }
        return compose(table, visit, std::move(orders), std::move(requests), std::move(payments), std::move(joined));
    }
};

std::vector<TableOverview> readOverview(Connection& db)
{
    const FloorRead floor(db);
    std::set<std::int64_t> inUse;
    for (const DiningTable& table : floor.tables)
        inUse.insert(table.id);
    const auto isMain = [&](const DiningTable& t) { return !t.joinedTo || !inUse.contains(*t.joinedTo); };

    std::map<std::int64_t, TableOverview> mains;
    for (const DiningTable& table : floor.tables) {
        if (!isMain(table))
            continue;
        std::vector<DiningTable> joined;
        std::copy_if(floor.tables.begin(), floor.tables.end(), std::back_inserter(joined),
                     [&](const DiningTable& t) { return t.joinedTo == table.id; });
        mains.emplace(table.id, floor.overviewOf(table, std::move(joined)));
    }

    std::vector<TableOverview> overviews;
    for (const DiningTable& table : floor.tables) {
        if (isMain(table)) {
            overviews.push_back(mains.at(table.id));
        } else if (const auto main = mains.find(*table.joinedTo); main != mains.end()) {
            TableOverview copy = main->second;
            copy.table = table;
            copy.joined.clear();
            copy.mainTable = main->second.table;
            overviews.push_back(std::move(copy));
        } else {
            // Its main table is joined to a third: one level only, so it stands alone.
            overviews.push_back(floor.overviewOf(table, {}));
        }
    }
    return overviews;
}

// What readOverview gives for this table, from the reads of its group only.
std::optional<TableOverview> readTableOverview(Connection& db, std::int64_t tableId)
{
    const std::optional<DiningTable> table = floor::guestTable(db, tableId);
    if (!table)
        return std::nullopt;
    const std::optional<DiningTable> main = table->joinedTo ? floor::guestTable(db, *table->joinedTo) : std::nullopt;
    if (!main)
        return floor::mainOverview(db, *table, floor::joinedTo(db, table->id));
    // Its main table is joined to a third: one level only, so it stands alone.
    if (main->joinedTo && floor::guestTable(db, *main->joinedTo))
        return floor::mainOverview(db, *table, {});
    TableOverview overview = floor::mainOverview(db, *main, floor::joinedTo(db, main->id));
    overview.table = *table;
    overview.joined.clear();
    overview.mainTable = main;
    return overview;
}

// A view that follows every table an overview reads.
template <typename T>
Stream<T> watchFloor(AppDatabase& db, std::function<QCoro::Task<T>()> load)
{
    return watchTables<T>(db,
                          {&DiningTableRow::table(), &tableOf<Visit>(), &OrderRow::table(), &tableOf<OrderLine>(),
                           &ServiceRequestRow::table(), &tableOf<Payment>()},
                          std::move(load));
}

} // namespace

TableOverview floor::mainOverview(Connection& db, const DiningTable& table, const std::vector<DiningTable>& joined)
{
    const auto visit = openVisitRow(db, table.id);
    Json ids = Json::array({table.id});
    for (const DiningTable& other : joined)
        ids.push_back(other.id);
    auto requests = selectRows<ServiceRequestRow>(
        db, "WHERE handled_at IS NULL AND table_id IN (SELECT value FROM json_each(?))", {dumpJson(ids)});
    return compose(table, visit, visit ? ordersForVisit(db, visit->id) : std::vector<Order>{}, std::move(requests),
                   visit ? paymentsForVisit(db, visit->id, false) : std::vector<Payment>{}, joined);
}

QCoro::Task<std::vector<TableOverview>> FloorService::overview()
{
    auto job = m_db.run([](Connection& db) { return readOverview(db); });
    co_return co_await job;
}

Stream<std::vector<TableOverview>> FloorService::watchOverview()
{
    return watchFloor<std::vector<TableOverview>>(m_db, [this] { return overview(); });
}

QCoro::Task<std::optional<TableOverview>> FloorService::tableOverview(std::int64_t tableId)
{
    auto job = m_db.run([tableId](Connection& db) { return readTableOverview(db, tableId); });
    co_return co_await job;
}

Stream<std::optional<TableOverview>> FloorService::watchTableOverview(std::int64_t tableId)
{
    return watchFloor<std::optional<TableOverview>>(m_db, [this, tableId] { return tableOverview(tableId); });
}

namespace {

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
