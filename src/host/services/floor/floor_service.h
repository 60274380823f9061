#pragma once

#include "core/async/shared_read.h"
#include "core/async/stream.h"
#include "core/clock.h"
#include "core/models/orders.h"
#include "core/models/tables.h"
#include "core/refused_action.h"
#include "host/services/floor/open_orders_change.h"
#include "host/services/floor/table_overview.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

class ActivityLog;
class AppDatabase;
class HostEventBus;
class MenuService;
class SettingsService;

// Who submits an order: a guest's phone, the staff's order dialog or a table accepting a gift.
enum class OrderSource { table, staff, gift };

// The name stored with the order.
[[nodiscard]] QString orderSourceName(OrderSource source);

// The optional parts of a submitted order.
struct OrderSubmission {
    // A gift's receiving table.
    std::optional<std::int64_t> deliverTo;
    // What the guest typed; only phones' orders keep it.
    QString guestName;
    // The ordering phone's identity; numbers the guests of a visit.
    QString phone;
    OrderSource source = OrderSource::table;
    // The staff member of a staff order; without it the member signed in on this computer.
    std::optional<std::int64_t> staffId;
};

// Who moves an order line, and what the mover last saw of it.
struct LineMove {
    // The kitchen screen only moves live lines forward.
    bool byKitchen = false;
    // A line no longer in this status is refused: the tap came from a stale screen.
    std::optional<LineStatus> from;
};

// What a question about an order line showed: a line no longer so is refused.
struct LineSeen {
    std::int64_t qty = 0;
    LineStatus status = LineStatus::pending;
    bool free = false;
    bool operator==(const LineSeen&) const = default;
};

// The restaurant's tables and everything that happens at them. It keeps no state of its own:
// every operation reads the database afresh, and announces what changed on the event bus
// once its database work is done.
// What a close question showed: the group's open visit and what remained to pay.
struct BillSeen {
    std::optional<std::int64_t> visitId;
    std::int64_t remaining = 0;
};

// A close refused because the bill is no longer the one the question showed; it carries the bill
// as it is now, for asking again.
class BillChanged : public RefusedAction {
public:
    explicit BillChanged(BillSeen standing) : RefusedAction("The bill changed while you were asked"), now(standing) {}
    BillSeen now;
};

class FloorService {
public:
    static constexpr int kDefaultSeats = 4;
    static constexpr qsizetype kMaxRequestNote = 120;
    static constexpr int kMaxOpenRequestsPerTable = 5;
    // The kitchen keeps the unfinished lines of a closed visit this long.
    static constexpr std::int64_t kKitchenKeepsClosedSecs = 6 * 60 * 60;
    // The open orders' first read takes this many at a time, letting phones' jobs run between.
    static constexpr std::size_t kOpenOrdersSlice = 200;

    FloorService(AppDatabase& db, HostEventBus& events, SettingsService& settings, MenuService& menu,
                 ActivityLog& activity, Clock clock = systemClock());

    // Tables. Archived tables are found by id but listed nowhere.
    [[nodiscard]] QCoro::Task<std::optional<DiningTable>> table(std::int64_t id);
    // In table order: sort, then id.
    [[nodiscard]] QCoro::Task<std::vector<DiningTable>> tables();
    [[nodiscard]] Stream<std::vector<DiningTable>> watchTablesList();
    // The main table's id first, then the tables in use joined to it; [id] for an unknown id.
    [[nodiscard]] QCoro::Task<std::vector<std::int64_t>> groupOf(std::int64_t id);
    [[nodiscard]] QCoro::Task<bool> hasOpenVisit(std::int64_t id);
    // Where the phone's party sits now, when staff moved the party away from this table while the
    // phone was one of it; none otherwise, and once the party's visit has closed.
    [[nodiscard]] QCoro::Task<std::optional<std::int64_t>> partyTable(std::int64_t tableId, QString phone);
    // The phones that were at the party's table when staff moved it: they find it again after a
    // restart. A closed visit keeps what it had.
    QCoro::Task<> addPartyPhones(std::int64_t visitId, QStringList phones);
    [[nodiscard]] QCoro::Task<std::vector<Payment>> paymentsForVisit(std::int64_t visitId, bool withCancelled = false);

