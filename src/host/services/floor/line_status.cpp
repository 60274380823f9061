// FloorService: moving order lines and whole orders through their statuses.
#include "core/refused_action.h"
#include "core/text.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/order_summary.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <stdexcept>

namespace ostrel {
namespace {

// Moves order lines and whole orders between statuses, and changes a line's quantity or marks it
// free. Each public change runs a database job that reads the current row, compares it with what
// the caller last saw where that was given, writes, and returns the row as it was before. The
// coroutine then works from that old state to raise the menu version, emit events and write the
// activity entry. Stock follows one rule: a live line holds its portions and a rejected or
// cancelled one holds none, so restock gets a positive number when portions come back and a
// negative one when they are taken.
constexpr const char* kLineGone = "This dish is no longer on the order";
constexpr const char* kOrderGone = "This order no longer exists";
// Staff acted on what their screen showed, and the kitchen or another screen was quicker.
constexpr const char* kMovedOn = "This order has already moved on";

// Decides whether a line holds portions. Every stock step below depends on it, so a new status
// that should give its portions back has to be added here.
bool isLive(LineStatus status)
{
    return status != LineStatus::rejected && status != LineStatus::cancelled;
}

// The new status with its time stamp; a line moved back keeps the times it had.
OrderLinesCompanion statusChange(LineStatus status, const QDateTime& now)
{
    auto values = OrderLinesCompanion().set<&OrderLine::status>(status);
    // Only these two statuses have a time of their own. A line set straight to served leaves
    // readyAt as it was.
    if (status == LineStatus::ready)
        values.set<&OrderLine::readyAt>(now);
    if (status == LineStatus::served)
        values.set<&OrderLine::servedAt>(now);
    return values;
}

// A line with where its order stands: the table its changes are announced to.
struct LineAt {
    OrderLine line;
    std::int64_t tableId = 0;
    QString tableLabel;
};

std::optional<LineAt> findLineAt(Connection& db, std::int64_t lineId)
{
    auto line = rowWithId<OrderLine>(db, lineId);
    if (!line)
        return std::nullopt;
    // A line whose order row is missing counts as missing too, since without the order there is no
    // table to announce the change to.
    const auto orders = selectRows<OrderRow>(db, "WHERE id = ?", {utf8(line->orderId)});
    if (orders.empty())
        return std::nullopt;
    return LineAt{*line, orders.front().tableId, floor::label(db, orders.front().tableId)};
}

LineAt requireLineAt(Connection& db, std::int64_t lineId)
{
    auto found = findLineAt(db, lineId);
    if (!found)
        throw RefusedAction(kLineGone);
    return *found;
}

// The line as the question about it showed it, or a refusal.
LineAt requireLineSeen(Connection& db, std::int64_t lineId, const std::optional<LineSeen>& seen)
{
    LineAt at = requireLineAt(db, lineId);
    const OrderLine& line = at.line;
    // Quantity, status and whether the line is free must all match; the text of the free reason is
    // not compared. If the screen showed 2 and the line now has 3, the change is refused. Without
    // seen there is no check.
    if (seen && *seen != LineSeen{line.qty, line.status, line.freeReason.has_value()})
        throw RefusedAction(kMovedOn);
    return at;
}

// The line in at is the one read before the update, so its quantity and status are the old ones.
struct Moved {
    LineAt at;
    LineStatus from;
    bool stockChanged = false;
};

std::optional<Moved> moveLine(Connection& db, std::int64_t lineId, LineStatus status, const LineMove& move,
                              const QDateTime& now)
{
    return db.transaction([&]() -> std::optional<Moved> {
        // A line that is gone is passed over quietly for the kitchen, while staff get a refusal
        // they can read.
        auto found = move.byKitchen ? findLineAt(db, lineId) : std::optional(requireLineAt(db, lineId));
        if (!found)
            return std::nullopt;
        const OrderLine& line = found->line;
        // This comes before the kitchen's own rule, so a kitchen move with an outdated from is
        // refused, not ignored.
        if (move.from && *move.from != line.status)
            throw RefusedAction(kMovedOn);
        // The kitchen moves live lines forward only, so a repeated or late tap does nothing. The
        // comparison relies on LineStatus being declared in the order of the work. Staff skip this
        // check and may move a line back or revive it.
        if (move.byKitchen && (!isLive(line.status) || status <= line.status))
            return std::nullopt;
        const bool wasLive = isLive(line.status);
        const bool willBeLive = isLive(status);
        // Reviving a rejected or cancelled line needs its portions again, so they are checked
        // before anything is written.
        if (!wasLive && willBeLive)
            floor::requirePortions(db, line.itemId, line.qty);
        updateRows(db, statusChange(status, now), "id = ?", {lineId});
        bool stockChanged = false;
        // Stock moves only when the line crosses between live and not live. For a line of 3, live
        // to cancelled restocks 3, rejected to ready restocks -3, and ready to served or rejected
        // to cancelled changes nothing.
        if (wasLive != willBeLive)
            stockChanged = floor::restock(db, line.itemId, wasLive ? line.qty : -line.qty);
        return Moved{*found, line.status, stockChanged};
    });
}

// The order is the copy read before the move, and changes lists only the lines that were really
// moved.
struct OrderMove {
    Order order;
    std::vector<LineChange> changes;
    bool stockChanged = false;
};

std::optional<OrderMove> moveOrder(Connection& db, const QString& orderId, LineStatus target, LineStatus lastSeen,
                                   const std::optional<QString>& reason, const QDateTime& now)
{
    return db.transaction([&]() -> std::optional<OrderMove> {
        auto order = floor::findOrder(db, orderId);
        if (!order)
            throw RefusedAction(kOrderGone);
        // The order's status as a whole must still be the one the staff member saw, or no line is
        // touched.
        if (order->status() != lastSeen)
            throw RefusedAction(kMovedOn);
        const bool refusing = !isLive(target);
        OrderMove result{*order, {}, false};
        for (const OrderLine& line : order->lines) {
            // Rejected and cancelled lines stay as they are. Moving forward also skips lines at or
            // past the target: with target ready, a line already ready keeps its time. A refusal
            // takes every live line, however far it has come.
            if (!isLive(line.status) || (!refusing && line.status >= target))
                continue;
            updateRows(db, statusChange(target, now), "id = ?", {line.id});
            // restock has to stand on the left of the "or". The other way round, the first true
            // result would stop later lines from giving their portions back.
            if (refusing)
                result.stockChanged = floor::restock(db, line.itemId, line.qty) || result.stockChanged;
            // The quantity is the same on both sides, because a move of the whole order changes
            // only statuses.
            result.changes.push_back({line.qty, line.status, line.id, line.qty, target});
        }
        // Only a rejection stores its reason on the order. A reason given with another target goes
        // no further than the activity entry.
        if (target == LineStatus::rejected)
            updateRows(db, OrdersCompanion().set<&OrderRow::rejectReason>(reason), "id = ?", {utf8(orderId)});
        return result;
    });
}

struct QtyChange {
    LineAt at;
    bool stockChanged = false;
};

QtyChange changeQty(Connection& db, std::int64_t lineId, std::int64_t qty, const std::optional<LineSeen>& seen)
{
    return db.transaction([&] {
        const LineAt at = requireLineSeen(db, lineId, seen);
        const OrderLine& line = at.line;
        const bool live = isLive(line.status);
        // Only the extra portions are asked for: going from 2 to 5 needs 3, as the line already
        // holds 2. A line that is not live holds none, and changing its quantity takes none.
        if (live && qty > line.qty)
            floor::requirePortions(db, line.itemId, qty - line.qty);
        // Zero or less removes the line by cancelling it. The row and its old quantity stay, so
        // the order still shows what was removed.
        if (qty > 0)
            updateRows(db, OrderLinesCompanion().set<&OrderLine::qty>(qty), "id = ?", {lineId});
        else
            updateRows(db, OrderLinesCompanion().set<&OrderLine::status>(LineStatus::cancelled), "id = ?", {lineId});
        bool stockChanged = false;
        // From 5 to 2 gives back 3, from 2 to 5 gives -3, and removing a line of 2 gives back 2.
        if (live)
            stockChanged = floor::restock(db, line.itemId, qty > 0 ? line.qty - qty : line.qty);
        return QtyChange{at, stockChanged};
    });
}

} // namespace

// Activity entries use the restaurant's default language, whoever made the change.
QCoro::Task<QString> FloorService::nameOf(LText name)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    co_return name.of(settings.defaultLanguage);
}

