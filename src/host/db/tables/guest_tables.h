#pragma once

#include "core/i18n.h"
#include "core/models/social.h"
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

// A table calling the staff: a waiter, the bill, a free item or a celebration. Open while
// handled_at is NULL.
struct ServiceRequestRow : RowRecord<ServiceRequestRow> {
    std::int64_t id = 0;
    std::int64_t tableId = 0;
    std::optional<std::int64_t> visitId;
    QString type;
    QDateTime createdAt;
    std::optional<QDateTime> handledAt;
    std::optional<std::int64_t> handledBy;
    QString note;

    [[nodiscard]] static const Table<ServiceRequestRow>& table();
};
using ServiceRequestsCompanion = Companion<ServiceRequestRow>;

// A message between tables, to everyone, or in a table's thread with the staff.
struct ChatMessageRow : RowRecord<ChatMessageRow> {
    std::int64_t id = 0;
    std::int64_t fromTableId = 0;
    std::optional<std::int64_t> toTableId;
    QString body;
    QDateTime createdAt;
    std::optional<QDateTime> deletedAt;
    bool reported = false;
    bool staffThread = false;
    bool fromStaff = false;
    std::optional<std::int64_t> staffId;
    std::optional<QDateTime> seenAt;
    QString sticker;

    [[nodiscard]] static const Table<ChatMessageRow>& table();
};
using ChatMessagesCompanion = Companion<ChatMessageRow>;

template <>
struct EnumByName<GiftStatus> : StoredByName<&giftStatusName, &giftStatusFromName> {};

// A dish one table sends another, keyed by the id the sending phone chose.
struct GiftRow : RowRecord<GiftRow> {
    QString id;
    std::int64_t fromTableId = 0;
    std::int64_t toTableId = 0;
    QString message;
    // The requested order line as JSON, placed as an order when the gift is accepted.
    QString line;
    LText itemName;
    std::vector<LText> optionNames;
    std::int64_t qty = 0;
    std::int64_t total = 0;
    GiftStatus status = GiftStatus::pending;
    std::optional<QString> orderId;
    QDateTime createdAt;
    std::optional<QDateTime> respondedAt;

    [[nodiscard]] static const Table<GiftRow>& table();
};
using GiftsCompanion = Companion<GiftRow>;

} // namespace ostrel
