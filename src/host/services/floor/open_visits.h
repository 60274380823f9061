#pragma once

#include "core/models/orders.h"
#include "core/models/tables.h"
#include "host/db/changes_since.h"
#include "host/db/sql/connection.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/open_orders_change.h"

#include <QString>

#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel::floor {

// The open visits and their orders as last read, kept on the database worker. A change reads
// again only the visits, orders and lines it touched; a change of the tables, whose labels the
// orders carry, reads everything again.
class OpenVisits {
public:
    // Made with a slice, a whole read reads that many orders in `follow` and leaves the rest to
    // `readMore`, so that the worker runs other jobs between the slices.
    explicit OpenVisits(std::optional<std::size_t> slice = std::nullopt) : m_slice(slice) {}

    // What a change did to the visits.
    struct Followed {
        // Everything was read again.
        bool whole = false;
        std::set<std::int64_t> opened;
        std::set<std::int64_t> closed;
        // Visits whose row or orders changed, closed ones included.
        std::set<std::int64_t> touched;
        // Orders read again or let go.
        std::set<QString> orders;
    };

    Followed follow(Connection& db, const ChangesSince& since);
    // Reads the next slice of a whole read; false once every order is read.
    bool readMore(Connection& db);
    // A whole read has slices left.
    [[nodiscard]] bool reading() const { return m_readFrom.has_value(); }
    // Follows only the visits of this table from the next whole read on; every table when none.
    void keepTo(std::optional<std::int64_t> tableId);
    // A query of the ids of the open visits followed.
    [[nodiscard]] std::string openVisitIds() const;

    [[nodiscard]] const std::map<std::int64_t, Visit>& visits() const { return m_visits; }
    [[nodiscard]] const TableLabels& labels() const { return m_labels; }
    // Oldest first.
    [[nodiscard]] std::vector<Order> ordersOf(std::int64_t visitId) const;
    // Every open order, newest first.
    [[nodiscard]] std::vector<Order> newestFirst() const;
    // What a change did to that list: every open order when it read them whole.
    [[nodiscard]] OpenOrdersChange changeOf(const Followed& followed) const;

private:
    // The stored order of orders: created_at, then rowid.
    struct Key {
        std::int64_t createdAt = 0;
        std::int64_t rowid = 0;
        auto operator<=>(const Key&) const = default;
    };

    void readAll(Connection& db);
    // Reads the orders of open visits that `where` selects, replacing those held; gives how many
    // rows it selected, and the rowid of the last.
    std::pair<std::size_t, std::int64_t> readOrders(Connection& db, std::string_view where, const SqlArgs& args, Followed& followed);
    void add(Order order, std::int64_t rowid);
    void drop(const QString& id, Followed& followed);

    std::map<std::int64_t, Visit> m_visits;
    TableLabels m_labels;
    std::map<Key, Order> m_orders;
    std::map<QString, Key> m_keys;
    std::map<std::int64_t, std::set<Key>> m_byVisit;
    std::map<std::int64_t, QString> m_idByRowid;
    std::map<std::int64_t, QString> m_orderOfLine;
    std::optional<std::int64_t> m_tableId;
    std::optional<std::size_t> m_slice;
    // The rowid after which a whole read goes on; none once it is done. By rowid alone, so a
    // damaged creation time cannot stop the read.
    std::optional<std::int64_t> m_readFrom;
};

} // namespace ostrel::floor
