// The open visits and their orders, kept up on the database worker by the rows each change touched.
#include "host/services/floor/open_visits.h"

#include "core/json.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/visit_tables.h"

#include <limits>
#include <type_traits>

namespace ostrel::floor {
namespace {

// By rowid, id or visit: the orders a change touched and those of visits that opened.
constexpr const char* kChangedOrders =
    "WHERE (rowid IN (SELECT value FROM json_each(?)) OR id IN (SELECT value FROM json_each(?))"
    " OR visit_id IN (SELECT value FROM json_each(?))) AND visit_id IN (";

// Packs the values into one JSON array text, so a single placeholder with json_each serves any
// number of them: ids 4 and 9 become [4,9]. An empty set becomes [], which matches no row.
template <typename Values>
std::string jsonList(const Values& values)
{
    Json list = Json::array();
    for (const auto& value : values) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
            list.push_back(utf8(value));
        else
            list.push_back(value);
    }
    return dumpJson(list);
}

} // namespace

// Brings the held state in line with the database: visits first, then the orders that changed rows
// point to. Affected orders are dropped and read back only if their visit is still open and
// followed, so deleted or moved ones vanish without a case of their own. The result must reach
// `changeOf` before the next change is followed, as that reads the state held now.
OpenVisits::Followed OpenVisits::follow(Connection& db, const ChangesSince& since)
{
    const auto* visitRows = since.rows(tableOf<Visit>());
    const auto* orderRows = since.rows(OrderRow::table());
    const auto* lineRows = since.rows(tableOf<OrderLine>());
    Followed followed;
    // A whole read left unfinished starts again: what it read is not followed yet.
    if (m_readFrom || !visitRows || !orderRows || !lineRows || !since.untouched(DiningTableRow::table())) {
        readAll(db);
        followed.whole = true;
        return followed;
    }

    if (!visitRows->empty()) {
        // Holds just the touched visits that are open and pass the table filter. A touched visit
        // absent from it was closed, deleted or moved off the followed table, and all three are
        // handled as closed.
        std::map<std::int64_t, Visit> open;
        for (Visit& visit : selectRows<Visit>(db, "WHERE id IN (SELECT value FROM json_each(?)) AND id IN (" + openVisitIds() + ")",
                                              {jsonList(*visitRows)}))
            open.emplace(visit.id, std::move(visit));
        for (const std::int64_t id : *visitRows) {
            followed.touched.insert(id);
            const bool wasOpen = m_visits.contains(id);
            const auto found = open.find(id);
            if (found == open.end()) {
                // Neither held before nor open now, so there is nothing to let go; it still counts
                // as touched.
                if (!wasOpen)
                    continue;
                followed.closed.insert(id);
                m_visits.erase(id);
                // Walks a copy, because `drop` erases each key from this very set and removes the
                // map entry with the last one.
                for (const Key& key : std::set<Key>(m_byVisit[id]))
                    drop(m_orders.at(key).id, followed);
                // The lookup by [] above creates an empty entry for a visit without orders; this
                // removes it.
                m_byVisit.erase(id);
                continue;
            }
            if (!wasOpen)
                followed.opened.insert(id);
            m_visits.insert_or_assign(id, std::move(found->second));
        }
    }

    // Orders and lines: the orders held for their rows, and those the rows belong to now.
    std::set<QString> again;
    // A deleted row can no longer be queried for its id, so the id remembered for its rowid is
    // what finds the held order.
    for (const std::int64_t rowid : *orderRows)
        if (const auto found = m_idByRowid.find(rowid); found != m_idByRowid.end())
            again.insert(found->second);
    if (!lineRows->empty()) {
        // The order a line was held under comes from memory, its present order from the query
        // below. A line moved from one order to another so has both read again, and a deleted line
        // still leads to its old order.
        for (const std::int64_t line : *lineRows)
            if (const auto found = m_orderOfLine.find(line); found != m_orderOfLine.end())
                again.insert(found->second);
        db.query("SELECT DISTINCT order_id FROM order_lines WHERE id IN (SELECT value FROM json_each(?))", {jsonList(*lineRows)},
                 [&again](const ResultRow& row) { again.insert(row.text(0)); });
    }
    // Orders of closed visits were already dropped above, so with no order to read again the work
    // is done.
    if (again.empty() && orderRows->empty() && followed.opened.empty())
        return followed;
    // Dropping before the read records the visit an order was held under. For an order moved from
    // visit 3 to visit 5, this step marks 3 as touched and `readOrders` marks 5.
    for (const QString& id : again)
        drop(id, followed);
    // The three lists fill the placeholders in order: rowids, order ids, visits. Opened visits are
    // needed because their orders' own rows may not have changed. The added bracket closes the one
    // left open in `kChangedOrders`.
    readOrders(db, kChangedOrders + openVisitIds() + ")", {jsonList(*orderRows), jsonList(again), jsonList(followed.opened)},
               followed);
    return followed;
}

