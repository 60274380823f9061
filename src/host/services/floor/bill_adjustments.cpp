// FloorService: discounts, tips and guest feedback on a visit.
#include "core/protocol.h"
#include "core/refused_action.h"
#include "core/guest_text.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/visit_rows.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace ostrel {
namespace {

// Changes the discount, tip and rating of a visit. Each method checks its plain arguments, then
// looks up the visit and updates it within one database job, which hands back the table and label
// needed afterwards. The activity entry and the TableChanged event come only after that job, so a
// refused change leaves neither. Staff methods take the id of an open visit and require a manager,
// while guest methods start from a table and find the visit through its main table.
constexpr const char* kInvalidDiscount = "Invalid discount";
constexpr const char* kDiscountNeedsReason = "Enter a reason for the discount";
constexpr const char* kDiscountNeedsManager = "Only an owner or a manager can change a discount";
constexpr const char* kTipNeedsManager = "Only an owner or a manager can remove a tip";
constexpr std::int64_t kMaxPercent = 100;
// The purge in retention_service.cpp cuts old rating entries at this same text, so the two must
// change together or guests' comments would outlive their retention time.
constexpr const char* kPartsSeparator = " · ";

struct AtTable {
    std::int64_t tableId = 0;
    QString label;
};

// Called inside the database job because it needs the connection; the log entry and the event use
// the result after the job has ended.
AtTable atTableOf(Connection& db, const Visit& visit)
{
    return {visit.tableId, floor::label(db, visit.tableId)};
}

// The visit a guest's rating is for, if any: a party that sat down a moment ago did not rate
// yet, so the rating goes to the party before it while that one closed within the window.
std::optional<Visit> visitToRate(Connection& db, std::int64_t tableId, std::int64_t mainId,
                                    std::optional<std::int64_t> visitId, const QDateTime& now)
{
    const std::int64_t cutOff = now.toSecsSinceEpoch() - FloorService::kRatingWindowSecs;
    if (!visitId) {
        const auto open = floor::openVisitRow(db, mainId);
        // The bound is strict, so a visit closed exactly kRatingWindowSecs ago is out, in step
        // with the test for a named visit below. The higher id decides between equal closing
        // times.
        const auto recent = selectRows<Visit>(
            db, "WHERE table_id = ? AND closed_at > ? ORDER BY closed_at DESC, id DESC LIMIT 1", {mainId, cutOff});
        if (!recent.empty() && (!open || open->openedAt.secsTo(now) < FloorService::kNewPartySecs))
            return recent.front();
        // Either the party has sat long enough to rate or no visit closed lately; with no open
        // visit this is empty and the caller refuses.
        return open;
    }
    // A given id must belong to this table or its group, and a closed visit must still be within
    // the window. An open one passes whatever its age.
    const auto named = rowWithId<Visit>(db, *visitId);
    if (!named)
        return std::nullopt;
    const Visit& visit = *named;
    const auto group = floor::groupOf(db, tableId);
    // The table is compared on its own first, so its own visit is accepted whether or not groupOf
    // lists it.
    if (visit.tableId != tableId && std::find(group.begin(), group.end(), visit.tableId) == group.end())
        return std::nullopt;
    if (visit.closedAt && visit.closedAt->toSecsSinceEpoch() <= cutOff)
        return std::nullopt;
    return visit;
}

} // namespace

QCoro::Task<> FloorService::setDiscount(std::int64_t visitId, std::int64_t amount, std::int64_t percent, QString reason,
                                        std::optional<std::int64_t> staffId)
{
    if (percent < 0 || percent > kMaxPercent || amount < 0 || amount > kMaxDiscount)
        throw std::invalid_argument(kInvalidDiscount);
    // Zero for both values is how a discount is removed; the reason is then stored empty, so the
    // old one does not linger on the visit.
    const bool removing = percent == 0 && amount == 0;
    const QString why = removing ? QString() : reason.trimmed();
    if (!removing && why.isEmpty())
        throw RefusedAction(kDiscountNeedsReason);
    // Settled once, before the job, so the permission check and the activity entry concern the
    // same person.
    const std::optional<std::int64_t> actor = staffId ? staffId : m_activity.currentStaffId();
    auto job = m_db.run([visitId, amount, percent, why, actor](Connection& db) {
        floor::requireManager(db, actor, kDiscountNeedsManager);
        const Visit visit = floor::requireOpenVisit(db, visitId);
        // Both values are written each time, so setting only a percentage clears an earlier
        // amount, and the other way round.
        updateRows(db,
                   VisitsCompanion()
                       .set<&Visit::discountPercent>(percent)
                       .set<&Visit::discountAmount>(amount)
                       .set<&Visit::discountReason>(why),
                   "id = ?", {visitId});
        return atTableOf(db, visit);
    });
    const AtTable at = co_await job;
    if (removing) {
        auto logging = m_activity.staff(QStringLiteral("discount_removed"), {.by = actor, .table = at.label});
        co_await logging;
    } else {
        auto reading = m_settings.restaurant();
        const RestaurantSettings restaurant = co_await reading;
        // 10 percent with no amount and the reason "Birthday" reads "10% · Birthday"; a value of
        // zero is left out.
        QStringList parts;
        if (percent > 0)
            parts.push_back(QString::number(percent) + u'%');
        if (amount > 0)
            parts.push_back(restaurant.money()(amount));
        parts.push_back(why);
        auto logging = m_activity.staff(QStringLiteral("discount"),
                                        {.by = actor, .details = parts.join(QString::fromUtf8(kPartsSeparator)), .table = at.label});
        co_await logging;
    }
    m_events.emit(TableChanged{at.tableId});
}

