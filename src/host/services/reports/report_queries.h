#pragma once

#include "host/db/sql/connection.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/reports/report_records.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The reads every report shares; they run on the database worker.
namespace ostrel::reports {

// Whole seconds since the epoch, as stored, from `start` included to `end` excluded.
struct Window {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// The window of a range whose bounds follow the business-day rule (midnight means 04:00).
[[nodiscard]] Window windowOf(const QDateTime& from, const QDateTime& to);

// The dates of a range, each at 0: from the start's local date, every date whose midnight
// comes before the end.
[[nodiscard]] SalesByDay daysOf(const QDateTime& from, const QDateTime& to);

[[nodiscard]] std::int64_t ordersCreatedIn(Connection& db, Window window);
// Visits whose first order lies in the window; a visit without orders never started.
[[nodiscard]] std::vector<Visit> visitsStartedIn(Connection& db, Window window);
[[nodiscard]] std::vector<Visit> visitsClosedIn(Connection& db, Window window);

// What a report sums of the visits: those started in the window (by their first order) give
// the visits and guests, those closed in it the tips and the discounts of their bills.
struct VisitTotals {
    std::int64_t visits = 0;
    std::int64_t guests = 0;
    std::int64_t tips = 0;
    std::int64_t discounts = 0;
};
[[nodiscard]] VisitTotals visitTotals(Connection& db, Window window);

// The payments taken in the window and not voided, summed per method, each method in the
// place of its first payment.
[[nodiscard]] MethodTotals paidByMethod(Connection& db, Window window);

// An order line of an order created in a window, with what the reports read of its order.
struct OrderedLine {
    QString orderId;
    std::int64_t tableId = 0;
    std::int64_t orderedAt = 0;
    std::int64_t itemId = 0;
    // The name stored on the line, in the reports' language.
    QString name;
    std::int64_t unitPrice = 0;
    std::int64_t qty = 0;
    // Neither rejected nor cancelled.
    bool counted = false;
    bool free = false;
    std::optional<std::int64_t> readyAt;
    std::optional<std::int64_t> servedAt;

    [[nodiscard]] std::int64_t fullPrice() const { return unitPrice * qty; }
    // What the line adds to sales: nothing when free.
    [[nodiscard]] std::int64_t amount() const { return free ? 0 : fullPrice(); }
};

// Which fields of an OrderedLine a reader needs: the sales alone (time, name, price, quantity,
// counted, free) or all of them. Fields not read keep their defaults.
enum class LineFields { sales, all };

// Calls `onLine` for every line of the orders created in the window, by order time; names are
// read in `language`.
void linesOrdered(Connection& db, Window window, const QString& language, LineFields fields,
                  const std::function<void(const OrderedLine&)>& onLine);

// Quantity and amount summed per name.
class SalesTally {
public:
    void add(const QString& name, std::int64_t count, std::int64_t amount);
    // Largest amount first; equal amounts by name.
    [[nodiscard]] std::vector<ItemSales> rows() const;

private:
    std::unordered_map<QString, ItemSales> m_rows;
};

} // namespace ostrel::reports
