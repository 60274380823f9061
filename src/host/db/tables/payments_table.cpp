#include "host/db/tables/payments_table.h"

namespace ostrel {

const Table<PaymentRow>& PaymentRow::table()
{
    // staff_id and voided_by hold staff ids without a reference.
    static const Table<PaymentRow> table({"payments", QStringLiteral("PaymentRow")},
                                         autoIdColumn(&PaymentRow::id),
                                         column("visit_id", &PaymentRow::visitId).constraint("REFERENCES visits (id)"),
                                         column("method", &PaymentRow::method),
                                         column("amount", &PaymentRow::amount),
                                         column("created_at", &PaymentRow::createdAt),
                                         column("staff_id", &PaymentRow::staffId),
                                         column("guest_no", &PaymentRow::guestNo),
                                         column("settled_items", &PaymentRow::settledItems),
                                         column("voided_at", &PaymentRow::voidedAt),
                                         column("void_reason", &PaymentRow::voidReason).defaultsTo(QString()),
                                         column("voided_by", &PaymentRow::voidedBy));
    return table;
}

} // namespace ostrel
