// FloorService: taking in a new order from a phone, staff or a gift.
#include "core/enum_names.h"
#include "core/json.h"
#include "core/protocol.h"
#include "core/guest_text.h"
#include "core/text.h"
#include "host/db/database.h"
#include "host/db/sql/column_type.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/order_checks.h"
#include "host/services/floor/order_summary.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/menu/menu_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_rows.h"

#include <algorithm>
#include <memory>

namespace ostrel {
namespace {

constexpr qsizetype kMaxOrderIdLength = 100;
constexpr std::size_t kMaxOrderLines = 60;
constexpr qsizetype kMaxPhoneLength = 64;
constexpr qsizetype kMaxGuestNameLength = 24;
// Gift answers are ordered under "gift-" and the gift's id; nobody else may use such an id.
constexpr QLatin1String kGiftIdPrefix("gift-");

constexpr EnumNames<OrderSource, 3> kSourceNames({"table", "staff", "gift"});

// The stored order with this id when it answers a resent submission: the same source, and a
// table of the same group or the phone that placed it (its party may have moved since). Ids
// are the sender's, so any other match is refused rather than shown to a stranger.
std::optional<Order> resent(Connection& db, const QString& id, std::int64_t tableId, const QString& source,
                            const QString& phone)
{
    const auto rows = selectRows<OrderRow>(db, "WHERE id = ?", {utf8(id)});
    if (rows.empty())
        return std::nullopt;
    const OrderRow& stored = rows.front();
    const auto group = floor::groupOf(db, tableId);
    const bool sameGroup = std::find(group.begin(), group.end(), stored.tableId) != group.end();
    const bool samePhone = !phone.isEmpty() && stored.phone == phone;
    if (stored.source != source || !(sameGroup || samePhone))
        refuse(refusals::kBadRequest, QStringLiteral("Invalid order"));
    return floor::ordersFrom(db, rows).front();
}

// What a gift answer is charged per portion: what the sender paid, when it divides evenly.
std::optional<std::int64_t> giftUnitPrice(Connection& db, const QString& giftId)
{
    const auto gifts = selectRows<GiftRow>(db, "WHERE id = ?", {utf8(giftId)});
    if (gifts.empty() || gifts.front().qty <= 0 || gifts.front().total % gifts.front().qty != 0)
        return std::nullopt;
    return gifts.front().total / gifts.front().qty;
}

// What the checks before the menu's need from the database, read in one go.
struct Intake {
    std::optional<Order> resent;
    std::optional<DiningTable> table;
    bool visitClosed = false;
    // The order names an open visit of another table.
    bool visitElsewhere = false;
    // Where that visit's party went, when it moved away from the ordering table with this phone.
    std::optional<QString> visitMovedTo;
    std::optional<std::int64_t> giftUnitPrice;
};

struct Submission {
    QString id;
    std::int64_t tableId = 0;
    QString source;
    // Cut as stored.
    QString phone;
    std::optional<std::int64_t> visitId;
    std::optional<QString> giftId;
};

Intake readIntake(Connection& db, const Submission& s)
{
    Intake intake;
    intake.resent = resent(db, s.id, s.tableId, s.source, s.phone);
    if (intake.resent)
        return intake;
    intake.table = floor::guestTable(db, s.tableId);
    if (s.visitId) {
        const auto visit = rowWithId<Visit>(db, *s.visitId);
        intake.visitClosed = visit && visit->closedAt;
        if (visit && !visit->closedAt && intake.table && visit->tableId != floor::mainOf(db, *intake.table).id) {
            intake.visitElsewhere = true;
            if (floor::leftWithPhone(db, *visit, s.tableId, s.phone))
                intake.visitMovedTo = floor::label(db, visit->tableId);
        }
    }
    if (s.giftId)
        intake.giftUnitPrice = giftUnitPrice(db, *s.giftId);
    return intake;
}

// The activity entry of an order, written with it; its details are the stored order's summary.
struct Entry {
    QString action;
    ActivityFields fields;
};

struct NewOrder {
    Submission submission;
    QString note;
    std::optional<std::int64_t> deliverTo;
    QString phone;
    QString guestName;
    // A guest's phone gets its number within the visit.
    bool numbered = false;
    QDateTime now;
    PricedOrder priced;
    std::optional<Entry> entry;
    RestaurantSettings settings;
};

// The phone's number at this visit: the one it ordered under before, else the next free one.
std::int64_t guestNumber(Connection& db, std::int64_t visitId, const QString& phone)
{
    std::optional<std::int64_t> own;
    std::int64_t highest = 0;
    db.query("SELECT guest_no, phone FROM orders WHERE visit_id = ? AND guest_no > 0 ORDER BY rowid", {visitId},
             [&](const ResultRow& row) {
                 if (!own && row.text(1) == phone)
                     own = row.integer(0);
                 highest = std::max(highest, row.integer(0));
             });
    return own.value_or(highest + 1);
}

struct Stored {
    Order order;
    bool isNew = false;
    // The menu version raised for the portions taken.
    std::optional<std::int64_t> menuVersion;
};

// A time as it reads back from its column: whole seconds.
QDateTime asStored(const QDateTime& time)
{
    using Column = ColumnType<QDateTime>;
    return fromMs(std::get<std::int64_t>(Column::value(time)) * Column::kMsPerSecond);
}

// The label of the table a gift goes to; none without one or when that table is gone.
std::optional<QString> giftTableLabel(Connection& db, std::optional<std::int64_t> id)
{
    const auto table = id ? floor::findTable(db, *id) : std::nullopt;
    return table ? std::optional(table->label) : std::nullopt;
}

// Stores the checked order inside the caller's transaction, the one that read the intake, so no
// copy of it can land in between. The order given back is built from what was written, as
// reading it again would give it.
Stored storeNewOrder(Connection& db, const NewOrder& o, const DiningTable& table)
{
    const Submission& s = o.submission;
    for (const PortionsNeeded& need : o.priced.portions) {
        const auto stock = floor::stockOf(db, need.itemId);
        if (stock && *stock < need.qty)
            refuseStock(need.itemId, need.name, *stock, o.settings.defaultLanguage);
    }
    const std::int64_t main = floor::mainOf(db, table).id;
    const auto open = floor::openVisitRow(db, main);
    const std::int64_t visitId = open ? open->id : floor::createVisit(db, main, o.now, std::nullopt).id;

    std::int64_t guestNo = 0;
    QString guestName;
    if (o.numbered) {
        guestNo = guestNumber(db, visitId, o.phone);
        guestName = o.guestName;
        if (!guestName.isEmpty())
            updateRows(db, OrdersCompanion().set<&OrderRow::guestName>(guestName), "visit_id = ? AND phone = ?",
                       {visitId, utf8(o.phone)});
    }
    insertRow(db, OrdersCompanion()
                      .set<&OrderRow::id>(s.id)
                      .set<&OrderRow::visitId>(visitId)
                      .set<&OrderRow::tableId>(s.tableId)
                      .set<&OrderRow::createdAt>(o.now)
                      .set<&OrderRow::note>(o.note)
                      .set<&OrderRow::source>(s.source)
                      .set<&OrderRow::deliverTo>(o.deliverTo)
                      .set<&OrderRow::phone>(o.phone)
                      .set<&OrderRow::guestNo>(guestNo)
                      .set<&OrderRow::guestName>(guestName));
    Order stored{.id = s.id,
                 .visitId = visitId,
                 .tableId = s.tableId,
                 .tableLabel = table.label,
                 .createdAt = asStored(o.now),
                 .note = o.note,
                 .source = s.source,
                 .deliverToTableId = o.deliverTo,
                 .deliverToLabel = giftTableLabel(db, o.deliverTo),
                 .guestNo = guestNo,
                 .guestName = guestName};
    for (OrderLine line : o.priced.lines) {
        line.orderId = s.id;
        line.id = insertRow(db, OrderLinesCompanion()
                                    .set<&OrderLine::orderId>(line.orderId)
                                    .set<&OrderLine::itemId>(line.itemId)
                                    .set<&OrderLine::name>(line.name)
                                    .set<&OrderLine::unitPrice>(line.unitPrice)
                                    .set<&OrderLine::qty>(line.qty)
                                    .set<&OrderLine::modifiers>(line.modifiers)
                                    .set<&OrderLine::note>(line.note)
                                    .set<&OrderLine::status>(line.status));
        stored.lines.push_back(std::move(line));
    }
    for (const PortionsNeeded& need : o.priced.portions)
        floor::restock(db, need.itemId, -need.qty);
    // Raised with the order, so phones are never left showing the counts before it.
    const auto version = o.priced.portions.empty() ? std::nullopt : std::optional(raiseMenuVersion(db));
    // Written with the order: one commit fewer, and never an order without its entry.
    if (o.entry) {
        ActivityFields fields = o.entry->fields;
        fields.details = orderSummary(stored, o.settings);
        insertActivity(db, o.entry->action, fields, o.now);
    }
    return Stored{std::move(stored), true, version};
}

} // namespace

QString orderSourceName(OrderSource source)
{
    return kSourceNames.name(source);
}

QCoro::Task<Order> FloorService::submitOrder(std::int64_t tableId, OrderRequest request, OrderSubmission options)
{
    const QString& id = request.id;
    const bool giftAnswer = options.source == OrderSource::gift;
    if (id.isEmpty() || id.size() > kMaxOrderIdLength || hasHiddenCharacters(id) || (id.startsWith(kGiftIdPrefix) && !giftAnswer))
        refuse(refusals::kBadRequest, QStringLiteral("Invalid order"));
    Submission submission{id, tableId, orderSourceName(options.source), firstChars(options.phone, kMaxPhoneLength),
                          request.visitId, std::nullopt};
    if (giftAnswer && id.startsWith(kGiftIdPrefix))
        submission.giftId = id.mid(kGiftIdPrefix.size());

    auto taking = m_menu.currentMenu();
    const std::shared_ptr<const MenuSnapshot> menu = co_await taking;
    const bool byStaff = options.source == OrderSource::staff;
    const QDateTime now = m_clock();
    const std::optional<ActivityFields> staffFields =
        byStaff ? std::optional(m_activity.staffFields({.by = options.staffId})) : std::nullopt;
    // Checked, priced and stored in one job and one transaction: each trip to the worker and back
    // costs more than the writes.
    auto storing = m_db.run([submission, request, options, menu, byStaff, now, staffFields](Connection& db) {
        return db.transaction([&] {
            const Intake intake = readIntake(db, submission);
            if (intake.resent)
                return Stored{*intake.resent, false, std::nullopt};
            if (!byStaff && menu->settings.orderingPaused) {
                const QString message = menu->settings.orderingPausedMessage;
                refuse(refusals::kOrderingPaused, message.isEmpty() ? QStringLiteral("Ordering is paused") : message);
            }
            if (request.lines.empty())
                refuse(refusals::kBadRequest, QStringLiteral("The order has no items"));
            if (!byStaff && request.lines.size() > kMaxOrderLines)
                refuse(refusals::kBadRequest, QStringLiteral("Too many dishes in one order"));
            if (!intake.table)
                refuse(refusals::kNoTable, floor::kTableGone);
            if (intake.visitClosed)
                refuse(refusals::kStaleVisit, QStringLiteral("This visit is closed"));
            // A phone left behind by its party's move must not open a new bill on the table it left;
            // only the party's own phone is told where it went.
            if (intake.visitMovedTo)
                refuse(refusals::kTableMoved, QStringLiteral("This party has moved to another table"),
                       Json{{"label", utf8(*intake.visitMovedTo)}});
            // Any other table's visit: the phone's view is out of date (a separated table, a
            // guessed id), and it learns nothing of where that party sits.
            if (intake.visitElsewhere)
                refuse(refusals::kStaleVisit, QStringLiteral("This visit is not at this table"));
            const QString& label = intake.table->label;
            std::optional<Entry> entry;
            if (staffFields) {
                ActivityFields fields = *staffFields;
                fields.table = label;
                entry = Entry{QStringLiteral("staff_order"), fields};
            } else if (options.source == OrderSource::table) {
                entry = Entry{QStringLiteral("order"), {.table = label, .byGuest = true}};
            }
            const NewOrder order{
                .submission = submission,
                .note = shortNote(request.note),
                .deliverTo = options.deliverTo,
                .phone = submission.phone,
                .guestName = cleanGuestText(options.guestName, kMaxGuestNameLength),
                .numbered = !options.phone.isEmpty() && options.source == OrderSource::table,
                .now = now,
                .priced = priceOrder(request.lines, *menu,
                                     {.now = now, .anyHour = byStaff, .giftUnitPrice = intake.giftUnitPrice}),
                .entry = entry,
                .settings = menu->settings};
            return storeNewOrder(db, order, *intake.table);
        });
    });
    const Stored stored = co_await storing;
    if (!stored.isNew)
        co_return stored.order;
    if (stored.menuVersion)
        m_events.emit(MenuChanged{*stored.menuVersion});

    m_events.emit(TableChanged{tableId});
    m_events.emit(StaffAlert{AlertKind::order, stored.order.tableLabel, options.deliverTo ? QStringLiteral("gift") : QString()});
    m_events.emit(OrderPlaced{std::make_shared<const Order>(stored.order)});
    co_return stored.order;
}

} // namespace ostrel
