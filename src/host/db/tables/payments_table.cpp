/*
 * Ties the Payment model to the payments table. visit_id refers to visits without an ON DELETE
 * clause, so while SQLite enforces foreign keys a visit that has payments cannot be deleted.
 */
#include "host/db/tables/payments_table.h"

namespace ostrel {

// void_reason defaults to empty text and may stay empty on a voided payment, so test voided_at to
// tell whether a payment stands.
template <>
const Table<Payment>& tableOf<Payment>()
{
    // staff_id and voided_by hold staff ids without a reference.
    static const Table<Payment> table({"payments", QStringLiteral("Payment")},
                                         autoIdColumn(&Payment::id),
                                         column("visit_id", &Payment::visitId).constraint("REFERENCES visits (id)"),
                                         column("method", &Payment::method),
                                         column("amount", &Payment::amount),
                                         column("created_at", &Payment::createdAt),
                                         column("staff_id", &Payment::staffId),
                                         column("guest_no", &Payment::guestNo),
                                         column("settled_items", &Payment::settledItems),
                                         column("voided_at", &Payment::voidedAt),
                                         column("void_reason", &Payment::voidReason).defaultsTo(QString()),
                                         column("voided_by", &Payment::voidedBy));
    return table;
}

} // namespace ostrel