QCoro::Task<> FloorService::clearTip(std::int64_t visitId, std::optional<std::int64_t> staffId)
{
    struct Cleared {
        std::int64_t tip = 0;
        AtTable at;
    };
    const std::optional<std::int64_t> actor = staffId ? staffId : m_activity.currentStaffId();
    auto job = m_db.run([visitId, actor](Connection& db) -> std::optional<Cleared> {
        floor::requireManager(db, actor, kTipNeedsManager);
        const Visit visit = floor::requireOpenVisit(db, visitId);
        // With no tip there is nothing to undo: the job gives none, and the method ends without a
        // write, an entry or an event.
        if (visit.tip == 0)
            return std::nullopt;
        updateRows(db, VisitsCompanion().set<&Visit::tip>(0), "id = ?", {visitId});
        // The visit was read before the update, so its tip is still the old amount, which the
        // activity entry records.
        return Cleared{visit.tip, atTableOf(db, visit)};
    });
    const std::optional<Cleared> cleared = co_await job;
    if (!cleared)
        co_return;
    auto logging = m_activity.staff(QStringLiteral("tip_cleared"),
                                    {.by = actor, .details = QString::number(cleared->tip), .table = cleared->at.label});
    co_await logging;
    m_events.emit(TableChanged{cleared->at.tableId});
}

QCoro::Task<> FloorService::setTip(std::int64_t tableId, std::int64_t amount)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings restaurant = co_await reading;
    if (!restaurant.tipsEnabled)
        refuse(refusals::kBadRequest, QStringLiteral("Tips are turned off"));
    if (amount < 0 || amount > kMaxTip)
        refuse(refusals::kBadRequest, QStringLiteral("Invalid tip"));
    auto job = m_db.run([tableId, amount](Connection& db) {
        const auto visit = floor::openVisitRow(db, floor::mainId(db, tableId));
        if (!visit)
            refuse(refusals::kBadRequest, QStringLiteral("Nothing ordered yet"));
        // The ceiling comes from the visit's orders and its discount; the tip already stored is
        // not passed in. A tip equal to the total is still accepted.
        const BillTotals bill =
            totalsForOrders(floor::ordersForVisit(db, visit->id), visit->discountAmount, visit->discountPercent, 0);
        if (amount > bill.total)
            refuse(refusals::kTipTooHigh, QStringLiteral("That tip is more than the bill"));
        // The new amount replaces the earlier tip and is not added to it, so a guest can lower a
        // tip or set it to zero.
        updateRows(db, VisitsCompanion().set<&Visit::tip>(amount), "id = ?", {visit->id});
        return floor::label(db, tableId);
    });
    const QString label = co_await job;
    // Sent before the logging, unlike in the other methods here, so the screens need not wait for
    // the entry. It names the guest's own table, even when the visit belongs to the main one.
    m_events.emit(TableChanged{tableId});
    auto logging = m_activity.guest(QStringLiteral("tip"), QString::number(amount), label);
    co_await logging;
}

QCoro::Task<> FloorService::setFeedback(std::int64_t tableId, std::int64_t stars, QString comment,
                                        std::optional<std::int64_t> visitId)
{
    if (stars < kMinStars || stars > kMaxStars)
        refuse(refusals::kBadRequest, QStringLiteral("Rating must be 1–5"));
    // Cleaned once, so the visit and the activity entry carry the same text.
    const QString cut = cleanGuestText(comment, kMaxFeedback);
    // The time is taken when the job is made, so a wait for the database does not use up the
    // rating window.
    auto job = m_db.run([tableId, stars, cut, visitId, now = m_clock()](Connection& db) {
        const std::int64_t mainId = floor::mainId(db, tableId);
        const auto visit = visitToRate(db, tableId, mainId, visitId, now);
        if (!visit)
            refuse(refusals::kBadRequest, QStringLiteral("Nothing to rate yet"));
        // A later rating of the same visit replaces the stars and the comment, and an empty
        // comment clears the earlier one.
        updateRows(db, VisitsCompanion().set<&Visit::rating>(stars).set<&Visit::feedback>(cut), "id = ?", {visit->id});
        return AtTable{mainId, floor::label(db, mainId)};
    });
    const AtTable at = co_await job;
    // Four stars with "lovely" give "4/5 · lovely". The stars must come before the separator, as
    // the purge of old guest text keeps only what precedes it.
    QString details = QString::number(stars) + u'/' + QString::number(kMaxStars);
    if (!cut.isEmpty())
        details += QString::fromUtf8(kPartsSeparator) + cut;
    auto logging = m_activity.guest(QStringLiteral("rating"), details, at.label);
    co_await logging;
    m_events.emit(TableChanged{at.tableId});
}

} // namespace ostrel
