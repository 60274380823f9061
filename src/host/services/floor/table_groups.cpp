// FloorService: merging tables into a group and splitting them back.
#include "core/json.h"
#include "core/models/social.h"
#include "core/money.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace ostrel {
namespace {

constexpr const char* kThatTableGone = "That table no longer exists";
constexpr const char* kOtherMustBeFree = "The other table must be free";
constexpr const char* kNoGuests = "There are no guests at this table";
constexpr const char* kNotJoined = "This table is not joined to another";
// Holds a character outside ASCII, which is why mergedReason decodes it with fromUtf8.
constexpr const char* kReasonSeparator = " · ";

// A table staff can still act on: it exists and is in use.
DiningTable requireTableInUse(Connection& db, std::int64_t id)
{
    auto table = floor::guestTable(db, id);
    if (!table)
        throw RefusedAction(kThatTableGone);
    return *table;
}

// Adds up the dishes alone; the visit's own discount plays no part, which is what mergeInto needs
// to turn a percentage into an amount.
std::int64_t itemsTotal(Connection& db, std::int64_t visitId)
{
    const auto orders = floor::ordersForVisit(db, visitId);
    return std::accumulate(orders.begin(), orders.end(), std::int64_t{0},
                           [](std::int64_t sum, const Order& order) { return sum + order.total(); });
}

// One line that is neither rejected nor cancelled is enough, and a served line counts. An order
// without lines is not live.
bool isLive(const Order& order)
{
    return std::any_of(order.lines.begin(), order.lines.end(), [](const OrderLine& line) {
        return line.status != LineStatus::rejected && line.status != LineStatus::cancelled;
    });
}

// A bill with a discount or a payment that counts cannot be taken apart fairly.
bool canSplit(Connection& db, const Visit& visit)
{
    return visit.discountPercent == 0 && visit.discountAmount == 0 && floor::paymentsForVisit(db, visit.id, false).empty();
}

// Tells which dishes were ordered at one table of a group: orders keep their own table_id even
// though they share the group's visit.
std::vector<Order> ordersOfTable(Connection& db, std::int64_t visitId, std::int64_t tableId)
{
    std::vector<Order> orders = floor::ordersForVisit(db, visitId);
    std::erase_if(orders, [&](const Order& order) { return order.tableId != tableId || !isLive(order); });
    return orders;
}

// Gives a table that leaves its group its own visit with the dishes ordered at it, when the
// group's bill allows it.
bool splitBack(Connection& db, std::int64_t tableId, std::int64_t mainId)
{
    // `mainId` must be the table the group's visit stands on. Nothing is split if that visit is
    // missing, if its bill cannot be divided, or if the leaving table already has an open visit.
    const auto group = floor::openVisitRow(db, mainId);
    if (!group || !canSplit(db, *group) || floor::openVisitRow(db, tableId))
        return false;
    const std::vector<Order> own = ordersOfTable(db, group->id, tableId);
    // With nothing but rejected or cancelled orders no visit is opened, and those orders stay with
    // the group.
    if (own.empty())
        return false;
    // The new visit starts with the table's earliest live order, not at the moment of separating:
    // orders from 18:40 and 19:05 give an opening time of 18:40.
    const auto first = std::min_element(own.begin(), own.end(),
                                         [](const Order& a, const Order& b) { return a.createdAt < b.createdAt; });
    const std::int64_t visitId =
        insertRow(db, VisitsCompanion().set<&Visit::tableId>(tableId).set<&Visit::openedAt>(first->createdAt));
    // Takes all of the table's orders along, including the rejected and cancelled ones that
    // ordersOfTable leaves out.
    updateRows(db, OrdersCompanion().set<&OrderRow::visitId>(visitId), "visit_id = ? AND table_id = ?", {group->id, tableId});
    // Only requests nobody has handled move; handled ones stay with the group's visit.
    updateRows(db, ServiceRequestsCompanion().set<&ServiceRequestRow::visitId>(visitId),
               "visit_id = ? AND table_id = ? AND handled_at IS NULL", {group->id, tableId});
    return true;
}

// Joins the two reasons, kept one first, without blanks or repeats: "Regular" and "Regular " give
// just "Regular". Two empty reasons give an empty text.
QString mergedReason(const Visit& kept, const Visit& other)
{
    QStringList reasons;
    for (const QString& reason : {kept.discountReason.trimmed(), other.discountReason.trimmed()}) {
        if (!reason.isEmpty() && !reasons.contains(reason))
            reasons.push_back(reason);
    }
    return reasons.join(QString::fromUtf8(kReasonSeparator));
}

// Moves everything of `other` onto `kept` as one bill. Percentages become amounts first, as
// each applied to its own party's dishes; the other party's guests are numbered after the
// kept party's.
Visit mergeInto(Connection& db, Visit kept, const Visit& other)
{
    // Must run before the other party's orders arrive, or the percentage would apply to their
    // dishes too. For example, 10% on 50,000 plus a fixed 2,000 becomes a fixed 7,000 with the
    // percentage set to 0.
    if (kept.discountPercent > 0) {
        const std::int64_t items = itemsTotal(db, kept.id);
        // The percentage part is capped at the price of the dishes, and adding the fixed part
        // saturates so that it cannot overflow.
        const std::int64_t converted =
            saturatingAdd(std::min(items, percentOf(items, kept.discountPercent)), kept.discountAmount);
        updateRows(db, VisitsCompanion().set<&Visit::discountPercent>(0).set<&Visit::discountAmount>(converted),
                   "id = ?", {kept.id});
        // Read again so that the discount added up further down is the converted one.
        kept = *rowWithId<Visit>(db, kept.id);
    }
    // Has to be read while the orders still belong to the other visit; once they are moved, the
    // total for that visit would be 0.
    const std::int64_t otherItems = itemsTotal(db, other.id);
    const std::int64_t otherPercent = percentOf(otherItems, other.discountPercent);

    std::int64_t lastGuest = 0;
    db.query("SELECT COALESCE(MAX(guest_no), 0) FROM orders WHERE visit_id = ?", {kept.id},
             [&](const ResultRow& row) { lastGuest = row.integer(0); });
    // If the kept party's highest guest is 3, the other party's guests 1 and 2 become 4 and 5.
    // Orders and payments shift by the same number, so a payment stays with its guest. Guest 0 and
    // rows without a number are left alone.
    if (lastGuest > 0) {
        const SqlExpression shifted{"guest_no + ?", {lastGuest}};
        updateRows(db, CustomValues<OrderRow>().set<&OrderRow::guestNo>(shifted), "visit_id = ? AND guest_no > 0", {other.id});
        updateRows(db, CustomValues<Payment>().set<&Payment::guestNo>(shifted), "visit_id = ? AND guest_no > 0",
                   {other.id});
    }
    // The shift above selects rows by the other visit's id, so it has to come before these moves.
    // The moves in turn must come before the other visit is deleted, or its orders, payments and
    // requests would refer to a visit that is gone.
    updateRows(db, OrdersCompanion().set<&OrderRow::visitId>(kept.id), "visit_id = ?", {other.id});
    updateRows(db, PaymentsCompanion().set<&Payment::visitId>(kept.id), "visit_id = ?", {other.id});
    updateRows(db, ServiceRequestsCompanion().set<&ServiceRequestRow::visitId>(kept.id), "visit_id = ?", {other.id});

    // An unknown party size counts as 0: 4 and unknown give 4, while two unknown sizes add up to 0
    // and are stored as none again.
    const std::int64_t guests = kept.guests.value_or(0) + other.guests.value_or(0);
    // Continuing the example with a fixed 7,000 on the kept visit: 10% on the other party's 30,000
    // adds 3,000, which makes 10,000. Tips are added up, and a bill requested by either party
    // stays requested.
    auto values = VisitsCompanion()
                      .set<&Visit::guests>(guests == 0 ? std::nullopt : std::optional(guests))
                      .set<&Visit::billRequested>(kept.billRequested || other.billRequested)
                      .set<&Visit::tip>(kept.tip + other.tip)
                      .set<&Visit::discountAmount>(saturatingAdd(
                          saturatingAdd(std::min(otherItems, otherPercent), other.discountAmount), kept.discountAmount))
                      .set<&Visit::discountReason>(mergedReason(kept, other));
    // Rating and feedback travel as a pair, and the kept party's rating has precedence.
    if (!kept.rating)
        values.set<&Visit::rating>(other.rating).set<&Visit::feedback>(other.feedback);
    // The other party's phones reach the merged bill from the tables it was moved away from too.
    std::vector<std::int64_t> movedFrom = kept.movedFrom;
    // Repeats may stay in this list, since leftWithPhone only looks whether a table is in it.
    movedFrom.insert(movedFrom.end(), other.movedFrom.begin(), other.movedFrom.end());
    QStringList phones = kept.phones + other.phones;
    phones.removeDuplicates();
    values.set<&Visit::movedFrom>(movedFrom).set<&Visit::phones>(phones);
    updateRows(db, values, "id = ?", {kept.id});
    deleteRows<Visit>(db, "id = ?", {other.id});
    // Returns the stored row, so joinAll can merge the next table's visit into up-to-date figures.
    return *rowWithId<Visit>(db, kept.id);
}

// The main table's label, then those of the tables joined to it: "4+5+6".
QString groupLabel(Connection& db, const DiningTable& main)
{
    QStringList labels{main.label};
    for (const DiningTable& joined : floor::joinedTo(db, main.id))
        labels.push_back(joined.label);
    return labels.join(u'+');
}

// `ids` holds the tables that now hang on the main one, without the main table itself.
struct Joined {
    std::int64_t mainId = 0;
    std::vector<std::int64_t> ids;
    QString label;
};

std::optional<Joined> joinAll(Connection& db, std::int64_t tableId, const std::vector<std::int64_t>& otherIds)
{
    // If the given table is itself joined to another, the others are added to that group's main
    // table, so groups never nest.
    const DiningTable main = floor::mainOf(db, requireTableInUse(db, tableId));
    // Whole groups join: a given table brings the tables joined to it.
    std::vector<std::int64_t> ids;
    // Skips the main table and repeats. With table 6 joined to 5, asking for 5 and 6 still gives
    // each of them once.
    const auto add = [&](std::int64_t id) {
        if (id != main.id && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (const std::int64_t id : otherIds) {
        add(requireTableInUse(db, id).id);
        for (const DiningTable& joined : floor::joinedTo(db, id))
            add(joined.id);
    }
    // Only the main table itself was named, so there is nothing to join, and joinTables neither
    // logs nor announces anything.
    if (ids.empty())
        return std::nullopt;

    // From here on `kept` is the one visit that survives. Tables without an open visit add nothing
    // to it, and if no table has one it stays empty and only the tables are joined.
    std::optional<Visit> kept = floor::openVisitRow(db, main.id);
    for (const std::int64_t id : ids) {
        const auto other = floor::openVisitRow(db, id);
        if (!other)
            continue;
        if (kept) {
            kept = mergeInto(db, *kept, *other);
        } else {
            // The main table is free, so the first visit found moves onto it as it is. With guests
            // at 5 and 6 but none at main table 4, the visit of 5 goes to 4 and that of 6 is then
            // merged into it. The orders keep their own table_id, which splitBack needs later.
            updateRows(db, VisitsCompanion().set<&Visit::tableId>(main.id), "id = ?", {other->id});
            kept = rowWithId<Visit>(db, other->id);
        }
    }
    // Every listed table points straight at the main one, including those that were joined to a
    // different table before.
    updateRows(db, DiningTablesCompanion().set<&DiningTableRow::joinedTo>(main.id),
               "id IN (SELECT value FROM json_each(?))", {dumpJson(Json(ids))});
    // The label is put together after the update above, because groupLabel reads the joined tables
    // from the database.
    return Joined{main.id, ids, groupLabel(db, main)};
}

struct Moved {
    QString fromLabel;
    QString toLabel;
    std::int64_t visitId = 0;
};

// All checks come before the first write. The status names listed for deliver_to are the ones
// isKitchenStatus accepts in the order lists, so a new kitchen status has to be added in both
// places.
Moved moveParty(Connection& db, std::int64_t fromId, std::int64_t toId)
{
    const auto from = floor::findTable(db, fromId);
    const auto to = floor::guestTable(db, toId);
    if (!from || !to)
        throw RefusedAction(kThatTableGone);
    if (from->joinedTo || !floor::joinedTo(db, fromId).empty())
        throw RefusedAction(floor::kSeparateFirst);
    // Free means outside any group and without an open visit. A move never merges two bills; that
    // is left to joinTables.
    if (to->joinedTo || !floor::joinedTo(db, toId).empty() || floor::openVisitRow(db, toId))
        throw RefusedAction(kOtherMustBeFree);
    const auto visit = floor::openVisitRow(db, fromId);
    if (!visit)
        throw RefusedAction(kNoGuests);

    // The table just left is added at the end, so a party that goes from 1 to 2 to 3 carries [1,
    // 2]. partyTable uses this list to lead a phone from an old table to the present one.
    std::vector<std::int64_t> movedFrom = visit->movedFrom;
    movedFrom.push_back(fromId);
    updateRows(db, VisitsCompanion().set<&Visit::tableId>(toId).set<&Visit::movedFrom>(movedFrom), "id = ?", {visit->id});
    updateRows(db, OrdersCompanion().set<&OrderRow::tableId>(toId), "visit_id = ? AND table_id = ?", {visit->id, fromId});
    // Chosen by table and not by visit, so open requests at the old table move even if they carry
    // no visit.
    updateRows(db, ServiceRequestsCompanion().set<&ServiceRequestRow::tableId>(toId), "table_id = ? AND handled_at IS NULL",
               {fromId});
    // Dishes still coming to the old table (gifts from other tables) follow the party.
    updateRows(db, OrdersCompanion().set<&OrderRow::deliverTo>(toId),
               "deliver_to = ? AND id IN (SELECT order_id FROM order_lines WHERE status IN (?, ?, ?, ?))",
               {fromId, utf8(lineStatusName(LineStatus::pending)), utf8(lineStatusName(LineStatus::accepted)),
                utf8(lineStatusName(LineStatus::preparing)), utf8(lineStatusName(LineStatus::ready))});
    // Gifts follow the party on both sides, as giver and as receiver, but only while they are
    // pending; the others keep the table they were recorded with.
    const std::string pending = utf8(giftStatusName(GiftStatus::pending));
    updateRows(db, GiftsCompanion().set<&GiftRow::fromTableId>(toId), "from_table_id = ? AND status = ?", {fromId, pending});
    updateRows(db, GiftsCompanion().set<&GiftRow::toTableId>(toId), "to_table_id = ? AND status = ?", {fromId, pending});
    return {from->label, to->label, visit->id};
}

struct Separated {
    bool ownVisit = false;
    std::int64_t mainId = 0;
    QString label;
    QString mainLabel;
};

// Takes one joined table out of its group. A main table has no joinedTo of its own and is refused,
// so a group is undone by separating its joined tables one at a time.
Separated separate(Connection& db, std::int64_t tableId)
{
    const auto table = floor::findTable(db, tableId);
    if (!table)
        throw RefusedAction(kThatTableGone);
    if (!table->joinedTo)
        throw RefusedAction(kNotJoined);
    const std::int64_t mainId = *table->joinedTo;
    // The link is cleared whether or not splitBack can divide the bill. If it cannot, the table
    // leaves empty and its dishes stay with the main table.
    updateRows(db, DiningTablesCompanion().set<&DiningTableRow::joinedTo>(std::nullopt), "id = ?", {tableId});
    return {splitBack(db, tableId, mainId), mainId, table->label, floor::label(db, mainId)};
}

} // namespace

QCoro::Task<> FloorService::joinTables(std::int64_t tableId, std::vector<std::int64_t> otherIds,
                                       std::optional<std::int64_t> staffId)
{
    auto job = m_db.transaction([tableId, otherIds](Connection& db) { return joinAll(db, tableId, otherIds); });
    const std::optional<Joined> joined = co_await job;
    if (!joined)
        co_return;
    // The joining is already stored at this point. The log names the whole group, and afterwards
    // the main table and every joined one are announced separately.
    auto logging = m_activity.staff(QStringLiteral("tables_joined"), {.by = staffId, .table = joined->label});
    co_await logging;
    m_events.emit(TableChanged{joined->mainId});
    for (const std::int64_t id : joined->ids)
        m_events.emit(TableChanged{id});
}

QCoro::Task<> FloorService::moveTable(std::int64_t fromId, std::int64_t toId, std::optional<std::int64_t> staffId)
{
    auto job = m_db.transaction([fromId, toId](Connection& db) { return moveParty(db, fromId, toId); });
    const Moved moved = co_await job;
    // The move is announced before the plain table changes and before the log entry is awaited, so
    // listeners do not wait for the log.
    m_events.emit(TableMoved{fromId, moved.toLabel, toId, moved.visitId});
    m_events.emit(TableChanged{fromId});
    m_events.emit(TableChanged{toId});
    auto logging =
        m_activity.staff(QStringLiteral("table_moved"), {.by = staffId, .details = moved.fromLabel, .table = moved.toLabel});
    co_await logging;
}

QCoro::Task<bool> FloorService::separateTable(std::int64_t tableId, std::optional<std::int64_t> staffId)
{
    auto job = m_db.transaction([tableId](Connection& db) { return separate(db, tableId); });
    const Separated separated = co_await job;
    // Both sides changed: the leaving table may have a new visit, and the main table may have lost
    // orders.
    m_events.emit(TableChanged{tableId});
    m_events.emit(TableChanged{separated.mainId});
    auto logging = m_activity.staff(QStringLiteral("table_separated"),
                                    {.by = staffId, .details = separated.mainLabel, .table = separated.label});
    co_await logging;
    // False means the table left without a visit of its own, either because it had no live orders
    // or because the bill could not be divided.
    co_return separated.ownVisit;
}

// Tells beforehand whether separating would leave this table's dishes on the group's bill; it
// changes nothing. With a 5% discount on the bill and a live order from this table the answer is
// true. Without a discount or payment, or without live orders, it is false.
QCoro::Task<bool> FloorService::separateKeepsDishes(std::int64_t tableId)
{
    auto job = m_db.run([tableId](Connection& db) {
        const auto table = floor::findTable(db, tableId);
        if (!table || !table->joinedTo)
            return false;
        const auto group = floor::openVisitRow(db, *table->joinedTo);
        return group && !canSplit(db, *group) && !ordersOfTable(db, group->id, tableId).empty();
    });
    co_return co_await job;
}

} // namespace ostrel
