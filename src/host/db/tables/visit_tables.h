#pragma once

#include "core/i18n.h"
#include "core/models/orders.h"
#include "core/models/tables.h"
#include "host/db/sql/column_type.h"
#include "host/db/sql/companion.h"
#include "host/db/sql/row_record.h"
#include "host/db/sql/table.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// Visits: a party's stay at a table; open while closed_at is NULL, at most one open per table.
template <>
const Table<Visit>& tableOf<Visit>();
using VisitsCompanion = Companion<Visit>;

// An order, keyed by the id its submitter chose so that an order sent twice is stored once.
struct OrderRow : RowRecord<OrderRow> {
    QString id;
    std::int64_t visitId = 0;
    std::int64_t tableId = 0;
    QDateTime createdAt;
    QString note;
    QString source;
    std::optional<QString> rejectReason;
    std::optional<std::int64_t> deliverTo;
    QString phone;
    std::int64_t guestNo = 0;
    QString guestName;

    [[nodiscard]] static const Table<OrderRow>& table();
};
using OrdersCompanion = Companion<OrderRow>;

template <>
struct EnumByName<LineStatus> : StoredByName<&lineStatusName, &lineStatusFromName> {};

// Order lines: each keeps its own copy of the dish's name, price and options as ordered, so
// that later menu changes never change what was ordered.
template <>
const Table<OrderLine>& tableOf<OrderLine>();
using OrderLinesCompanion = Companion<OrderLine>;

} // namespace ostrel