void OpenVisits::keepTo(std::optional<std::int64_t> tableId)
{
    m_tableId = tableId;
}

std::string OpenVisits::openVisitIds() const
{
    // The table id is an integer written into the text rather than bound, so callers can embed
    // this query without shifting their own placeholders.
    std::string ids = "SELECT id FROM visits WHERE closed_at IS NULL";
    if (m_tableId)
        ids += " AND table_id = " + std::to_string(*m_tableId);
    return ids;
}

void OpenVisits::readAll(Connection& db)
{
    // The assignment below resets every member, so the table filter is carried across by hand; the
    // slice goes through the constructor.
    const auto tableId = m_tableId;
    *this = OpenVisits(m_slice);
    m_tableId = tableId;
    // Must come before any order is read, since `ordersFrom` is given these labels.
    m_labels = tableLabels(db);
    for (Visit& visit : selectRows<Visit>(db, "WHERE id IN (" + openVisitIds() + ")"))
        m_visits.emplace(visit.id, std::move(visit));
    // The lowest integer, so that negative rowids are read too. Setting it also makes `reading`
    // true.
    m_readFrom = std::numeric_limits<std::int64_t>::min();
    if (m_slice) {
        readMore(db);
        return;
    }
    // Without a slice the limit is negative, so the first call reads everything and returns false.
    while (readMore(db)) {
    }
}

bool OpenVisits::readMore(Connection& db)
{
    if (!m_readFrom)
        return false;
    // SQLite reads every row when the limit is negative.
    const std::int64_t limit = m_slice ? std::int64_t(*m_slice) : -1;
    // The whole read was already reported as such, so the ids noted during a slice are not needed.
    Followed ignored;
    const auto [rows, last] =
        readOrders(db, "WHERE visit_id IN (" + openVisitIds() + ") AND rowid > ? ORDER BY rowid LIMIT ?",
                   {*m_readFrom, limit}, ignored);
    // Fewer rows than asked for means the end was reached. With a slice of 100 and 250 orders the
    // calls select 100, 100 and 50, and the third ends the read; with exactly 200, a third call
    // selecting none does.
    if (limit < 0 || rows < std::size_t(limit))
        m_readFrom.reset();
    else
        m_readFrom = last;
    return m_readFrom.has_value();
}

std::pair<std::size_t, std::int64_t> OpenVisits::readOrders(Connection& db, std::string_view where, const SqlArgs& args,
                                                               Followed& followed)
{
    // Every row selected, readable or not, in the order selected.
    std::map<QString, std::int64_t> rowids;
    // Counted from the rows, not from the orders built: a row that yields no order would otherwise
    // make a full slice look short and end the whole read early.
    std::size_t selected = 0;
    std::int64_t last = 0;
    std::string sql = "SELECT id, rowid FROM orders ";
    sql.append(where);
    db.query(sql, args, [&](const ResultRow& row) {
        rowids.emplace(row.text(0), row.integer(1));
        ++selected;
        last = row.integer(1);
    });
    if (selected == 0)
        return {0, last};
    // Runs the same condition a second time for the full rows; the first query supplied the rowids
    // that the keys need.
    const std::vector<OrderRow> rows = selectRows<OrderRow>(db, where, args);
    for (Order& order : ordersFrom(db, rows, m_labels)) {
        const auto rowid = rowids.find(order.id);
        if (rowid == rowids.end())
            continue;
        // An order held under an older creation time has a different key, so adding it without
        // this would leave the old copy in the list. It does nothing for an order not held.
        drop(order.id, followed);
        followed.touched.insert(order.visitId);
        followed.orders.insert(order.id);
        add(std::move(order), rowid->second);
    }
    return {selected, last};
}

