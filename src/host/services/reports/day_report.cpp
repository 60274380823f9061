// Reading one day's report from the database.
#include "host/services/reports/day_report.h"

#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/menu_tables.h"
#include "host/services/reports/report_queries.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace ostrel::reports {
namespace {

constexpr double kSecondsPerMinute = 60.0;
// This and the dash below are named objects because the lookups in Names return references, which
// must outlive the call.
const QString kUnknownTable = QStringLiteral("?");
const QString kNoCategory = QStringLiteral("–");

// Keeps fractions, so 90 seconds give 1.5 minutes. The result is negative when `to` is the earlier
// time.
double minutesBetween(std::int64_t from, std::int64_t to)
{
    return static_cast<double>(to - from) / kSecondsPerMinute;
}

// A running mean.
struct Mean {
    double sum = 0;
    std::int64_t count = 0;

    void add(double value)
    {
        sum += value;
        ++count;
    }
    // None when nothing was added, so a report can tell "no data" from a mean of zero, and nothing
    // is divided by zero.
    [[nodiscard]] std::optional<double> value() const
    {
        if (count == 0)
            return std::nullopt;
        return sum / static_cast<double>(count);
    }
};

// Not tied to the report's window: it counts the visits open at the time of reading, whichever day
// is asked for.
std::int64_t openVisits(Connection& db)
{
    std::int64_t count = 0;
    db.query("SELECT COUNT(*) FROM visits WHERE closed_at IS NULL", {}, [&](const ResultRow& row) { count = row.integer(0); });
    return count;
}

// What the menu and the floor say about the dishes and tables the lines name.
struct Names {
    // Kept whole because the unsold list needs each dish's visibility and name; sorting by id
    // fixes the order of that list.
    std::vector<MenuItem> dishes;
    std::unordered_map<std::int64_t, std::int64_t> categoryOfDish;
    std::unordered_map<std::int64_t, QString> category;
    std::unordered_map<std::int64_t, QString> tableLabel;

    // Loads the tables once, so looking up a name for a line costs no query. The names and
    // categories are those of the menu as it stands now, not as it stood when the order was made.
    Names(Connection& db, const QString& language) : dishes(selectRows<MenuItem>(db, "ORDER BY id"))
    {
        for (const MenuItem& dish : dishes)
            categoryOfDish.emplace(dish.id, dish.categoryId);
        for (const CategoryRow& row : selectRows<CategoryRow>(db))
            category.emplace(row.id, row.name.of(language));
        for (const DiningTableRow& row : selectRows<DiningTableRow>(db))
            tableLabel.emplace(row.id, row.label);
    }

    // Goes from dish to category to name. A dish no longer in the menu, or one whose category has
    // no row, falls under the dash.
    [[nodiscard]] const QString& categoryOf(std::int64_t dishId) const
    {
        const auto dish = categoryOfDish.find(dishId);
        if (dish == categoryOfDish.end())
            return kNoCategory;
        const auto found = category.find(dish->second);
        return found == category.end() ? kNoCategory : found->second;
    }
    [[nodiscard]] const QString& labelOf(std::int64_t tableId) const
    {
        const auto found = tableLabel.find(tableId);
        return found == tableLabel.end() ? kUnknownTable : found->second;
    }
};

// Everything the day's lines add up to.
struct LineTotals {
    std::int64_t sales = 0;
    std::int64_t cancelledLines = 0;
    std::int64_t cancelledAmount = 0;
    std::int64_t freeLines = 0;
    std::int64_t freeAmount = 0;
    SalesTally dishes;
    SalesTally categories;
    SalesTally tables;
    // Holds label and order id, not table id, to match the table tally, whose rows are also keyed
    // by label.
    std::set<std::pair<QString, QString>> tableOrders;
    std::unordered_set<std::int64_t> soldDishes;
    Mean toServe;
    Mean toReady;
    // An ordered map, so that `slowest` starts from dishes sorted by name.
    std::map<QString, Mean> toServeByDish;

    void add(const OrderedLine& line, const Names& names)
    {
        // The early return keeps a cancelled line out of the sales, the tallies, the times and the
        // set of sold dishes.
        if (!line.counted) {
            ++cancelledLines;
            cancelledAmount += line.fullPrice();
            return;
        }
        const std::int64_t amount = line.amount();
        // Runs before the free check, so a dish that was only given away still counts as sold.
        soldDishes.insert(line.itemId);
        dishes.add(line.name, line.qty, amount);
        categories.add(names.categoryOf(line.itemId), line.qty, amount);
        const QString& label = names.labelOf(line.tableId);
        // True only for the first line of an order at this label. An order of three lines adds 1,
        // 0 and 0 to the table's count, while all three amounts are added.
        const bool newOrder = tableOrders.emplace(label, line.orderId).second;
        tables.add(label, newOrder ? 1 : 0, amount);
        // Lines not yet served are skipped, so they neither lengthen nor shorten the means.
        if (line.servedAt) {
            const double minutes = minutesBetween(line.orderedAt, *line.servedAt);
            toServe.add(minutes);
            toServeByDish[line.name].add(minutes);
        }
        if (line.readyAt)
            toReady.add(minutesBetween(line.orderedAt, *line.readyAt));
        // A free line is also in the tallies above, with line.amount(). Its full price is
        // collected apart, to show what was given away.
        if (line.free) {
            ++freeLines;
            freeAmount += line.fullPrice();
        }
        sales += amount;
    }

