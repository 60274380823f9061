#pragma once

#include "host/db/sql/companion.h"
#include "host/db/sql/row_record.h"
#include "host/db/sql/table.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

// A payment taken on a visit; it stands while voided_at is NULL. Rows are never deleted.
struct PaymentRow : RowRecord<PaymentRow> {
    std::int64_t id = 0;
    std::int64_t visitId = 0;
    QString method;
    std::int64_t amount = 0;
    QDateTime createdAt;
    std::optional<std::int64_t> staffId;
    std::optional<std::int64_t> guestNo;
    std::optional<std::int64_t> settledItems;
    std::optional<QDateTime> voidedAt;
    QString voidReason;
    std::optional<std::int64_t> voidedBy;

    [[nodiscard]] static const Table<PaymentRow>& table();
};
using PaymentsCompanion = Companion<PaymentRow>;

} // namespace ostrel
