// Worker-side queries the reports share: orders and visits within a window.
#include "host/services/reports/report_queries.h"

#include "core/json.h"
#include "core/pricing.h"
#include "host/db/sql/json_converters.h"
#include "host/db/sql/table_ops.h"
#include "host/services/reports/report_period.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace ostrel::reports {
namespace {

// Drops the fraction of a second, as orders are stored in whole seconds: an end bound of
// 12:00:05.700 becomes 12:00:05, and with the end excluded an order stored at that second falls
// outside.
std::int64_t secondsOf(const QDateTime& moment)
{
    return moment.toSecsSinceEpoch();
}

// Keeps NULL apart from a stored 0, which would otherwise read as a moment at the epoch.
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

    // The returned reference stays valid while the reader lives: an unordered_map doesn't move its
    // elements when later names are added.
    const QString& operator()(std::string_view stored)
    {
        // Looked up by the view itself, so a name already seen costs neither a string copy nor a
        // decode.
        auto found = m_names.find(stored);
        if (found == m_names.end())
            found = m_names.emplace(std::string(stored), LTextConverter::decode(stored).of(m_language)).first;
        return found->second;
    }

private:
    // Together with std::equal_to<>, is_transparent lets find() take a string_view. Keys and views
    // go through this same hash, so equal text lands in the same bucket.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    QString m_language;
    std::unordered_map<std::string, QString, TextHash, std::equal_to<>> m_names;
};

// The ids of the visits whose first order lies in the window (?1 to ?2). Only visits with an
// order in the window can have their first order there.
constexpr std::string_view kStartedVisitIds =
    "SELECT visit_id FROM orders WHERE visit_id IN (SELECT visit_id FROM orders WHERE created_at >= ?1 AND created_at "
    "< ?2) GROUP BY visit_id HAVING MIN(created_at) >= ?1 AND MIN(created_at) < ?2";

} // namespace

Window windowOf(const QDateTime& from, const QDateTime& to)
{
    // Both bounds go through the same rule, so ranges that share a bound meet without gap or
    // overlap: midnight of 1 June to midnight of 2 June reads 04:00 to 04:00, and the next day
    // starts at that very second.
    return {secondsOf(windowStart(from)), secondsOf(windowStart(to))};
}

