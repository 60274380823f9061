#pragma once

#include "core/models/social.h"
#include "host/db/sql/connection.h"
#include "host/db/tables/guest_tables.h"
#include "host/services/floor/floor_queries.h"

#include <QDateTime>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

// The social service's reads that run on the database worker. Records are built with the
// stored labels; nicknames live on the loop and are filled in there.
namespace ostrel::social {

inline constexpr std::int64_t kSessionLeadSecs = 60;
inline constexpr std::int64_t kNoSessionLookBackSecs = 3 * 60 * 60;

[[nodiscard]] ChatMessage chatMessage(const ChatMessageRow& row, const floor::TableLabels& labels);
[[nodiscard]] Gift gift(const GiftRow& row, const floor::TableLabels& labels);

// The tables with an open visit.
[[nodiscard]] std::set<std::int64_t> openVisitTables(Connection& db);

// Where what belongs to the party now at the table begins: the earlier of its session's start
// and the opening of an open visit at this very table, less a minute; the last 3 hours when
// it has neither.
[[nodiscard]] QDateTime sessionStart(Connection& db, std::int64_t tableId, std::optional<QDateTime> sessionBegan,
                                     const QDateTime& now);

// Whole seconds since the epoch, as time columns store them.
[[nodiscard]] std::int64_t storedSecs(const QDateTime& time);

// The stored message with this id, built; the insert and the read-back of one message.
[[nodiscard]] ChatMessage insertMessage(Connection& db, const ChatMessagesCompanion& values);

// The stored gift with this id, built.
[[nodiscard]] std::optional<Gift> findGift(Connection& db, const QString& id);

} // namespace ostrel::social
