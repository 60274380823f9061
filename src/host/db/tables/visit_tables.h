#pragma once

#include "core/i18n.h"
#include "core/models/orders.h"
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

// A party's stay at a table; open while closed_at is NULL, at most one open per table.
struct VisitRow : RowRecord<VisitRow> {
    std::int64_t id = 0;
    std::int64_t tableId = 0;
    QDateTime openedAt;
    std::optional<QDateTime> closedAt;
    std::optional<std::int64_t> guests;
    bool billRequested = false;
    std::int64_t tip = 0;
    std::int64_t discountPercent = 0;
    std::int64_t discountAmount = 0;
    QString discountReason;
    std::optional<std::int64_t> rating;
    QString feedback;

    [[nodiscard]] static const Table<VisitRow>& table();
};
using VisitsCompanion = Companion<VisitRow>;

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

// A dish of an order with its own copy of the name, price and options as ordered, so that
// later menu changes never change what was ordered.
struct OrderLineRow : RowRecord<OrderLineRow> {
    std::int64_t id = 0;
    QString orderId;
    std::int64_t itemId = 0;
    LText name;
    std::int64_t unitPrice = 0;
    std::int64_t qty = 0;
    std::vector<SelectedModifier> modifiers;
    QString note;
    LineStatus status = LineStatus::pending;
    std::optional<QString> freeReason;
    std::optional<QDateTime> readyAt;
    std::optional<QDateTime> servedAt;

    [[nodiscard]] static const Table<OrderLineRow>& table();
};
using OrderLinesCompanion = Companion<OrderLineRow>;

} // namespace ostrel
