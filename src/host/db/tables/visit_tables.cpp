#include "host/db/tables/visit_tables.h"

namespace ostrel {

namespace {

const char* const kAtTable = "REFERENCES dining_tables (id)";

} // namespace

const Table<VisitRow>& VisitRow::table()
{
    static const Table<VisitRow> table({"visits", QStringLiteral("VisitRow")},
                                       autoIdColumn(&VisitRow::id),
                                       column("table_id", &VisitRow::tableId).constraint(kAtTable),
                                       column("opened_at", &VisitRow::openedAt),
                                       column("closed_at", &VisitRow::closedAt),
                                       column("guests", &VisitRow::guests),
                                       column("bill_requested", &VisitRow::billRequested).defaultsTo(false),
                                       column("tip", &VisitRow::tip).defaultsTo(0),
                                       column("discount_percent", &VisitRow::discountPercent).defaultsTo(0),
                                       column("discount_amount", &VisitRow::discountAmount).defaultsTo(0),
                                       column("discount_reason", &VisitRow::discountReason).defaultsTo(QString()),
                                       column("rating", &VisitRow::rating),
                                       column("feedback", &VisitRow::feedback).defaultsTo(QString()));
    return table;
}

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

const Table<OrderLineRow>& OrderLineRow::table()
{
    // item_id is a plain dish id: the dish may have been deleted since.
    static const Table<OrderLineRow> table(
        {"order_lines", QStringLiteral("OrderLineRow")},
        autoIdColumn(&OrderLineRow::id),
        column("order_id", &OrderLineRow::orderId).constraint("REFERENCES orders (id) ON DELETE CASCADE"),
        column("item_id", &OrderLineRow::itemId),
        column("name", &OrderLineRow::name),
        column("unit_price", &OrderLineRow::unitPrice),
        column("qty", &OrderLineRow::qty),
        column("modifiers", &OrderLineRow::modifiers).defaultsTo({}),
        column("note", &OrderLineRow::note).defaultsTo(QString()),
        column("status", &OrderLineRow::status),
        column("free_reason", &OrderLineRow::freeReason),
        column("ready_at", &OrderLineRow::readyAt),
        column("served_at", &OrderLineRow::servedAt));
    return table;
}

} // namespace ostrel
