// Worker-side reads and record building of the social service.
#include "host/social/social_rows.h"

#include "host/db/sql/column_type.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/visit_tables.h"

#include <algorithm>

namespace ostrel::social {

ChatMessage chatMessage(const ChatMessageRow& row, const floor::TableLabels& labels)
{
    // Stays empty both for a message without a target and for a target whose id is not among the
    // labels.
    std::optional<QString> toLabel;
    if (row.toTableId) {
        if (const auto found = labels.find(*row.toTableId); found != labels.end())
            toLabel = found->second;
    }
    return {.id = row.id,
            .fromTableId = row.fromTableId,
            .fromLabel = floor::labelIn(labels, row.fromTableId),
            .toTableId = row.toTableId,
            .toLabel = toLabel,
            .text = row.body,
            .createdAt = row.createdAt,
            .reported = row.reported,
            .staff = row.staffThread,
            .fromStaff = row.fromStaff,
            .sticker = row.sticker,
            .seen = row.seenAt.has_value()};
}

Gift gift(const GiftRow& row, const floor::TableLabels& labels)
{
    return {.id = row.id,
            .fromTableId = row.fromTableId,
            .fromLabel = floor::labelIn(labels, row.fromTableId),
            .toTableId = row.toTableId,
            .toLabel = floor::labelIn(labels, row.toTableId),
            .itemName = row.itemName,
            .optionNames = row.optionNames,
            .qty = row.qty,
            .total = row.total,
            .message = row.message,
            .status = row.status,
            .createdAt = row.createdAt};
}

// The set folds several open visits at one table into a single entry.
std::set<std::int64_t> openVisitTables(Connection& db)
{
    std::set<std::int64_t> tables;
    db.query("SELECT table_id FROM visits WHERE closed_at IS NULL", {},
             [&](const ResultRow& row) { tables.insert(row.integer(0)); });
    return tables;
}

QDateTime sessionStart(Connection& db, std::int64_t tableId, std::optional<QDateTime> sessionBegan, const QDateTime& now)
{
    // With a session begun at 18:10 and a visit opened at 18:05, the result is 18:04. With
    // neither, at 20:00, it is 17:00: the look-back is returned as it is, without the extra
    // minute.
    std::optional<QDateTime> began = sessionBegan;
    const auto visits = selectRows<Visit>(db, "WHERE table_id = ? AND closed_at IS NULL LIMIT 1", {tableId});
    if (!visits.empty())
        began = began ? std::min(*began, visits.front().openedAt) : visits.front().openedAt;
    if (!began)
        return now.addSecs(-kNoSessionLookBackSecs);
    return began->addSecs(-kSessionLeadSecs);
}

std::int64_t storedSecs(const QDateTime& time)
{
    // Goes through the column type's own conversion, so a bound taken from here compares with
    // stored times in the same unit. std::get throws if that conversion ever yields something
    // other than an integer.
    return std::get<std::int64_t>(ColumnType<QDateTime>::value(time));
}

ChatMessage insertMessage(Connection& db, const ChatMessagesCompanion& values)
{
    const std::int64_t id = insertRow(db, values);
    // Reading the row back picks up the values the database filled in for columns the companion
    // left unset. front() relies on the row just inserted being found under its id.
    const auto rows = selectRows<ChatMessageRow>(db, "WHERE id = ?", {id});
    return chatMessage(rows.front(), floor::tableLabels(db));
}

std::optional<Gift> findGift(Connection& db, const QString& id)
{
    const auto rows = selectRows<GiftRow>(db, "WHERE id = ?", {utf8(id)});
    // An unknown id is an ordinary outcome here, so it yields no gift instead of an error, and the
    // labels are not read.
    if (rows.empty())
        return std::nullopt;
    return gift(rows.front(), floor::tableLabels(db));
}

} // namespace ostrel::social