    // Adding, changing and archiving tables is for owners and managers (`actor`); without an
    // actor only while nobody is on the staff list yet.
    // Without `bump` neither the menu version nor the log hear of it (numbering a new floor).
    QCoro::Task<std::int64_t> addTable(QString label, int seats = kDefaultSeats, bool bump = true,
                                       std::optional<std::int64_t> actor = std::nullopt);
    // Tables "1" to "count"; once, at first-time set-up.
    QCoro::Task<> createNumberedTables(int count);
    QCoro::Task<> updateTable(std::int64_t id, std::optional<QString> label, std::optional<int> seats,
                              std::optional<std::int64_t> actor = std::nullopt);
    // Takes the table out of use; its visits, orders and payments stay for the reports.
    QCoro::Task<> archiveTable(std::int64_t id, std::optional<std::int64_t> actor = std::nullopt);

    // The one way an order comes in: checked against the menu, the table and the stock, then
    // stored with its lines, its visit opened when needed and its portions taken, all at once.
    // Sent again under the same id from the same table group and source, it gives the stored
    // order back without a second check or announcement. Refusals are ProtocolException.
    QCoro::Task<Order> submitOrder(std::int64_t tableId, OrderRequest request, OrderSubmission options = {});
    // The stored order with its lines.
    [[nodiscard]] QCoro::Task<std::optional<Order>> order(QString id);

    // Order lines through the kitchen. Staff may set any status; stock follows a line in or
    // out of the refused states.
    QCoro::Task<> setLineStatus(std::int64_t lineId, LineStatus status, LineMove move = {});
    // Moves the order's earlier live lines to the target; refused when its status is no longer
    // `lastSeen`. A refusal or cancel takes every live line and gives the portions back.
    QCoro::Task<> setOrderStatus(QString orderId, LineStatus target, LineStatus lastSeen,
                                 std::optional<QString> reason = std::nullopt);
    // 0 or less cancels the line and keeps its quantity. With `seen`, only a line still as seen.
    QCoro::Task<> setLineQty(std::int64_t lineId, std::int64_t qty, std::optional<std::int64_t> staffId = std::nullopt,
                             std::optional<LineSeen> seen = std::nullopt);
    // No reason charges the line again. With `seen`, only a line still as seen.
    QCoro::Task<> setLineFree(std::int64_t lineId, std::optional<QString> reason,
                              std::optional<std::int64_t> staffId = std::nullopt, std::optional<LineSeen> seen = std::nullopt);

    // Guest requests. A request that repeats an open one of the table gives that one back.
    QCoro::Task<ServiceRequest> addRequest(std::int64_t tableId, QString type, QString note,
                                           qsizetype maxNote = kMaxRequestNote);
    // A missing or handled request is left alone.
    QCoro::Task<> handleRequest(std::int64_t requestId, std::optional<std::int64_t> staffId = std::nullopt);
    // Oldest first.
    [[nodiscard]] QCoro::Task<std::vector<ServiceRequest>> openRequests();
    [[nodiscard]] Stream<std::vector<ServiceRequest>> watchOpenRequests();

    // Order lists.
    [[nodiscard]] QCoro::Task<std::vector<Order>> ordersForVisit(std::int64_t visitId);
    // The orders of every open visit, newest first.
    [[nodiscard]] QCoro::Task<std::vector<Order>> openOrders();
    [[nodiscard]] Stream<std::vector<Order>> watchOpenOrders();
    // The same list told by what each change did to it: whole at first, then the orders touched.
    [[nodiscard]] Stream<OpenOrdersChange> watchOpenOrderChanges();
    // How many open orders have a line still pending: one count, without the orders.
    [[nodiscard]] QCoro::Task<int> newOrderCount();
    [[nodiscard]] Stream<int> watchNewOrderCount();
    // Oldest first, each with only the lines the kitchen still works on. Callers share a read
    // that has not started yet.
    [[nodiscard]] QCoro::Task<std::vector<Order>> kitchenOrders();

    // Table views: every table in use for staff, in table order, with a fixed set of queries. Its
    // orders carry only the lines the kitchen still has; a table's own overview carries them all.
    [[nodiscard]] QCoro::Task<std::vector<TableOverview>> overview();
    [[nodiscard]] Stream<std::vector<TableOverview>> watchOverview();
    // One table's entry of the overview, read alone; none when the table is gone or archived.
    [[nodiscard]] QCoro::Task<std::optional<TableOverview>> tableOverview(std::int64_t tableId);
    [[nodiscard]] Stream<std::optional<TableOverview>> watchTableOverview(std::int64_t tableId);
    // What a table's phones see: the group's visit and bill under the group's label.
    [[nodiscard]] QCoro::Task<TableState> tableState(std::int64_t tableId);
    // The state of every table of the table's group, read in one job.
    [[nodiscard]] QCoro::Task<std::vector<TableState>> groupStates(std::int64_t tableId);

    // ---- Visits, payments, bill adjustments and table groups (visits.cpp, payments.cpp,
    // bill_adjustments.cpp, table_groups.cpp) ----

