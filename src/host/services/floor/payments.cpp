// FloorService: taking and voiding payments.
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/visit_rows.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>

namespace ostrel {
namespace {

constexpr const char* kInvalidPayment = "Invalid payment";
constexpr const char* kMoreThanLeft = "The payment is more than what is left to pay";
constexpr const char* kPaymentGone = "That payment no longer exists";
constexpr const char* kTooOldToCancel = "This payment is too old to cancel";
// The complete list of accepted methods, compared letter for letter, so "Cash" is refused. A new
// method has to be added here, with the array size raised to match.
constexpr std::array<const char*, 3> kMethods{"cash", "card", "qr"};

// takePayments counts on the amount being positive: its running sum can then only grow, and no
// part can make room for another.
bool isValid(const FloorService::PaymentPart& part)
{
    return part.amount > 0
           && std::any_of(kMethods.begin(), kMethods.end(), [&](const char* m) { return part.method == QLatin1String(m); });
}

// The guest's items total when the payment covers all the guest still owes: the bill then
// counts that guest as settled until the guest orders more.
std::optional<std::int64_t> settledItems(const TableOverview& bill, std::optional<std::int64_t> guestNo, std::int64_t sum)
{
    // A payment made without a guest number settles no single guest.
    if (!guestNo)
        return std::nullopt;
    const auto share = std::find_if(bill.shares.begin(), bill.shares.end(),
                                    [&](const GuestShare& s) { return s.guestNo == *guestNo; });
    // A guest with a share of 12,000 who has paid 5,000 owes 7,000: a sum of 6,000 gives none,
    // while 7,000 or more settles. A guest who has paid more than the share counts as owing 0, not
    // a negative amount.
    if (share == bill.shares.end() || sum < std::max<std::int64_t>(share->amount - share->paid, 0))
        return std::nullopt;
    // The figure is added up from the guest's own orders, not taken from the share or from the
    // money paid.
    return std::accumulate(bill.orders.begin(), bill.orders.end(), std::int64_t{0}, [&](std::int64_t total, const Order& o) {
        return o.guestNo == *guestNo ? total + o.total() : total;
    });
}

using Parts = std::vector<FloorService::PaymentPart>;

struct Taken {
    std::int64_t tableId = 0;
    QString label;
};

// Runs inside the transaction of addPayments. Every part is checked before the first row is
// inserted, so a refusal comes before anything is stored.
Taken takePayments(Connection& db, std::int64_t visitId, const Parts& parts, std::optional<std::int64_t> guestNo,
                   std::optional<std::int64_t> staffId, const QDateTime& now)
{
    const Visit visit = floor::requireVisit(db, visitId);
    const auto table = floor::findTable(db, visit.tableId);
    if (visit.closedAt || !table)
        throw RefusedAction(floor::kTableClosed);
    // The bill is that of the visit's table together with the tables joined to it, so a payment
    // may cover the whole group.
    const TableOverview bill = floor::mainOverview(db, *table, floor::joinedTo(db, table->id));
    const std::int64_t left = bill.totals.total - bill.paid;
    // Added up against what is left, part by part, so that no sum can overflow.
    std::int64_t sum = 0;
    for (const FloorService::PaymentPart& part : parts) {
        // With 10,000 left and parts of 6,000 and 5,000, the first passes, and the second is
        // compared with the remaining 4,000 and refused. On a bill with nothing left, any part is
        // refused.
        if (part.amount > left - sum)
            throw RefusedAction(kMoreThanLeft);
        sum += part.amount;
    }
    // Judged on all the parts together, so a guest who pays half in cash and half by card is
    // settled. Each inserted row then carries the same figure.
    const std::optional<std::int64_t> settled = settledItems(bill, guestNo, sum);
    for (const FloorService::PaymentPart& part : parts) {
        insertRow(db, PaymentsCompanion()
                          .set<&Payment::visitId>(visitId)
                          .set<&Payment::method>(part.method)
                          .set<&Payment::amount>(part.amount)
                          .set<&Payment::createdAt>(now)
                          .set<&Payment::staffId>(staffId)
                          .set<&Payment::guestNo>(guestNo)
                          .set<&Payment::settledItems>(settled));
    }
    return {table->id, table->label};
}

// Holds the payment as it was read before the update, so its own voidedAt is still empty.
struct Voided {
    Payment payment;
    std::int64_t tableId = 0;
    QString label;
};

// Marks the payment as voided and keeps the row. A payment that was voided before gives nullopt,
// so the first reason and time stay as they are.
std::optional<Voided> cancelPayment(Connection& db, std::int64_t paymentId, const QString& reason,
                                    std::optional<std::int64_t> actor, const QDateTime& now)
{
    floor::requireManager(db, actor);
    const auto found = rowWithId<Payment>(db, paymentId);
    if (!found)
        throw RefusedAction(kPaymentGone);
    const Payment& payment = *found;
    if (payment.voidedAt)
        return std::nullopt;
    const Visit visit = floor::requireVisit(db, payment.visitId);
    // The time limit counts from the closing of the visit, not from the payment: while the visit
    // is open, age does not matter. Exactly kVoidWindowSecs after closing is still accepted.
    if (visit.closedAt && visit.closedAt->secsTo(now) > FloorService::kVoidWindowSecs)
        throw RefusedAction(kTooOldToCancel);
    updateRows(db,
               PaymentsCompanion()
                   .set<&Payment::voidedAt>(now)
                   .set<&Payment::voidReason>(reason)
                   .set<&Payment::voidedBy>(actor),
               "id = ?", {paymentId});
    return Voided{payment, visit.tableId, floor::label(db, visit.tableId)};
}

} // namespace

QCoro::Task<> FloorService::addPayments(std::int64_t visitId, std::vector<PaymentPart> parts,
                                        std::optional<std::int64_t> guestNo, std::optional<std::int64_t> staffId)
{
    // Malformed input fails with invalid_argument before the database is touched, while refusals
    // that depend on the bill are RefusedAction. Guest number 0 is accepted, negative ones are
    // not.
    if (parts.empty() || !std::all_of(parts.begin(), parts.end(), isValid) || (guestNo && *guestNo < 0))
        throw std::invalid_argument(kInvalidPayment);
    // The clock is read once, so all parts of one payment share the same createdAt.
    auto job = m_db.transaction([visitId, parts, guestNo, staffId, now = m_clock()](Connection& db) {
        return takePayments(db, visitId, parts, guestNo, staffId, now);
    });
    const Taken taken = co_await job;
    // Logging starts after the transaction has succeeded, so a refused payment leaves no entry.
    // Each part gets its own entry, but the table is announced once, after the last one.
    for (const PaymentPart& part : parts) {
        auto logging = m_activity.staff(QStringLiteral("payment"),
                                        {.by = staffId,
                                         .details = part.method + u' ' + QString::number(part.amount),
                                         .table = taken.label});
        co_await logging;
    }
    m_events.emit(TableChanged{taken.tableId});
}

QCoro::Task<> FloorService::voidPayment(std::int64_t paymentId, QString reason, std::optional<std::int64_t> staffId)
{
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty())
        throw RefusedAction(floor::kEnterReason);
    // The same actor is checked for manager rights, stored in voidedBy and named in the log.
    // Without an explicit staff id it is the current one.
    const std::optional<std::int64_t> actor = staffId ? staffId : m_activity.currentStaffId();
    auto job = m_db.transaction([paymentId, trimmed, actor, now = m_clock()](Connection& db) {
        return cancelPayment(db, paymentId, trimmed, actor, now);
    });
    const std::optional<Voided> voided = co_await job;
    // The payment was voided before, so there is nothing to log or announce.
    if (!voided)
        co_return;
    const QString details = voided->payment.method + u' ' + QString::number(voided->payment.amount)
                            + QStringLiteral(" · ") + trimmed;
    auto logging = m_activity.staff(QStringLiteral("payment_voided"), {.by = actor, .details = details, .table = voided->label});
    co_await logging;
    m_events.emit(TableChanged{voided->tableId});
}

} // namespace ostrel
