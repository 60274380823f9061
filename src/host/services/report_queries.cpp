/*
 * Runs the queries that reports share and adds up what they return. A window is a pair of epoch
 * seconds that includes its start and excludes its end, so adjoining windows never count a row
 * twice. Visits and payments are loaded as lists for the summing functions, while order lines are
 * streamed one at a time to a callback, which can collect them in a SalesTally.
 */
#include "host/services/report_queries.h"

#include "core/json.h"
#include "core/pricing.h"
#include "host/db/sql/json_converters.h"
#include "host/db/sql/table_ops.h"
#include "host/services/report_period.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string_view>

namespace ostrel::reports {
namespace {

std::int64_t secondsOf(const QDateTime& moment)
{
    return moment.toSecsSinceEpoch();
}

// Keeps a missing time apart from a real one, so that a line not yet ready or served does not look
// like one stamped 0.
std::optional<std::int64_t> optionalInteger(const ResultRow& row, int position)
{
    if (row.isNull(position))
        return std::nullopt;
    return row.integer(position);
}

// Each stored name is read once per report: lines repeat the same few dishes.
class NameReader {
public:
    explicit NameReader(QString language) : m_language(std::move(language)) {}

    // The returned reference stays valid while the reader lives, since an unordered_map does not
    // move its elements when it grows.
    const QString& operator()(std::string_view stored)
    {
        auto found = m_names.find(stored);
        // Only a name not met before is decoded and copied into a key.
        if (found == m_names.end())
            found = m_names.emplace(std::string(stored), LTextConverter::decode(stored).of(m_language)).first;
        return found->second;
    }

private:
    // Together with equal_to<> this lets find take the string_view directly, without building a
    // std::string for every line.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    QString m_language;
    std::unordered_map<std::string, QString, TextHash, std::equal_to<>> m_names;
};

} // namespace

Window windowOf(const QDateTime& from, const QDateTime& to)
{
    return {secondsOf(windowStart(from)), secondsOf(windowStart(to))};
}

// Lists each local date whose start lies before `to`, with zero sales. From 3 May 00:00 to 5 May
// 00:00 that gives 3 and 4 May; with `to` at 5 May 10:00 it gives 5 May as well.
SalesByDay daysOf(const QDateTime& from, const QDateTime& to)
{
    SalesByDay days;
    for (QDate date = from.toLocalTime().date(); date.startOfDay() < to; date = date.addDays(1))
        days.emplace(date, 0);
    return days;
}

std::int64_t ordersCreatedIn(Connection& db, Window window)
{
    std::int64_t count = 0;
    db.query("SELECT COUNT(*) FROM orders WHERE created_at >= ? AND created_at < ?", {window.start, window.end},
             [&](const ResultRow& row) { count = row.integer(0); });
    return count;
}

// MIN looks at all orders of a candidate visit, including those before the window. A visit that
// first ordered earlier is thus left out even if it ordered again inside the window, and one
// without orders never appears.
std::vector<VisitRow> visitsStartedIn(Connection& db, Window window)
{
    // Only visits with an order in the window can have their first order there.
    return selectRows<VisitRow>(db,
                                "WHERE id IN (SELECT visit_id FROM orders WHERE visit_id IN (SELECT visit_id FROM "
                                "orders WHERE created_at >= ?1 AND created_at < ?2) GROUP BY visit_id HAVING "
                                "MIN(created_at) >= ?1 AND MIN(created_at) < ?2) ORDER BY id",
                                {window.start, window.end});
}

// An open visit has a NULL closed_at, which fails both comparisons, so it is left out.
std::vector<VisitRow> visitsClosedIn(Connection& db, Window window)
{
    return selectRows<VisitRow>(db, "WHERE closed_at >= ? AND closed_at < ? ORDER BY id", {window.start, window.end});
}

// Voided payments are left out. The id settles ties within a second, which keeps the order fixed,
// and paidByMethod lists its methods in that order.
std::vector<PaymentRow> paymentsTaken(Connection& db, Window window)
{
    return selectRows<PaymentRow>(db, "WHERE created_at >= ? AND created_at < ? AND voided_at IS NULL ORDER BY created_at, id",
                                  {window.start, window.end});
}

// Works out each discount from the visit's order lines, leaving out rejected, cancelled and free
// ones. Lines of 18000 × 1 and 2500 × 4 hand billDiscount a sum of 28000.
std::int64_t discountsOf(Connection& db, const std::vector<VisitRow>& visits)
{
    // Points into `visits`, so the pointers are good only during this call.
    std::map<std::int64_t, const VisitRow*> discounted;
    Json ids = Json::array();
    for (const VisitRow& visit : visits) {
        if (visit.discountPercent > 0 || visit.discountAmount > 0) {
            discounted.emplace(visit.id, &visit);
            ids.push_back(visit.id);
        }
    }
    if (discounted.empty())
        return 0;
    std::map<std::int64_t, std::int64_t> items;
    // The ids go in as one JSON array, however many visits there are.
    db.query("SELECT o.visit_id, SUM(l.unit_price * l.qty) FROM orders o JOIN order_lines l ON l.order_id = o.id "
             "WHERE o.visit_id IN (SELECT value FROM json_each(?)) AND l.status NOT IN ('rejected', 'cancelled') "
             "AND l.free_reason IS NULL GROUP BY o.visit_id",
             {dumpJson(ids)}, [&](const ResultRow& row) { items[row.integer(0)] = row.integer(1); });
    // A discounted visit with no line left to charge has no row in the result; items[id] then
    // gives 0.
    std::int64_t total = 0;
    for (const auto& [id, visit] : discounted)
        total += billDiscount(items[id], visit->discountPercent, visit->discountAmount);
    return total;
}

// Methods keep the order in which they first occur; a linear search will do for so few.
MethodTotals paidByMethod(const std::vector<PaymentRow>& payments)
{
    MethodTotals totals;
    for (const PaymentRow& payment : payments) {
        auto found = std::find_if(totals.begin(), totals.end(), [&](const auto& m) { return m.first == payment.method; });
        if (found == totals.end())
            totals.emplace_back(payment.method, payment.amount);
        else
            found->second += payment.amount;
    }
    return totals;
}

// A visit without a guest count adds 0. The typed zero makes the sum 64-bit; a plain 0 would add
// up in int.
std::int64_t guestsOf(const std::vector<VisitRow>& visits)
{
    return std::accumulate(visits.begin(), visits.end(), std::int64_t{0},
                           [](std::int64_t sum, const VisitRow& v) { return sum + v.guests.value_or(0); });
}

std::int64_t tipsOf(const std::vector<VisitRow>& visits)
{
    return std::accumulate(visits.begin(), visits.end(), std::int64_t{0},
                           [](std::int64_t sum, const VisitRow& v) { return sum + v.tip; });
}

// One OrderedLine is refilled for every row, so a callback must copy what it wants to keep.
void linesOrdered(Connection& db, Window window, const QString& language,
                  const std::function<void(const OrderedLine&)>& onLine)
{
    NameReader names(language);
    OrderedLine line;
    db.query("SELECT o.id, o.table_id, o.created_at, l.item_id, l.name, l.unit_price, l.qty, l.status NOT IN "
             "('rejected', 'cancelled'), l.free_reason IS NOT NULL, l.ready_at, l.served_at FROM orders o JOIN "
             "order_lines l ON l.order_id = o.id WHERE o.created_at >= ? AND o.created_at < ? ORDER BY o.created_at",
             {window.start, window.end}, [&](const ResultRow& row) {
                 // Positions follow the SELECT list, so a column added there shifts these numbers.
                 // Each field is set again on every row, so an empty readyAt or servedAt never
                 // keeps the previous line's time.
                 line.orderId = row.text(0);
                 line.tableId = row.integer(1);
                 line.orderedAt = row.integer(2);
                 line.itemId = row.integer(3);
                 line.name = names(row.utf8(4));
                 line.unitPrice = row.integer(5);
                 line.qty = row.integer(6);
                 line.counted = row.integer(7) != 0;
                 line.free = row.integer(8) != 0;
                 line.readyAt = optionalInteger(row, 9);
                 line.servedAt = optionalInteger(row, 10);
                 onLine(line);
             });
}

void SalesTally::add(const QString& name, std::int64_t count, std::int64_t amount)
{
    // The first use of a name creates its row. Dishes that share a name are added up together.
    ItemSales& row = m_rows[name];
    row.name = name;
    row.count += count;
    row.amount += amount;
}

std::vector<ItemSales> SalesTally::rows() const
{
    std::vector<ItemSales> rows;
    rows.reserve(m_rows.size());
    for (const auto& entry : m_rows)
        rows.push_back(entry.second);
    // Largest amount first. Equal amounts go by name, which keeps the order the same from one run
    // to the next.
    std::sort(rows.begin(), rows.end(), [](const ItemSales& a, const ItemSales& b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    return rows;
}

} // namespace ostrel::reports