// Enters the order in all five indexes, which `drop` must undo together. `m_orders` comes last
// because it takes the order by move and the others still read from it.
void OpenVisits::add(Order order, std::int64_t rowid)
{
    const Key key{order.createdAt.toSecsSinceEpoch(), rowid};
    for (const OrderLine& line : order.lines)
        m_orderOfLine.insert_or_assign(line.id, order.id);
    m_idByRowid.insert_or_assign(rowid, order.id);
    m_keys.insert_or_assign(order.id, key);
    m_byVisit[order.visitId].insert(key);
    m_orders.insert_or_assign(key, std::move(order));
}

// Takes an order out of every index and notes it and its visit as touched. An id that is not held
// is ignored, so callers need not check first.
void OpenVisits::drop(const QString& id, Followed& followed)
{
    const auto found = m_keys.find(id);
    if (found == m_keys.end())
        return;
    const Key key = found->second;
    const auto held = m_orders.find(key);
    const Order& order = held->second;
    followed.touched.insert(order.visitId);
    followed.orders.insert(id);
    for (const OrderLine& line : order.lines)
        m_orderOfLine.erase(line.id);
    m_idByRowid.erase(key.rowid);
    if (auto visit = m_byVisit.find(order.visitId); visit != m_byVisit.end()) {
        visit->second.erase(key);
        if (visit->second.empty())
            m_byVisit.erase(visit);
    }
    m_keys.erase(found);
    // Must stay last: `order` refers into this entry, and `id` may too when `follow` passes the id
    // of a held order.
    m_orders.erase(held);
}

std::vector<Order> OpenVisits::ordersOf(std::int64_t visitId) const
{
    std::vector<Order> orders;
    if (const auto visit = m_byVisit.find(visitId); visit != m_byVisit.end()) {
        orders.reserve(visit->second.size());
        for (const Key& key : visit->second)
            orders.push_back(m_orders.at(key));
    }
    return orders;
}

std::vector<Order> OpenVisits::newestFirst() const
{
    std::vector<Order> orders;
    orders.reserve(m_orders.size());
    for (auto it = m_orders.rbegin(); it != m_orders.rend(); ++it)
        orders.push_back(it->second);
    return orders;
}

OpenOrdersChange OpenVisits::changeOf(const Followed& followed) const
{
    OpenOrdersChange change{.whole = followed.whole, .touched = {}, .placed = {}};
    std::set<Key> placed;
    if (!change.whole) {
        change.touched.assign(followed.orders.begin(), followed.orders.end());
        // Orders no longer held have no key; they stay in `touched` without a place, which tells a
        // follower to remove them.
        for (const QString& id : followed.orders)
            if (const auto key = m_keys.find(id); key != m_keys.end())
                placed.insert(key->second);
        if (placed.empty())
            return change;
    }
    // Places are counted along the list up to the last touched; only the touched orders are copied.
    const std::size_t count = change.whole ? m_orders.size() : placed.size();
    change.placed.reserve(count);
    std::size_t place = 0;
    // With five orders held and the second and fourth newest touched, this places them at 1 and 3
    // and stops there. It cannot run past the end, since each key in `placed` comes from an order
    // held in `m_orders`.
    for (auto it = m_orders.rbegin(); change.placed.size() < count; ++it, ++place)
        if (change.whole || placed.contains(it->first))
            change.placed.push_back({place, it->second});
    return change;
}

} // namespace ostrel::floor
