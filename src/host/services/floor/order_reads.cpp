// Worker-side reads of orders with their lines.
#include "core/json.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"

namespace ostrel::floor {
namespace {

// None when no table is set or the table is gone.
std::optional<QString> deliverToLabel(const TableLabels& labels, std::optional<std::int64_t> id)
{
    // An id without a label gives none here, so the lookup below runs only for a key that is
    // present.
    if (!id || !labels.contains(*id))
        return std::nullopt;
    return labels.at(*id);
}

} // namespace

// Labels are read only when there are rows to put them on, so an empty result costs no second
// query.
std::vector<Order> ordersFrom(Connection& db, const std::vector<OrderRow>& rows)
{
    return rows.empty() ? std::vector<Order>{} : ordersFrom(db, rows, tableLabels(db));
}

// Reads the lines of all the orders together, groups them by order id, then builds the orders in
// the sequence of `rows`. The sorting a caller asked for in its own query is therefore kept.
std::vector<Order> ordersFrom(Connection& db, const std::vector<OrderRow>& rows, const TableLabels& labels)
{
    if (rows.empty())
        return {};
    // One bound JSON list, so any number of orders takes one statement.
    Json ids = Json::array();
    for (const OrderRow& row : rows)
        ids.push_back(utf8(row.id));
    // The lines arrive sorted by id, so each order's list keeps that sorting as it is filled.
    std::map<QString, std::vector<OrderLine>> lines;
    for (OrderLine& line :
         selectRows<OrderLine>(db, "WHERE order_id IN (SELECT value FROM json_each(?)) ORDER BY id", {dumpJson(ids)}))
        lines[line.orderId].push_back(std::move(line));

    std::vector<Order> orders;
    orders.reserve(rows.size());
    for (const OrderRow& row : rows) {
        // The lines are moved out of the map, so an order id may occur only once in `rows`: a
        // repeat would get an empty list. An order without lines gets an empty list as well.
        const auto found = lines.find(row.id);
        orders.push_back({.id = row.id,
                          .visitId = row.visitId,
                          .tableId = row.tableId,
                          .tableLabel = labelIn(labels, row.tableId),
                          .createdAt = row.createdAt,
                          .lines = found == lines.end() ? std::vector<OrderLine>{} : std::move(found->second),
                          .note = row.note,
                          .source = row.source,
                          .rejectReason = row.rejectReason,
                          .deliverToTableId = row.deliverTo,
                          .deliverToLabel = deliverToLabel(labels, row.deliverTo),
                          .guestNo = row.guestNo,
                          .guestName = row.guestName});
    }
    return orders;
}

// Uses ordersFrom, so a single order carries the same lines and labels as one in a list.
std::optional<Order> findOrder(Connection& db, const QString& id)
{
    auto orders = ordersFrom(db, selectRows<OrderRow>(db, "WHERE id = ?", {utf8(id)}));
    if (orders.empty())
        return std::nullopt;
    return std::move(orders.front());
}

std::vector<Order> ordersForVisit(Connection& db, std::int64_t visitId)
{
    // Orders of one second keep the order they were stored in.
    return ordersFrom(db, selectRows<OrderRow>(db, "WHERE visit_id = ? ORDER BY created_at, rowid", {visitId}));
}

} // namespace ostrel::floor
