#pragma once

#include "host/db/changes_since.h"
#include "host/db/sql/connection.h"
#include "host/db/tables/guest_tables.h"
#include "host/services/floor/open_visits.h"
#include "host/services/floor/table_overview.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ostrel::floor {

// One table's overview from what was read of its group.
[[nodiscard]] TableOverview compose(const DiningTable& table, const std::optional<Visit>& visit, std::vector<Order> orders,
                                    std::vector<ServiceRequestRow> requestRows, std::vector<Payment> payments,
                                    std::vector<DiningTable> joined);

// Every table in use as the tables page shows it, kept on the database worker: a change reads
// again only the visits, orders, requests and payments it touched and composes again only the
// tables they belong to. Each order carries the lines still in the kitchen's hands, which is
// all a tile shows; totals and shares count every line.
class FloorOverview {
public:
    FloorOverview() = default;
    // Follows only what the entry of this table shows, with every line of its orders.
    explicit FloorOverview(std::int64_t tableId) : m_only(tableId) {}
    // A whole read reads the open orders this many at a time, one `follow` or `readMore` each.
    [[nodiscard]] static FloorOverview inSlices(std::size_t slice);

    // False while a whole read has slices left: then `readMore` until it gives true.
    bool follow(Connection& db, const ChangesSince& since);
    bool readMore(Connection& db);
    [[nodiscard]] const std::vector<TableOverview>& overviews() const { return m_overviews; }
    // None for a table not in use.
    [[nodiscard]] std::optional<TableOverview> overviewAt(std::int64_t tableId) const;

private:
    void readTables(Connection& db);
    // Everything but the tables and the visits, which are read before.
    void readAll(Connection& db);
    // Composes again the entries that show what happened at these tables.
    void composeAt(const std::set<std::int64_t>& tableIds);
    [[nodiscard]] TableOverview overviewOf(const DiningTable& table, std::vector<DiningTable> joined) const;
    // The table whose entry this table's entry copies: its main table while that is one.
    [[nodiscard]] std::int64_t ownerOf(const DiningTable& table) const;
    [[nodiscard]] std::optional<std::int64_t> ownerOf(std::int64_t tableId) const;
    [[nodiscard]] bool isMain(const DiningTable& table) const;
    [[nodiscard]] std::vector<DiningTable> joinedTo(std::int64_t id) const;
    [[nodiscard]] std::optional<std::int64_t> tableOfVisit(std::int64_t visitId) const;

    std::optional<std::int64_t> m_only;
    OpenVisits m_open;
    // In table order, with their entries at the same places.
    std::vector<DiningTable> m_tables;
    std::map<std::int64_t, std::size_t> m_places;
    std::vector<TableOverview> m_overviews;
    // Open requests and the open visits' payments not voided, by id.
    std::map<std::int64_t, ServiceRequestRow> m_requests;
    std::map<std::int64_t, Payment> m_payments;
    // Where each open visit was when last composed.
    std::map<std::int64_t, std::int64_t> m_visitTables;
};

} // namespace ostrel::floor
