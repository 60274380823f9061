/*
 * Describes visits, the orders placed on them and the lines of each order. The references form a
 * chain from line to order to visit to dining table. Deleting an order removes its lines, but the
 * links above it have no cascade, so while SQLite enforces foreign keys a visit with orders or a
 * dining table with visits cannot be deleted. Ids kept for the record, such as deliver_to and
 * item_id, carry no reference and may point at rows that are gone.
 */
#include "host/db/tables/visit_tables.h"

namespace ostrel {

namespace {

// Shared by visits and orders. There is no ON DELETE clause, so a dining table stays as long as
// either refers to it under enforced foreign keys.
const char* const kAtTable = "REFERENCES dining_tables (id)";

} // namespace

// Nothing in this definition limits a table to one open visit. That rule comes from the partial
// unique index visits_one_open, which covers rows whose closed_at is NULL, so it holds once
// createIndexes has run. Closed visits fall outside the index and can pile up for the same table.
template <>
const Table<Visit>& tableOf<Visit>()
{
    static const Table<Visit> table({"visits", QStringLiteral("Visit")},
                                       autoIdColumn(&Visit::id),
                                       column("table_id", &Visit::tableId).constraint(kAtTable),
                                       column("opened_at", &Visit::openedAt),
                                       column("closed_at", &Visit::closedAt),
                                       column("guests", &Visit::guests),
                                       column("bill_requested", &Visit::billRequested).defaultsTo(false),
                                       column("tip", &Visit::tip).defaultsTo(0),
                                       column("discount_percent", &Visit::discountPercent).defaultsTo(0),
                                       column("discount_amount", &Visit::discountAmount).defaultsTo(0),
                                       column("discount_reason", &Visit::discountReason).defaultsTo(QString()),
                                       column("rating", &Visit::rating),
                                       column("feedback", &Visit::feedback).defaultsTo(QString()),
                                       column("moved_from", &Visit::movedFrom).defaultsTo({}),
                                       column("phones", &Visit::phones).defaultsTo({}));
    return table;
}

// id is an ordinary text column named as the key, not an automatic number, because it arrives with
// the order. A second insert with the same id therefore meets the key instead of making another
// order. The order keeps its own table_id beside visit_id, so changing the visit's table does not
// by itself change the order's.
const Table<OrderRow>& OrderRow::table()
{
    // deliver_to is a plain table id, not a reference.
    static const Table<OrderRow> table({"orders", QStringLiteral("OrderRow"), {"id"}},
                                       column("id", &OrderRow::id),
                                       column("visit_id", &OrderRow::visitId).constraint("REFERENCES visits (id)"),
                                       column("table_id", &OrderRow::tableId).constraint(kAtTable),
                                       column("created_at", &OrderRow::createdAt),
                                       column("note", &OrderRow::note).defaultsTo(QString()),
                                       column("source", &OrderRow::source).defaultsTo(QStringLiteral("table")),
                                       column("reject_reason", &OrderRow::rejectReason),
                                       column("deliver_to", &OrderRow::deliverTo),
                                       column("phone", &OrderRow::phone).defaultsTo(QString()),
                                       column("guest_no", &OrderRow::guestNo).defaultsTo(0),
                                       column("guest_name", &OrderRow::guestName).defaultsTo(QString()));
    return table;
}

// Lines go with their order through the cascade on order_id. name and unit_price are columns of
// the line itself, so an old line can still be shown and priced when item_id no longer finds a
// dish.
template <>
const Table<OrderLine>& tableOf<OrderLine>()
{
    // item_id is a plain dish id: the dish may have been deleted since.
    static const Table<OrderLine> table(
        {"order_lines", QStringLiteral("OrderLine")},
        autoIdColumn(&OrderLine::id),
        column("order_id", &OrderLine::orderId).constraint("REFERENCES orders (id) ON DELETE CASCADE"),
        column("item_id", &OrderLine::itemId),
        column("name", &OrderLine::name),
        column("unit_price", &OrderLine::unitPrice),
        column("qty", &OrderLine::qty),
        column("modifiers", &OrderLine::modifiers).defaultsTo({}),
        column("note", &OrderLine::note).defaultsTo(QString()),
        column("status", &OrderLine::status),
        column("free_reason", &OrderLine::freeReason),
        column("ready_at", &OrderLine::readyAt),
        column("served_at", &OrderLine::servedAt));
    return table;
}

} // namespace ostrel
