#pragma once

#include "core/models/orders.h"
#include "core/models/tables.h"
#include "core/pricing.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The request type that asks for the bill; every other type needs a person at the table.
inline constexpr const char* kBillRequestType = "bill";

// One table's live state for the staff screens. Every table of a joined group carries the
// group's visit, orders, requests and bill.
struct TableOverview {
    DiningTable table;
    // The open visit of the table's group.
    std::optional<Visit> visit;
    // That visit's orders, oldest first.
    std::vector<Order> orders;
    // The open requests of the group's tables, in ascending id.
    std::vector<ServiceRequest> openRequests;
    BillTotals totals;
    // The visit's payments that are not cancelled, added up.
    std::int64_t paid = 0;
    // On a main table, the tables joined to it in table order.
    std::vector<DiningTable> joined;
    // On a joined table, the table it is joined to.
    std::optional<DiningTable> mainTable;
    std::vector<GuestShare> shares;

    // The most urgent state that holds.
    [[nodiscard]] TableStatus status() const;
    // The table's label and those of its joined tables, joined by "+".
    [[nodiscard]] QString label() const;
};

} // namespace ostrel
