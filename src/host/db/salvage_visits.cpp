// Keeping every order of a salvaged file on a visit, and every table with one open visit.
#include "host/db/salvage_visits.h"

#include "host/db/sql/sql_value.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrel {
namespace {

// temp.salvage_joined_visits: visits whose unpaid orders go to the open visit of the same
// table, as (visit, open visit).

// Whether the payments of a visit cover its lines; a discount lost with the visit leaves it open.
[[nodiscard]] bool paidInFull(Connection& db, std::int64_t visit)
{
    bool paid = false;
    // Rejected orders, free lines and rejected or cancelled lines ask for no money: 2 x 450 plus a
    // cancelled line of 300 is covered by payments of 900. A visit with no payments and no counted
    // lines compares 0 >= 0 and so passes as paid.
    db.query("SELECT COALESCE((SELECT SUM(amount) FROM payments WHERE visit_id = ?1), 0) >= "
             "COALESCE((SELECT SUM(l.unit_price * l.qty) FROM order_lines l JOIN orders o ON o.id = l.order_id "
             "WHERE o.visit_id = ?1 AND o.reject_reason IS NULL AND l.free_reason IS NULL "
             "AND l.status NOT IN ('rejected', 'cancelled')), 0)",
             {visit}, [&](const ResultRow& row) { paid = row.integer(0) != 0; });
    return paid;
}

[[nodiscard]] std::optional<std::int64_t> openVisitAt(Connection& db, std::int64_t table)
{
    std::optional<std::int64_t> open;
    db.query("SELECT id FROM visits WHERE table_id = ? AND closed_at IS NULL", {table},
             [&](const ResultRow& row) { open = row.integer(0); });
    return open;
}

[[nodiscard]] std::int64_t openedAt(Connection& db, std::int64_t visit)
{
    std::int64_t opened = 0;
    db.query("SELECT opened_at FROM visits WHERE id = ?", {visit}, [&](const ResultRow& row) { opened = row.integer(0); });
    return opened;
}

// Leaves the visits row itself alone. Payments move along with the orders, so that paidInFull
// weighs both on the open visit.
void joinInto(Connection& db, std::int64_t visit, std::int64_t open)
{
    for (const char* table : {"orders", "payments", "service_requests"})
        db.execute(std::string("UPDATE ") + table + " SET visit_id = ? WHERE visit_id = ?", {open, visit});
}

// Either addVisitsFrom or keepOrdersOnTables may be the first to need the table, so both call
// this. The primary key allows a visit only one pair.
void makeJoinedVisits(Connection& db)
{
    db.execute("CREATE TEMP TABLE IF NOT EXISTS salvage_joined_visits (visit INTEGER PRIMARY KEY, open INTEGER)");
}

} // namespace

// A table name occurs once in a schema, so a count of 6 means that none of the listed tables is
// absent.
bool hasVisits(Connection& db)
{
    int present = 0;
    db.query("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('visits', 'orders', 'order_lines', "
             "'payments', 'service_requests', 'dining_tables')",
             {}, [&](const ResultRow& row) { present = static_cast<int>(row.integer(0)); });
    return present == 6;
}