QCoro::Task<> FloorService::bumpMenuWhen(bool stockChanged)
{
    if (!stockChanged)
        co_return;
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
}

QCoro::Task<> FloorService::setLineStatus(std::int64_t lineId, LineStatus status, LineMove move)
{
    auto job = m_db.run([lineId, status, move, now = m_clock()](Connection& db) {
        return moveLine(db, lineId, status, move, now);
    });
    const auto moved = co_await job;
    // Only kitchen moves end here: the line was gone, no longer live, or already at or past that
    // status.
    if (!moved)
        co_return;
    auto bumping = bumpMenuWhen(moved->stockChanged);
    co_await bumping;
    m_events.emit(TableChanged{moved->at.tableId});
    const std::int64_t qty = moved->at.line.qty;
    // Staff can set the status a line already has. The table is still announced and the action
    // logged, but no line change is sent.
    if (moved->from != status)
        m_events.emit(OrderLinesChanged{moved->at.line.orderId, {{qty, moved->from, lineId, qty, status}}});

    auto naming = nameOf(moved->at.line.name);
    const QString name = co_await naming;
    const QString action = QStringLiteral("line_") + lineStatusName(status);
    auto logging = move.byKitchen ? m_activity.kitchen(action, name, moved->at.tableLabel)
                                  : m_activity.staff(action, {.details = name, .table = moved->at.tableLabel});
    co_await logging;
}

