#pragma once

#include "core/json.h"
#include "core/models/menu.h"
#include "core/models/orders.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ostrel {

// Declared in core/models/tables.h, whose table state carries the records below.
struct Payment;

// The amounts of one bill, in minor units.
struct BillTotals {
    std::int64_t itemsTotal = 0;
    // Never more than the items.
    std::int64_t discount = 0;
    // Never below 0.
    std::int64_t tip = 0;
    // itemsTotal - discount + tip.
    std::int64_t total = 0;

    [[nodiscard]] Json toJson() const;

    friend bool operator==(const BillTotals&, const BillTotals&) = default;
};

// One guest's part of a split bill.
struct GuestShare {
    // 0 collects the orders placed by staff and made from gifts.
    std::int64_t guestNo = 0;
    QString name;
    std::int64_t amount = 0;
    std::int64_t paid = 0;

    [[nodiscard]] Json toJson() const;

    friend bool operator==(const GuestShare&, const GuestShare&) = default;
};

// A discount larger than the items takes off the items and no more; a negative tip counts as none.
[[nodiscard]] BillTotals computeTotals(std::int64_t itemsTotal, std::int64_t discount, std::int64_t tip);

// The percentage of the items, rounded half away from zero, plus the fixed amount, at most the items.
[[nodiscard]] std::int64_t billDiscount(std::int64_t itemsTotal, std::int64_t percent, std::int64_t amount);

// The bill of these orders with a visit's discount and tip.
[[nodiscard]] BillTotals totalsForOrders(const std::vector<Order>& orders, std::int64_t discountAmount,
                                         std::int64_t discountPercent, std::int64_t tip = 0);

// The bill split by what each guest ordered, in ascending guest number; empty when fewer than two
// guests ordered anything. A guest whose payment settled exactly the items the guest has now owes
// what was paid; the others share the rest by their items. Every payment passed counts, so pass
// only those that are not voided.
[[nodiscard]] std::vector<GuestShare> guestShares(const std::vector<Order>& orders, const BillTotals& totals,
                                                  const std::vector<Payment>& payments);

// The options a client chose for one dish, checked group by group in the dish's order and frozen
// for an order line. Throws std::invalid_argument with the message for the guest: "Choose the
// required options", "Too many options chosen" or "Unknown option" (an id of no group).
[[nodiscard]] std::vector<SelectedModifier> resolveModifiers(const std::vector<ModifierGroup>& groups,
                                                             const std::vector<std::int64_t>& chosenIds);

} // namespace ostrel
