/*
 * Describes the tables for what guests send: calls for service, messages and gifts between tables.
 * Each description is a function static, built on first use and shared from then on, and it drives
 * the CREATE text, the write check and the mapping of rows. Requests and messages are keyed by an
 * auto-increment id, whereas gifts name their key themselves. Which ids carry a reference differs
 * by table, and that decides what SQLite can check when a row is written.
 */
#include "host/db/tables/guest_tables.h"

namespace ostrel {

// With foreign keys switched on, a request can be stored only if the dining table and the visit it
// names exist, or the id is NULL. SQLite does not compare handled_by with any table.
const Table<ServiceRequestRow>& ServiceRequestRow::table()
{
    // handled_by holds a staff id without a reference.
    static const Table<ServiceRequestRow> table(
        {"service_requests", QStringLiteral("ServiceRequestRow")},
        autoIdColumn(&ServiceRequestRow::id),
        column("table_id", &ServiceRequestRow::tableId).constraint("REFERENCES dining_tables (id)"),
        column("visit_id", &ServiceRequestRow::visitId).constraint("REFERENCES visits (id)"),
        column("type", &ServiceRequestRow::type),
        column("created_at", &ServiceRequestRow::createdAt),
        column("handled_at", &ServiceRequestRow::handledAt),
        column("handled_by", &ServiceRequestRow::handledBy),
        column("note", &ServiceRequestRow::note).defaultsTo(QString()));
    return table;
}

// SQLite numbers the rows of a new table from 1, so 0 stays free to stand for the staff as sender.
// With a reference on from_table_id such a post would be refused where foreign keys are enforced.
const Table<ChatMessageRow>& ChatMessageRow::table()
{
    // No references: a staff post to everyone comes from table 0, which does not exist.
    static const Table<ChatMessageRow> table({"chat_messages", QStringLiteral("ChatMessageRow")},
                                             autoIdColumn(&ChatMessageRow::id),
                                             column("from_table_id", &ChatMessageRow::fromTableId),
                                             column("to_table_id", &ChatMessageRow::toTableId),
                                             column("body", &ChatMessageRow::body),
                                             column("created_at", &ChatMessageRow::createdAt),
                                             column("deleted_at", &ChatMessageRow::deletedAt),
                                             column("reported", &ChatMessageRow::reported).defaultsTo(false),
                                             column("staff_thread", &ChatMessageRow::staffThread).defaultsTo(false),
                                             column("from_staff", &ChatMessageRow::fromStaff).defaultsTo(false),
                                             column("staff_id", &ChatMessageRow::staffId),
                                             column("seen_at", &ChatMessageRow::seenAt),
                                             column("sticker", &ChatMessageRow::sticker).defaultsTo(QString()));
    return table;
}

// The id is an ordinary column here, so the naming has to list it as the key: createSql then adds
// PRIMARY KEY ("id"), and insertOrUpdate uses it to find the conflicting row. It has no default in
// this description.
const Table<GiftRow>& GiftRow::table()
{
    // The table ids and order_id are plain values, not references.
    static const Table<GiftRow> table({"gifts", QStringLiteral("GiftRow"), {"id"}},
                                      column("id", &GiftRow::id),
                                      column("from_table_id", &GiftRow::fromTableId),
                                      column("to_table_id", &GiftRow::toTableId),
                                      column("message", &GiftRow::message).defaultsTo(QString()),
                                      column("line", &GiftRow::line),
                                      column("item_name", &GiftRow::itemName),
                                      column("option_names", &GiftRow::optionNames).defaultsTo({}),
                                      column("qty", &GiftRow::qty),
                                      column("total", &GiftRow::total),
                                      column("status", &GiftRow::status),
                                      column("order_id", &GiftRow::orderId),
                                      column("created_at", &GiftRow::createdAt),
                                      column("responded_at", &GiftRow::respondedAt));
    return table;
}

} // namespace ostrel
