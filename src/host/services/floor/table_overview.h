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

// One table's live state for the staff screens: what its phones are told, and its group. Every
// table of a joined group carries the group's visit, orders, requests and bill; `table` is the
// table itself.
struct TableOverview : TableState {
    // On a main table, the tables joined to it in table order.
    std::vector<DiningTable> joined;
    // On a joined table, the table it is joined to.
    std::optional<DiningTable> mainTable;

    // The most urgent state that holds.
    [[nodiscard]] TableStatus status() const;
    // The table's label and those of its joined tables, joined by "+".
    [[nodiscard]] QString label() const;

    friend bool operator==(const TableOverview&, const TableOverview&) = default;
};

} // namespace ostrel
