/*
 * Collapses several open visits of one dining table into a single row of visits, working from two
 * lists. The outer one names the tables with more than one open visit and the id to keep; the
 * inner one holds the visits to fold, read in full before the first of them changes. Folding moves
 * the child rows, updates the kept row and last deletes the merged one, so a second run finds
 * nothing to do. No transaction is opened here; toVersion13 supplies it.
 */
#include "host/db/upgrades/merge_open_visits.h"

#include "core/money.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel {
namespace {

struct OpenGroup {
    std::int64_t tableId = 0;
    std::int64_t keep = 0;
};

// An open visit to fold into the kept one.
struct MergedVisit {
    std::int64_t id = 0;
    std::int64_t tip = 0;
    std::int64_t guests = 0; // NULL counts 0
    std::int64_t billRequested = 0;
    std::int64_t discountPercent = 0;
    std::int64_t discountAmount = 0;
    // Held as an SQL value so that a NULL stays NULL for the COALESCE in fold.
    SqlValue rating;
    SqlValue feedback;
};

// Gives 0 when the query returns no row.
[[nodiscard]] std::int64_t integerOf(Connection& db, std::string_view sql, const SqlArgs& args)
{
    std::int64_t n = 0;
    db.query(sql, args, [&](const ResultRow& row) { n = row.integer(0); });
    return n;
}

[[nodiscard]] bool hasVisitsTable(Connection& db)
{
    bool found = false;
    db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'visits'", {},
             [&](const ResultRow&) { found = true; });
    return found;
}

[[nodiscard]] std::vector<OpenGroup> tablesWithSeveralOpenVisits(Connection& db)
{
    std::vector<OpenGroup> groups;
    db.query("SELECT table_id, MIN(id) AS keep FROM visits WHERE closed_at IS NULL GROUP BY table_id HAVING COUNT(*) > 1",
             {}, [&](const ResultRow& row) { groups.push_back({row.integer(0), row.integer(1)}); });
    return groups;
}

// Id order settles whose rating wins and how guests are renumbered. With visits 5, 8 and 9 open
// and 5 kept, this gives 8, then 9.
[[nodiscard]] std::vector<MergedVisit> visitsToMerge(Connection& db, const OpenGroup& group)
{
    std::vector<MergedVisit> visits;
    db.query("SELECT id, tip, guests, bill_requested, discount_percent, discount_amount, rating, feedback FROM visits "
             "WHERE table_id = ? AND closed_at IS NULL AND id <> ? ORDER BY id",
             {group.tableId, group.keep}, [&](const ResultRow& row) {
                 visits.push_back({row.integer(0), row.integer(1), row.isNull(2) ? 0 : row.integer(2), row.integer(3),
                                   row.integer(4), row.integer(5), row.value(6), row.value(7)});
             });
    return visits;
}

void fold(Connection& db, std::int64_t keep, const MergedVisit& visit)
{
    // Read anew for every visit, after the previous one's orders have joined the kept visit.
    const std::int64_t shift =
        integerOf(db, "SELECT COALESCE(MAX(guest_no), 0) AS n FROM orders WHERE visit_id = ?", {keep});
    // Has to be read while the orders still belong to the merged visit. A subtotal of 2000 at 10
    // percent plus an amount of 50 adds 250 to the kept discount.
    const std::int64_t subtotal =
        integerOf(db,
                  "SELECT COALESCE(SUM(l.unit_price * l.qty), 0) AS n FROM order_lines l JOIN orders o ON o.id = "
                  "l.order_id WHERE o.visit_id = ? AND l.status NOT IN ('rejected', 'cancelled') AND l.free_reason IS "
                  "NULL",
                  {visit.id});
    // The merged visit's percentage cannot carry over to the kept visit's bill: it becomes an
    // amount. The sum stops at the largest amount rather than overflowing.
    const std::int64_t discount =
        saturatingAdd(integerOf(db, "SELECT discount_amount AS n FROM visits WHERE id = ?", {keep}),
                      saturatingAdd(percentOf(subtotal, visit.discountPercent), visit.discountAmount));

    // Shifting comes before the move, while visit_id still tells the two visits' rows apart. If
    // the kept visit's highest guest is 3, guest 1 becomes 4; 0 and NULL stay as they are.
    db.execute("UPDATE orders SET guest_no = guest_no + ? WHERE visit_id = ? AND guest_no > 0", {shift, visit.id});
    db.execute("UPDATE payments SET guest_no = guest_no + ? WHERE visit_id = ? AND guest_no > 0", {shift, visit.id});
    for (const std::string_view table : std::array<std::string_view, 3>{"orders", "payments", "service_requests"})
        db.execute("UPDATE " + std::string(table) + " SET visit_id = ? WHERE visit_id = ?", {keep, visit.id});
    // SQLite computes the right-hand sides from the row as it was, so the feedback test sees the
    // rating before this statement fills it, and an unrated visit takes both from the merged one.
    // NULLIF keeps an unknown guest count NULL rather than 0.
    db.execute("UPDATE visits SET tip = tip + ?, guests = NULLIF(COALESCE(guests, 0) + ?, 0), bill_requested = "
               "MAX(bill_requested, ?), discount_amount = ?, rating = COALESCE(rating, ?), feedback "
               "= CASE WHEN rating IS NULL THEN ? ELSE feedback END WHERE id = ?",
               {visit.tip, visit.guests, visit.billRequested, discount, visit.rating,
                visit.feedback, keep});
    db.execute("DELETE FROM visits WHERE id = ?", {visit.id});
}

} // namespace

void mergeOpenVisits(Connection& db)
{
    // Without the table the first SELECT on it would fail.
    if (!hasVisitsTable(db))
        return;
    for (const OpenGroup& group : tablesWithSeveralOpenVisits(db)) {
        for (const MergedVisit& visit : visitsToMerge(db, group))
            fold(db, group.keep, visit);
    }
}

} // namespace ostrel
