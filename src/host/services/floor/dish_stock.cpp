// Dish stock counts: reading, restocking and taking portions for an order.
#include "core/models/stock_rule.h"
#include "core/refused_action.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/menu_tables.h"
#include "host/services/floor/floor_queries.h"

#include <algorithm>

namespace ostrel::floor {
namespace {

// Keeps the portion counts of dishes whose stock is not null; a null stock means the dish is not
// counted and cannot run short here. Reads go through countOf, and restock writes the new count
// and the sold-out mark in one update so that neither is stored without the other.
constexpr const char* kTooFewPortions = "Not enough portions left of this dish";

struct Count {
    std::int64_t stock = 0;
    bool soldOut = false;
};

// Only the two columns: intake and the kitchen read them for every counted dish.
std::optional<Count> countOf(Connection& db, std::int64_t itemId)
{
    std::optional<Count> count;
    db.query("SELECT stock, sold_out FROM items WHERE id = ? AND stock IS NOT NULL", {itemId},
             [&](const ResultRow& row) { count = Count{row.integer(0), row.integer(1) != 0}; });
    return count;
}

} // namespace

std::optional<std::int64_t> stockOf(Connection& db, std::int64_t itemId)
{
    const auto count = countOf(db, itemId);
    return count ? std::optional(count->stock) : std::nullopt;
}

bool restock(Connection& db, std::int64_t itemId, std::int64_t delta)
{
    if (delta == 0)
        return false;
    const auto count = countOf(db, itemId);
    if (!count)
        return false;
    // Taking 5 from a stock of 3 stores 0, not -2.
    const std::int64_t stock = std::max<std::int64_t>(0, count->stock + delta);
    // The rule compares the old count and mark with the new count, so it needs the values read
    // before the update.
    const bool soldOut = soldOutAtCount(count->stock, count->soldOut, stock);
    updateRows(db, ItemsCompanion().set<&MenuItem::stock>(stock).set<&MenuItem::soldOut>(soldOut), "id = ?", {itemId});
    return true;
}

void requirePortions(Connection& db, std::int64_t itemId, std::int64_t portions)
{
    const auto stock = stockOf(db, itemId);
    // An uncounted dish passes; asking for 3 of 3 passes, 4 of 3 is refused.
    if (stock && *stock < portions)
        throw RefusedAction(kTooFewPortions);
}

} // namespace ostrel::floor
