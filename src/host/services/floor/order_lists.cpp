// FloorService: single orders, a visit's orders, open and kitchen order lists, the count of new orders.
#include "core/json.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/watch.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/open_visits.h"

#include <algorithm>
#include <memory>

namespace ostrel {
namespace {

// A line the kitchen still works on: pending, accepted, preparing or ready.
bool isKitchenStatus(LineStatus status)
{
    // This relies on the order in which LineStatus is declared: whatever comes before served
    // counts as kitchen work. A status put in front of served therefore joins the kitchen list,
    // and one put after it stays out.
    return status < LineStatus::served;
}

// Counts up from pending for as long as isKitchenStatus holds, so the SQL filter and the filter on
// loaded lines follow one rule. Two statuses would give a list such as ["a","b"], which json_each
// turns back into rows.
std::string kitchenStatusNames()
{
    Json names = Json::array();
    for (auto status = LineStatus::pending; isKitchenStatus(status); status = static_cast<LineStatus>(static_cast<int>(status) + 1))
        names.push_back(utf8(lineStatusName(status)));
    return dumpJson(names);
}

// Filters twice: the query picks orders with at least one kitchen line, then the loop drops the
// other lines of those orders. An order with one preparing and one served line comes back with the
// preparing line alone.
std::vector<Order> kitchenOrdersIn(Connection& db, std::int64_t closedSince)
{
    const auto rows = selectRows<OrderRow>(
        db,
        "WHERE visit_id IN (SELECT id FROM visits WHERE closed_at IS NULL OR closed_at > ?)"
        " AND EXISTS (SELECT 1 FROM order_lines WHERE order_lines.order_id = orders.id"
        " AND order_lines.status IN (SELECT value FROM json_each(?)))"
        " ORDER BY created_at, rowid",
        {closedSince, kitchenStatusNames()});
    std::vector<Order> orders;
    for (Order order : floor::ordersFrom(db, rows)) {
        // ordersFrom loads the lines of an order whatever their status, so the finished ones have
        // to go here.
        std::erase_if(order.lines, [](const OrderLine& line) { return !isKitchenStatus(line.status); });
        if (order.lines.empty())
            continue;
        order.rejectReason.reset();
        orders.push_back(std::move(order));
    }
    return orders;
}

// Follows the changes and gives what `give` makes of them; a whole read goes a slice a job, so a
// phone's job waits for one slice at most, not for every open order.
template <typename T, typename Give>
QCoro::Task<T> followOpenOrders(AppDatabase* db, std::shared_ptr<floor::OpenVisits> open, ChangesSince since, Give give)
{
    // The first step follows the changes and answers at once if that was enough. While the
    // OpenVisits is still reading it gives nullopt, and the second step carries on slice by slice.
    // Both steps hold the same shared OpenVisits, so the progress of one slice is there for the
    // next.
    return runInSlices<T>(
        db,
        [open, give, since = std::move(since)](Connection& c) -> std::optional<T> {
            const floor::OpenVisits::Followed followed = open->follow(c, since);
            return open->reading() ? std::nullopt : std::optional<T>(give(*open, followed));
        },
        [open, give](Connection& c) -> std::optional<T> {
            // After a sliced read there is no list of single changes to pass on, so `give` is told
            // that the whole state was read.
            return open->readMore(c) ? std::nullopt : std::optional<T>(give(*open, floor::OpenVisits::Followed{.whole = true}));
        });
}

// Orders carry their tables' labels.
template <typename T, typename Give>
Stream<T> watchOpen(AppDatabase& db, Give give)
{
    // Made once per stream and kept by the callback, so each round of changes builds on the state
    // the last one left.
    auto open = std::make_shared<floor::OpenVisits>(FloorService::kOpenOrdersSlice);
    return watchRows<T>(db, {&OrderRow::table(), &tableOf<OrderLine>(), &tableOf<Visit>(), &DiningTableRow::table()},
                        [db = &db, open, give](ChangesSince since) { return followOpenOrders<T>(db, open, std::move(since), give); });
}

} // namespace

QCoro::Task<std::optional<Order>> FloorService::order(QString id)
{
    auto job = m_db.run([id](Connection& db) { return floor::findOrder(db, id); });
    co_return co_await job;
}

QCoro::Task<std::vector<Order>> FloorService::ordersForVisit(std::int64_t visitId)
{
    auto job = m_db.run([visitId](Connection& db) { return floor::ordersForVisit(db, visitId); });
    co_return co_await job;
}

// Unlike the kitchen list, this drops a visit's orders as soon as it is closed. Orders with the
// same created_at are told apart by rowid, the later one first.
QCoro::Task<std::vector<Order>> FloorService::openOrders()
{
    auto job = m_db.run([](Connection& db) {
        return floor::ordersFrom(db, selectRows<OrderRow>(db,
                                                          "WHERE visit_id IN (SELECT id FROM visits WHERE closed_at IS NULL)"
                                                          " ORDER BY created_at DESC, rowid DESC"));
    });
    co_return co_await job;
}

Stream<std::vector<Order>> FloorService::watchOpenOrders()
{
    // What was followed is ignored here, so the stream gives the full list each time;
    // watchOpenOrderChanges hands it to changeOf instead.
    return watchOpen<std::vector<Order>>(m_db, [](const floor::OpenVisits& open, const auto&) { return open.newestFirst(); });
}

Stream<OpenOrdersChange> FloorService::watchOpenOrderChanges()
{
    return watchOpen<OpenOrdersChange>(
        m_db, [](const floor::OpenVisits& open, const floor::OpenVisits::Followed& followed) { return open.changeOf(followed); });
}

// Counts orders, not lines: an order with three pending lines adds one, and it still counts while
// just one of them is pending.
QCoro::Task<int> FloorService::newOrderCount()
{
    auto job = m_db.run([](Connection& db) {
        int count = 0;
        db.query("SELECT COUNT(*) FROM orders WHERE visit_id IN (SELECT id FROM visits WHERE closed_at IS NULL)"
                 " AND EXISTS (SELECT 1 FROM order_lines WHERE order_lines.order_id = orders.id AND order_lines.status = ?)",
                 {utf8(lineStatusName(LineStatus::pending))}, [&count](const ResultRow& row) { count = int(row.integer(0)); });
        return count;
    });
    co_return co_await job;
}

Stream<int> FloorService::watchNewOrderCount()
{
    // Visits are watched too, because closing one takes its pending orders out of the count.
    return watchTables<int>(m_db, {&OrderRow::table(), &tableOf<OrderLine>(), &tableOf<Visit>()},
                            [this] { return newOrderCount(); });
}

QCoro::Task<std::vector<Order>> FloorService::kitchenOrders()
{
    return m_kitchenReads.read();
}

// `begun` runs inside the job right before the select, so it marks the start of the read and not
// the moment it was queued. It is called without a check and must hold a function.
QCoro::Task<std::vector<Order>> FloorService::readKitchenOrders(std::function<void()> begun)
{
    // Fixed before the job is queued, so waiting for the database does not shift the limit. The
    // query compares with >, so a visit closed exactly at this second is already out.
    const std::int64_t closedSince = m_clock().toSecsSinceEpoch() - kKitchenKeepsClosedSecs;
    auto job = m_db.run([closedSince, begun = std::move(begun)](Connection& db) {
        begun();
        return kitchenOrdersIn(db, closedSince);
    });
    co_return co_await job;
}

} // namespace ostrel