QCoro::Task<> FloorService::setOrderStatus(QString orderId, LineStatus target, LineStatus lastSeen,
                                           std::optional<QString> reason)
{
    auto job = m_db.run([orderId, target, lastSeen, reason, now = m_clock()](Connection& db) {
        return moveOrder(db, orderId, target, lastSeen, reason, now);
    });
    const auto moved = co_await job;
    if (!moved)
        co_return;
    auto bumping = bumpMenuWhen(moved->stockChanged);
    co_await bumping;
    m_events.emit(TableChanged{moved->order.tableId});
    m_events.emit(OrderStatusChanged{});
    // Empty when every live line was already at or past the target.
    if (!moved->changes.empty())
        m_events.emit(OrderLinesChanged{orderId, moved->changes});

    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    QString details = orderSummary(moved->order, settings);
    if (reason && !isBlank(*reason))
        details += QStringLiteral(" · ") + reason->trimmed();
    auto logging = m_activity.staff(QStringLiteral("order_") + lineStatusName(target),
                                    {.details = details, .table = moved->order.tableLabel});
    co_await logging;
}

QCoro::Task<> FloorService::setLineQty(std::int64_t lineId, std::int64_t qty, std::optional<std::int64_t> staffId,
                                       std::optional<LineSeen> seen)
{
    auto job = m_db.run([lineId, qty, seen](Connection& db) { return changeQty(db, lineId, qty, seen); });
    // The line in the result is the one from before the change, so below line.qty is the old
    // quantity and qty the new one.
    const QtyChange changed = co_await job;
    auto bumping = bumpMenuWhen(changed.stockChanged);
    co_await bumping;
    const OrderLine& line = changed.at.line;
    auto naming = nameOf(line.name);
    const QString name = co_await naming;
    auto logging = qty > 0 ? m_activity.staff(QStringLiteral("change_qty"),
                                              {.by = staffId,
                                               .details = name + QStringLiteral(" → ") + QString::number(qty),
                                               .table = changed.at.tableLabel})
                           : m_activity.staff(QStringLiteral("remove_item"),
                                              {.by = staffId, .details = name, .table = changed.at.tableLabel});
    co_await logging;

    m_events.emit(TableChanged{changed.at.tableId});
    // A removal reports the old quantity on both sides and only the status changes, matching the
    // row, where the quantity is kept. Removing a line of 2 is reported as 2 cancelled, not as 0.
    const LineChange change = qty > 0 ? LineChange{line.qty, line.status, lineId, qty, line.status}
                                      : LineChange{line.qty, line.status, lineId, line.qty, LineStatus::cancelled};
    // Setting the quantity the line already has, or removing one already cancelled, is logged but
    // sends no line change.
    if (change.fromStatus != change.toStatus || change.fromQty != change.toQty)
        m_events.emit(OrderLinesChanged{line.orderId, {change}});
}

QCoro::Task<> FloorService::setLineFree(std::int64_t lineId, std::optional<QString> reason,
                                        std::optional<std::int64_t> staffId, std::optional<LineSeen> seen)
{
    // No reason at all means the line is charged again, so a blank one must not pass for either
    // case. It is refused before the database is touched.
    if (reason && isBlank(*reason))
        throw std::invalid_argument(floor::kEnterReason);
    const std::optional<QString> trimmed = reason ? std::optional(reason->trimmed()) : std::nullopt;
    auto job = m_db.run([lineId, trimmed, seen](Connection& db) {
        const LineAt at = requireLineSeen(db, lineId, seen);
        // An empty value clears the reason and so makes the line charged. Quantity and status
        // stay, so a free dish keeps its portions, and no restock, version bump or line change
        // follows.
        updateRows(db, OrderLinesCompanion().set<&OrderLine::freeReason>(trimmed), "id = ?", {lineId});
        return at;
    });
    const LineAt at = co_await job;
    auto naming = nameOf(at.line.name);
    const QString name = co_await naming;
    auto logging = trimmed ? m_activity.staff(QStringLiteral("line_free"), {.by = staffId,
                                                                            .details = name + QStringLiteral(" · ") + *trimmed,
                                                                            .table = at.tableLabel})
                           : m_activity.staff(QStringLiteral("line_charged"),
                                              {.by = staffId, .details = name, .table = at.tableLabel});
    co_await logging;
    m_events.emit(TableChanged{at.tableId});
}

} // namespace ostrel