    [[nodiscard]] std::vector<SlowDish> slowest() const
    {
        std::vector<SlowDish> slow;
        // An entry exists only because a time was added to it, so its mean always has a value to
        // dereference.
        for (const auto& [name, mean] : toServeByDish)
            slow.push_back({*mean.value(), name});
        // The stable sort leaves dishes with equal means in name order. Sorting has to come before
        // the cut below, or slow dishes could be dropped.
        std::stable_sort(slow.begin(), slow.end(), [](const SlowDish& a, const SlowDish& b) { return a.minutes > b.minutes; });
        if (slow.size() > DailyReport::kSlowestDishes)
            slow.resize(DailyReport::kSlowestDishes);
        return slow;
    }
};

// The mean wait of requests made in the window, even if handled after its end. Requests still
// unanswered are left out, and with none answered there is no value.
std::optional<double> minutesToAnswer(Connection& db, Window window)
{
    Mean answer;
    db.query("SELECT created_at, handled_at FROM service_requests WHERE created_at >= ? AND created_at < ? AND "
             "handled_at IS NOT NULL",
             {window.start, window.end},
             [&](const ResultRow& row) { answer.add(minutesBetween(row.integer(0), row.integer(1))); });
    return answer.value();
}

// The rated visits among both lists, each once, newest first.
std::vector<GuestRating> ratingsOf(const std::vector<Visit>& started, const std::vector<Visit>& closed,
                                   const Names& names)
{
    std::vector<GuestRating> ratings;
    std::unordered_set<std::int64_t> seen;
    // A visit that both started and closed within the day is in both lists, and `seen` lets it
    // through once. Its time is the closing time, or the opening time while it is still open.
    for (const auto* visits : {&started, &closed}) {
        for (const Visit& visit : *visits) {
            if (visit.rating && seen.insert(visit.id).second)
                ratings.push_back({*visit.rating, visit.feedback, names.labelOf(visit.tableId),
                                   visit.closedAt.value_or(visit.openedAt)});
        }
    }
    std::stable_sort(ratings.begin(), ratings.end(), [](const GuestRating& a, const GuestRating& b) { return a.time > b.time; });
    return ratings;
}

} // namespace

DailyReport readDailyReport(Connection& db, QDate date, const QString& language)
{
    // Ends at the start of the next date, not 24 hours on, because a day with a clock change can
    // last 23 or 25 hours.
    const Window window = windowOf(date.startOfDay(), date.addDays(1).startOfDay());
    const Names names(db, language);

    LineTotals lines;
    linesOrdered(db, window, language, LineFields::all, [&](const OrderedLine& line) { lines.add(line, names); });

    // These two lists serve only the ratings; the visit, guest, tip and discount figures come from
    // visitTotals.
    const auto started = visitsStartedIn(db, window);
    const auto closed = visitsClosedIn(db, window);

    const VisitTotals visits = visitTotals(db, window);

    DailyReport report;
    report.date = date;
    report.sales = lines.sales;
    report.orders = ordersCreatedIn(db, window);
    report.visits = visits.visits;
    report.guests = visits.guests;
    report.paidByMethod = paidByMethod(db, window);
    report.tips = visits.tips;
    report.dishes = lines.dishes.rows();
    report.cancelledLines = lines.cancelledLines;
    report.cancelledAmount = lines.cancelledAmount;
    report.categories = lines.categories.rows();
    report.tables = lines.tables.rows();
    // A visible dish is unsold when no counted line names it, so one that was ordered and then
    // cancelled is listed too. Hidden dishes are not.
    for (const MenuItem& dish : names.dishes) {
        if (dish.visible && !lines.soldDishes.contains(dish.id))
            report.unsold.push_back(dish.name.of(language));
    }
    report.minutesToServe = lines.toServe.value();
    report.minutesToReady = lines.toReady.value();
    report.minutesToAnswer = minutesToAnswer(db, window);
    report.slowest = lines.slowest();
    report.discounts = visits.discounts;
    report.freeLines = lines.freeLines;
    report.freeAmount = lines.freeAmount;
    report.ratings = ratingsOf(started, closed, names);
    report.openVisits = openVisits(db);
    return report;
}

} // namespace ostrel::reports