SalesByDay daysOf(const QDateTime& from, const QDateTime& to)
{
    SalesByDay days;
    // From 1 June 00:00 to 3 June 00:00 this gives 1 and 2 June, as the midnight of the 3rd is not
    // before the end. An end of 3 June 10:00 adds the 3rd.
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

std::vector<Visit> visitsStartedIn(Connection& db, Window window)
{
    // The numbered parameters ?1 and ?2 each occur twice in the subquery, so two values fill all
    // four places.
    return selectRows<Visit>(db, "WHERE id IN (" + std::string(kStartedVisitIds) + ") ORDER BY id",
                                {window.start, window.end});
}

std::vector<Visit> visitsClosedIn(Connection& db, Window window)
{
    return selectRows<Visit>(db, "WHERE closed_at >= ? AND closed_at < ? ORDER BY id", {window.start, window.end});
}

VisitTotals visitTotals(Connection& db, Window window)
{
    VisitTotals totals;
    // SUM over no rows is NULL; COALESCE makes it 0, so a window without visits still reads as an
    // integer.
    db.query("SELECT COUNT(*), COALESCE(SUM(guests), 0) FROM visits WHERE id IN (" + std::string(kStartedVisitIds) + ")",
             {window.start, window.end}, [&](const ResultRow& row) {
                 totals.visits = row.integer(0);
                 totals.guests = row.integer(1);
             });

    struct Discount {
        std::int64_t percent = 0;
        std::int64_t amount = 0;
    };
    // Only visits with a discount are kept, so the lines of the others are never summed.
    std::map<std::int64_t, Discount> discounted;
    Json ids = Json::array();
    db.query("SELECT id, tip, discount_percent, discount_amount FROM visits WHERE closed_at >= ? AND closed_at < ?",
             {window.start, window.end}, [&](const ResultRow& row) {
                 totals.tips += row.integer(1);
                 const Discount discount{row.integer(2), row.integer(3)};
                 if (discount.percent > 0 || discount.amount > 0) {
                     discounted.emplace(row.integer(0), discount);
                     ids.push_back(row.integer(0));
                 }
             });
    if (discounted.empty())
        return totals;
    // Each bill's discount is worked out on all of the visit's counted, paid-for lines; the
    // ids go in as one JSON array, however many visits there are.
    std::map<std::int64_t, std::int64_t> items;
    // The orders are not limited to the window: a visit closed at 04:10 may have ordered before
    // 04:00, and its discount applies to the whole bill. The status list must agree with the one
    // in linesOrdered.
    db.query("SELECT o.visit_id, SUM(l.unit_price * l.qty) FROM orders o JOIN order_lines l ON l.order_id = o.id "
             "WHERE o.visit_id IN (SELECT value FROM json_each(?)) AND l.status NOT IN ('rejected', 'cancelled') "
             "AND l.free_reason IS NULL GROUP BY o.visit_id",
             {dumpJson(ids)}, [&](const ResultRow& row) { items[row.integer(0)] = row.integer(1); });
    // A visit whose lines were all rejected, cancelled or free has no row in the result; items[id]
    // then gives 0 as its sum.
    for (const auto& [id, discount] : discounted)
        totals.discounts += billDiscount(items[id], discount.percent, discount.amount);
    return totals;
}

MethodTotals paidByMethod(Connection& db, Window window)
{
    MethodTotals totals;
    // The order of the rows decides the order of the methods in the result; the id settles
    // payments of the same second, so repeated reads agree.
    db.query("SELECT method, amount FROM payments WHERE created_at >= ? AND created_at < ? AND voided_at IS NULL "
             "ORDER BY created_at, id",
             {window.start, window.end}, [&](const ResultRow& row) {
                 const QString method = row.text(0);
                 // A linear search in a vector keeps the methods in order of first payment, which
                 // a map would lose: cash 500, card 300, cash 200 gives cash 700, then card 300.
                 auto found = std::find_if(totals.begin(), totals.end(), [&](const auto& m) { return m.first == method; });
                 if (found == totals.end())
                     totals.emplace_back(method, row.integer(1));
                 else
                     found->second += row.integer(1);
             });
    return totals;
}

void linesOrdered(Connection& db, Window window, const QString& language, LineFields fields,
                  const std::function<void(const OrderedLine&)>& onLine)
{
    const bool all = fields == LineFields::all;
    // Rejected and cancelled lines are not filtered out but flagged, so a callback that sums sales
    // must check `counted` itself. The columns are read by position below: 0 to 5 here, 6 to 10
    // from the addition for all fields.
    std::string sql = "SELECT o.created_at, l.name, l.unit_price, l.qty, l.status NOT IN ('rejected', 'cancelled'), "
                      "l.free_reason IS NOT NULL";
    if (all)
        sql += ", o.id, o.table_id, l.item_id, l.ready_at, l.served_at";
    sql += " FROM orders o JOIN order_lines l ON l.order_id = o.id WHERE o.created_at >= ? AND o.created_at < ? ORDER "
           "BY o.created_at";
    NameReader names(language);
    // One object serves all rows and is overwritten by the next, so a callback must copy whatever
    // it keeps beyond its call.
    OrderedLine line;
    // Lines come grouped by order: the id is converted once per order.
    std::string orderId;
    db.query(sql, {window.start, window.end}, [&](const ResultRow& row) {
        line.orderedAt = row.integer(0);
        line.name = names(row.utf8(1));
        line.unitPrice = row.integer(2);
        line.qty = row.integer(3);
        line.counted = row.integer(4) != 0;
        line.free = row.integer(5) != 0;
        if (all) {
            // The id is compared on every row, so it stays right even if lines of orders from the
            // same second alternate; that only costs more conversions.
            if (row.utf8(6) != orderId) {
                orderId = row.utf8(6);
                line.orderId = QString::fromUtf8(orderId);
            }
            line.tableId = row.integer(7);
            line.itemId = row.integer(8);
            line.readyAt = optionalInteger(row, 9);
            line.servedAt = optionalInteger(row, 10);
        }
        onLine(line);
    });
}

void SalesTally::add(const QString& name, std::int64_t count, std::int64_t amount)
{
    // The first sale of a name creates its row at zero. Dishes that share a name in the report's
    // language are therefore summed as one.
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
    // The map has no set order, but names are unique in it, so the tie-break by name gives the
    // same list every time: B 1200, A 900, C 900.
    std::sort(rows.begin(), rows.end(), [](const ItemSales& a, const ItemSales& b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    return rows;
}

} // namespace ostrel::reports
