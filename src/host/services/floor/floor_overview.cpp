// The floor overview for the tables page, kept up by the rows each change touched.
#include "host/services/floor/floor_overview.h"

#include "core/json.h"
#include "core/pricing.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/payments_table.h"

#include <algorithm>
#include <numeric>

namespace ostrel::floor {
namespace {

// Keeps one composed entry per table in use and renews only those a change reaches. A change
// enters through follow, which brings tables and visits up to date, then collects the ids of the
// tables touched while it refreshes the held requests and payments, and hands them to composeAt.
// When the changed rows are not known one by one, readAll rebuilds everything instead. The
// entries, m_tables and m_places share the same positions, so they must be refilled together.
constexpr const char* kOpenPayments = "WHERE voided_at IS NULL AND visit_id IN (";
// Those a change touched and those of visits that opened.
constexpr const char* kChangedPayments =
    "WHERE (id IN (SELECT value FROM json_each(?)) OR visit_id IN (SELECT value FROM json_each(?)))"
    " AND voided_at IS NULL AND visit_id IN (";

// Gives the ids as one JSON array, so a single bound parameter serves any number of them: 3 and 7
// become [3,7], and an empty set matches no row.
std::string idList(const std::set<std::int64_t>& ids)
{
    return dumpJson(Json(std::vector<std::int64_t>(ids.begin(), ids.end())));
}

} // namespace

// Works only on its arguments. Each payment given counts as paid, so callers leave out the voided
// ones, and a request from a table outside the group falls back to the main label.
TableOverview compose(const DiningTable& table, const std::optional<Visit>& visit, std::vector<Order> orders,
                      std::vector<ServiceRequestRow> requestRows, std::vector<Payment> payments,
                      std::vector<DiningTable> joined)
{
    TableLabels labels{{table.id, table.label}};
    for (const DiningTable& other : joined)
        labels.emplace(other.id, other.label);
    std::sort(requestRows.begin(), requestRows.end(),
              [](const ServiceRequestRow& a, const ServiceRequestRow& b) { return a.id < b.id; });
    std::vector<ServiceRequest> requests;
    for (const ServiceRequestRow& row : requestRows) {
        const auto found = labels.find(row.tableId);
        requests.push_back(request(row, found == labels.end() ? table.label : found->second));
    }

    const BillTotals totals =
        visit ? totalsForOrders(orders, visit->discountAmount, visit->discountPercent, visit->tip) : BillTotals{};
    const std::int64_t paid = std::accumulate(payments.begin(), payments.end(), std::int64_t{0},
                                              [](std::int64_t sum, const Payment& p) { return sum + p.amount; });
    // Taken before the return below moves the orders away; afterwards the shares would be worked
    // out from an emptied list.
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

FloorOverview FloorOverview::inSlices(std::size_t slice)
{
    FloorOverview floor;
    floor.m_open = OpenVisits(slice);
    return floor;
}

// Gives true once the entries are up to date. While a sliced read is under way it stops before
// composing, so the entries stay as they were until readMore finishes.
bool FloorOverview::follow(Connection& db, const ChangesSince& since)
{
    const auto* requestRows = since.rows(ServiceRequestRow::table());
    const auto* paymentRows = since.rows(tableOf<Payment>());
    // The tables come first: which visits a table's entry follows depends on its group.
    if (!since.untouched(DiningTableRow::table()))
        readTables(db);
    const OpenVisits::Followed followed = m_open.follow(db, since);
    if (m_open.reading())
        return false;
    // A null row set means the touched ids are unknown, so nothing less than a full read will do.
    if (followed.whole || !requestRows || !paymentRows) {
        readAll(db);
        return true;
    }

    std::set<std::int64_t> at;
    // A visit moved from table 3 to table 7 must renew both: m_visitTables still has 3 from the
    // last composing, and the open visits already say 7. A closed visit has only the old place.
    for (const std::int64_t visit : followed.touched) {
        if (const auto before = m_visitTables.find(visit); before != m_visitTables.end())
            at.insert(before->second);
        if (const auto now = tableOfVisit(visit))
            at.insert(*now);
    }
    if (!requestRows->empty()) {
        for (const std::int64_t id : *requestRows) {
            // Each changed request is dropped first and comes back only if the query still finds
            // it open. Its old table is noted before the erase, since a handled request leaves no
            // other trace of where it was shown.
            if (const auto held = m_requests.find(id); held != m_requests.end()) {
                at.insert(held->second.tableId);
                m_requests.erase(held);
            }
        }
        for (ServiceRequestRow& row :
             selectRows<ServiceRequestRow>(db, "WHERE handled_at IS NULL AND id IN (SELECT value FROM json_each(?))",
                                           {idList(*requestRows)})) {
            at.insert(row.tableId);
            m_requests.insert_or_assign(row.id, std::move(row));
        }
    }
    // Drops payments that changed or whose visit closed. A voided one is not read again below, so
    // the table that showed it has to be noted here.
    std::erase_if(m_payments, [&](const auto& held) {
        if (!paymentRows->contains(held.first) && !followed.closed.contains(held.second.visitId))
            return false;
        if (const auto before = m_visitTables.find(held.second.visitId); before != m_visitTables.end())
            at.insert(before->second);
        return true;
    });
    // A visit that just opened may have payments that did not change themselves, so they are
    // fetched by visit as well as by id.
    if (!paymentRows->empty() || !followed.opened.empty()) {
        // The clause ends inside an open bracket, which the visit ids and the closing one
        // complete. Its two placeholders take the payment ids first, then the opened visits.
        for (Payment& payment :
             selectRows<Payment>(db, kChangedPayments + m_open.openVisitIds() + ")",
                                 {idList(*paymentRows), idList(followed.opened)})) {
            if (const auto table = tableOfVisit(payment.visitId))
                at.insert(*table);
            m_payments.insert_or_assign(payment.id, std::move(payment));
        }
    }
    composeAt(at);
    return true;
}

// Call it only after follow gave false. The last slice leads straight into the full read, as
// requests and payments depend on the complete set of open visits.
bool FloorOverview::readMore(Connection& db)
{
    if (m_open.readMore(db))
        return false;
    readAll(db);
    return true;
}

void FloorOverview::readTables(Connection& db)
{
    m_tables.clear();
    m_places.clear();
    for (const DiningTableRow& row : selectRows<DiningTableRow>(db, "WHERE archived = 0 ORDER BY sort, id")) {
        m_places.emplace(row.id, m_tables.size());
        m_tables.push_back(diningTable(row));
    }
    // A table's entry shows the visit of its group's main table; a table not in use none.
    if (m_only)
        m_open.keepTo(ownerOf(*m_only).value_or(*m_only));
}

void FloorOverview::readAll(Connection& db)
{
    // Starts from blank entries, one per table. When one table is followed, those outside it and
    // its main table stay blank.
    m_overviews.assign(m_tables.size(), TableOverview());
    m_requests.clear();
    for (ServiceRequestRow& row : selectRows<ServiceRequestRow>(db, "WHERE handled_at IS NULL"))
        m_requests.emplace(row.id, std::move(row));
    m_payments.clear();
    for (Payment& payment : selectRows<Payment>(db, kOpenPayments + m_open.openVisitIds() + ")"))
        m_payments.emplace(payment.id, std::move(payment));
    std::set<std::int64_t> every;
    for (const DiningTable& table : m_tables)
        every.insert(table.id);
    composeAt(every);
}

// Works in two passes. With table 5 joined to table 2, a change at 5 makes 2 the owner; 2 is
// composed with 5 among its joined tables, and then 5 gets a copy of that entry. Ids of tables not
// in use are dropped.
void FloorOverview::composeAt(const std::set<std::int64_t>& tableIds)
{
    std::set<std::int64_t> owners;
    for (const std::int64_t id : tableIds)
        if (const auto place = m_places.find(id); place != m_places.end())
            owners.insert(ownerOf(m_tables[place->second]));
    // Following one table, only its entry holds what it shows.
    const auto shown = [this](const DiningTable& table) { return !m_only || table.id == *m_only; };
    for (std::size_t place = 0; place < m_tables.size(); ++place) {
        const DiningTable& table = m_tables[place];
        // When only table 5 is followed, its main table 2 is composed too, because 5 copies from
        // it. The optional is read only after shown gave false, which means m_only is set.
        if (owners.contains(table.id) && ownerOf(table) == table.id && (shown(table) || ownerOf(*m_only) == table.id))
            m_overviews[place] = overviewOf(table, isMain(table) ? joinedTo(table.id) : std::vector<DiningTable>{});
    }
    // A separate pass, because a main table may stand later in table order than the tables joined
    // to it.
    for (std::size_t place = 0; place < m_tables.size(); ++place) {
        const DiningTable& table = m_tables[place];
        const std::int64_t owner = ownerOf(table);
        if (owner == table.id || !owners.contains(owner) || !shown(table))
            continue;
        const std::size_t main = m_places.at(owner);
        TableOverview copy = m_overviews[main];
        copy.table = table;
        copy.joined.clear();
        copy.mainTable = m_tables[main];
        m_overviews[place] = std::move(copy);
    }
    // Renewed last: until here it must hold the places from the previous composing, which follow
    // needs to find the tables that visits have left.
    m_visitTables.clear();
    for (const auto& [id, visit] : m_open.visits())
        m_visitTables.emplace(id, visit.tableId);
}

TableOverview FloorOverview::overviewOf(const DiningTable& table, std::vector<DiningTable> joined) const
{
    // A table's visit is its open one of lowest id.
    const auto visit = std::ranges::find_if(m_open.visits(), [&](const auto& open) { return open.second.tableId == table.id; });
    const bool seated = visit != m_open.visits().end();
    std::vector<ServiceRequestRow> requests;
    for (const auto& [id, row] : m_requests) {
        if (row.tableId == table.id
            || std::ranges::any_of(joined, [&](const DiningTable& other) { return other.id == row.tableId; }))
            requests.push_back(row);
    }
    std::vector<Payment> payments;
    if (seated) {
        for (const auto& [id, payment] : m_payments)
            if (payment.visitId == visit->first)
                payments.push_back(payment);
    }
    TableOverview overview = compose(table, seated ? std::optional<Visit>(visit->second) : std::nullopt,
                                     seated ? m_open.ordersOf(visit->first) : std::vector<Order>{}, std::move(requests),
                                     std::move(payments), std::move(joined));
    if (!m_only) {
        // Runs after compose, so served lines still count in the totals and shares and are missing
        // only from the lists.
        for (Order& order : overview.orders)
            std::erase_if(order.lines, [](const OrderLine& line) { return line.status >= LineStatus::served; });
    }
    return overview;
}

std::optional<TableOverview> FloorOverview::overviewAt(std::int64_t tableId) const
{
    const auto place = m_places.find(tableId);
    if (place == m_places.end())
        return std::nullopt;
    return m_overviews[place->second];
}

// If 6 is joined to 5 and 5 to 2, then 5 belongs to 2, but 6 owns its own entry. The lookup cannot
// miss, as isMain has already found the joined table among those in use.
std::int64_t FloorOverview::ownerOf(const DiningTable& table) const
{
    if (isMain(table))
        return table.id;
    // Its main table is joined to a third: one level only, so it stands alone.
    return isMain(m_tables[m_places.at(*table.joinedTo)]) ? *table.joinedTo : table.id;
}

std::optional<std::int64_t> FloorOverview::ownerOf(std::int64_t tableId) const
{
    const auto place = m_places.find(tableId);
    if (place == m_places.end())
        return std::nullopt;
    return ownerOf(m_tables[place->second]);
}

// A table whose main table was archived counts as a main table itself, since m_places holds only
// tables in use.
bool FloorOverview::isMain(const DiningTable& table) const
{
    return !table.joinedTo || !m_places.contains(*table.joinedTo);
}

std::vector<DiningTable> FloorOverview::joinedTo(std::int64_t id) const
{
    std::vector<DiningTable> joined;
    std::ranges::copy_if(m_tables, std::back_inserter(joined), [id](const DiningTable& t) { return t.joinedTo == id; });
    return joined;
}

// None once the visit is no longer open, which is why follow also looks in m_visitTables.
std::optional<std::int64_t> FloorOverview::tableOfVisit(std::int64_t visitId) const
{
    const auto found = m_open.visits().find(visitId);
    if (found == m_open.visits().end())
        return std::nullopt;
    return found->second.tableId;
}

} // namespace ostrel::floor