std::int64_t addVisitsFrom(Connection& to, const std::string& schema, const std::string& table)
{
    const std::string source = schema + "." + quoteName(table);
    makeJoinedVisits(to);
    // The pairs must be recorded before the insert below: after it the ids are in main.visits and
    // NOT EXISTS would leave them out. A visit already paired by an earlier call keeps that pair.
    to.execute("INSERT OR IGNORE INTO temp.salvage_joined_visits SELECT k.id, m.id FROM " + source
               + " k JOIN main.visits m ON m.table_id = k.table_id AND m.closed_at IS NULL "
                 "WHERE k.closed_at IS NULL AND NOT EXISTS (SELECT 1 FROM main.visits x WHERE x.id = k.id)");
    to.execute("DROP TABLE IF EXISTS temp.salvage_backup_visits");
    // Closing times are changed in a copy, so the source is only read.
    to.execute("CREATE TEMP TABLE salvage_backup_visits AS SELECT * FROM " + source);
    // MAX keeps a visit from closing before it opened: one opened at 1000 beside an open visit
    // from 1500 closes at 1500, while one opened at 1800 closes at 1800.
    to.execute("UPDATE temp.salvage_backup_visits SET closed_at = (SELECT MAX(m.opened_at, salvage_backup_visits.opened_at) "
               "FROM main.visits m JOIN temp.salvage_joined_visits j ON j.open = m.id WHERE j.visit = salvage_backup_visits.id) "
               "WHERE id IN (SELECT visit FROM temp.salvage_joined_visits)");
    std::string names;
    // Only the columns both tables have are copied, matched by name, so a source with other
    // columns or another order still fits.
    to.query("SELECT group_concat('\"' || k.name || '\"', ', ') FROM pragma_table_info(?, ?) k "
             "JOIN pragma_table_info('visits', 'main') m ON m.name = k.name",
             {table, schema}, [&](const ResultRow& row) { names = std::string(row.utf8(0)); });
    // A visit whose id is already in main.visits is ignored, and changes does not count it.
    const std::int64_t added =
        to.execute("INSERT OR IGNORE INTO main.visits (" + names + ") SELECT " + names + " FROM temp.salvage_backup_visits").changes;
    to.execute("DROP TABLE temp.salvage_backup_visits");
    return added;
}

void keepOrdersOnTables(Connection& to)
{
    makeJoinedVisits(to);
    std::vector<std::pair<std::int64_t, std::int64_t>> joined;
    to.query("SELECT visit, open FROM temp.salvage_joined_visits", {},
             [&](const ResultRow& row) { joined.emplace_back(row.integer(0), row.integer(1)); });
    // A paid visit keeps its orders on its own closed row; moving them would add settled orders to
    // the current party's bill.
    for (const auto& [visit, open] : joined)
        if (!paidInFull(to, visit))
            joinInto(to, visit, open);
    struct Lost {
        std::int64_t visit;
        std::int64_t table;
        std::int64_t opened;
        std::int64_t last;
    };
    // Visits that orders name but that have no row. The newest order gives the table, the first
    // order the opening, and the later of the last order and last payment the end: orders at 100
    // and 160 with a payment at 190 give 100 and 190.
    std::vector<Lost> lost;
    // The newest first, so that it keeps the table's open visit and older ones join it.
    to.query("SELECT o.visit_id, (SELECT table_id FROM orders t WHERE t.visit_id = o.visit_id ORDER BY created_at DESC LIMIT 1), "
             "MIN(o.created_at), MAX(MAX(o.created_at), COALESCE((SELECT MAX(created_at) FROM payments p "
             "WHERE p.visit_id = o.visit_id), 0)) "
             "FROM orders o WHERE o.visit_id NOT IN (SELECT id FROM visits) "
             "AND o.table_id IN (SELECT id FROM dining_tables) GROUP BY o.visit_id ORDER BY MIN(o.created_at) DESC",
             {}, [&](const ResultRow& row) {
                 lost.push_back({row.integer(0), row.integer(1), row.integer(2), row.integer(3)});
             });
    for (const Lost& visit : lost) {
        const bool paid = paidInFull(to, visit.visit);
        // A paid visit goes in closed, so it never competes for the table and the lookup is
        // skipped.
        if (const std::optional<std::int64_t> open = paid ? std::nullopt : openVisitAt(to, visit.table)) {
            // An older open visit that is paid was closed when this one began; else they are one party.
            if (paidInFull(to, *open) && openedAt(to, *open) <= visit.opened) {
                // Closing the older visit frees the table for the insert below.
                to.execute("UPDATE visits SET closed_at = ? WHERE id = ?", {visit.opened, *open});
            } else {
                // With its orders moved, nothing is left that needs a row for the lost visit. Two
                // unpaid ones at one table, from 500 and 300, end as one: 500 is inserted open,
                // then 300 finds it and joins it.
                joinInto(to, visit.visit, *open);
                continue;
            }
        }
        // Reusing the old id makes the orders and payments that still carry it valid without an
        // update.
        to.execute("INSERT INTO visits (id, table_id, opened_at, closed_at) VALUES (?, ?, ?, ?)",
                   {visit.visit, visit.table, visit.opened, paid ? SqlValue(visit.last) : SqlValue(nullptr)});
    }
    to.execute("DROP TABLE temp.salvage_joined_visits");
}

} // namespace ostrel