    // One part of a payment taken in one method.
    struct PaymentPart {
        std::int64_t amount = 0;
        // "cash", "card" or "qr".
        QString method;

        friend bool operator==(const PaymentPart&, const PaymentPart&) = default;
    };
    // A payment of a closed visit can still be cancelled this long after the close.
    static constexpr std::int64_t kVoidWindowSecs = 24 * 60 * 60;
    static constexpr std::int64_t kMaxTip = 10'000'000;
    // Far above any bill, far below where sums of discounts could overflow.
    static constexpr std::int64_t kMaxDiscount = 1'000'000'000'000;
    static constexpr std::int64_t kMinStars = 1;
    static constexpr std::int64_t kMaxStars = 5;
    static constexpr qsizetype kMaxFeedback = 300;
    // Guests may still rate a visit this long after it closed.
    static constexpr std::int64_t kRatingWindowSecs = 60 * 60;
    // A rating sent this soon after a new party sat down is the previous party's.
    static constexpr std::int64_t kNewPartySecs = 10 * 60;

    // The group's open visit, new or existing, with this guest count.
    QCoro::Task<Visit> openVisit(std::int64_t tableId, std::int64_t guests);
    // Open or closed visits alike.
    QCoro::Task<> setGuests(std::int64_t visitId, std::int64_t guests);
    // Closes the group's visit with whatever is paid, handles its requests and separates its
    // tables. With `seen`, only that visit with that much left to pay; BillChanged otherwise.
    QCoro::Task<> closeVisit(std::int64_t tableId, std::optional<std::int64_t> staffId = std::nullopt,
                             std::optional<BillSeen> seen = std::nullopt);

    // Parts of one payment, for the whole table or one guest's share.
    QCoro::Task<> addPayments(std::int64_t visitId, std::vector<PaymentPart> parts,
                              std::optional<std::int64_t> guestNo = std::nullopt,
                              std::optional<std::int64_t> staffId = std::nullopt);
    // Owners and managers only; the payment stays on the visit, marked, and stops counting.
    QCoro::Task<> voidPayment(std::int64_t paymentId, QString reason, std::optional<std::int64_t> staffId = std::nullopt);

    // Owners and managers only; a percent and an amount of 0 remove the discount.
    QCoro::Task<> setDiscount(std::int64_t visitId, std::int64_t amount, std::int64_t percent, QString reason,
                              std::optional<std::int64_t> staffId = std::nullopt);
    QCoro::Task<> clearTip(std::int64_t visitId, std::optional<std::int64_t> staffId = std::nullopt);
    // The guests' tip and rating, from a phone at any table of the group.
    QCoro::Task<> setTip(std::int64_t tableId, std::int64_t amount);
    QCoro::Task<> setFeedback(std::int64_t tableId, std::int64_t stars, QString comment,
                              std::optional<std::int64_t> visitId = std::nullopt);

    // Joins the tables, whole groups included, to the table's main table and merges their bills.
    QCoro::Task<> joinTables(std::int64_t tableId, std::vector<std::int64_t> otherIds,
                             std::optional<std::int64_t> staffId = std::nullopt);
    // Carries a party with its visit, orders, open requests and pending gifts to a free table.
    QCoro::Task<> moveTable(std::int64_t fromId, std::int64_t toId, std::optional<std::int64_t> staffId = std::nullopt);
    // True when the table got back its own visit with the dishes ordered at it.
    QCoro::Task<bool> separateTable(std::int64_t tableId, std::optional<std::int64_t> staffId = std::nullopt);
    // True when separating the table now would leave its dishes on the group's bill.
    [[nodiscard]] QCoro::Task<bool> separateKeepsDishes(std::int64_t tableId);

private:
    // A name in the restaurant's default language, as the activity log gives names.
    [[nodiscard]] QCoro::Task<QString> nameOf(LText name);
    // Phones reload the menu to see new portion counts.
    QCoro::Task<> bumpMenuWhen(bool stockChanged);
    QCoro::Task<std::vector<Order>> readKitchenOrders(std::function<void()> begun);

    AppDatabase& m_db;
    HostEventBus& m_events;
    SettingsService& m_settings;
    MenuService& m_menu;
    ActivityLog& m_activity;
    Clock m_clock;
    // Every change that concerns the kitchen sends its screens the whole list: in a rush several
    // arrive while one read waits for the worker.
    SharedRead<std::vector<Order>> m_kitchenReads{[this](std::function<void()> begun) { return readKitchenOrders(std::move(begun)); }};
};

} // namespace ostrel
