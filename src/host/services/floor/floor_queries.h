#pragma once

#include "core/models/orders.h"
#include "core/models/tables.h"
#include "host/db/sql/connection.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/floor/table_overview.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The floor service's reads and rules that run on the database worker, inside its jobs and
// transactions. They touch only the connection and their arguments.
namespace ostrel::floor {

inline constexpr const char* kNoTableLabel = "?";
inline constexpr const char* kTableGone = "This table no longer exists";
inline constexpr const char* kSeparateFirst = "Separate the joined tables first";
inline constexpr const char* kEnterReason = "Enter a reason";

[[nodiscard]] DiningTable diningTable(const DiningTableRow& row);
[[nodiscard]] ServiceRequest request(const ServiceRequestRow& row, const QString& tableLabel);

// Archived tables included.
[[nodiscard]] std::optional<DiningTable> findTable(Connection& db, std::int64_t id);
// The table when it exists and is not archived.
[[nodiscard]] std::optional<DiningTable> guestTable(Connection& db, std::int64_t id);
// The same for a phone: refused with "no_table" otherwise.
[[nodiscard]] DiningTable requireGuestTable(Connection& db, std::int64_t id);
// The table named by `joinedTo` when it exists (archived or not), else the table itself.
[[nodiscard]] DiningTable mainOf(Connection& db, const DiningTable& table);
// The id of the main table of the table's group; the id itself when no table has it.
[[nodiscard]] std::int64_t mainId(Connection& db, std::int64_t id);
// The tables in use joined to this one, in table order.
[[nodiscard]] std::vector<DiningTable> joinedTo(Connection& db, std::int64_t id);
// The main table's id first, then those of the tables in use joined to it.
[[nodiscard]] std::vector<std::int64_t> groupOf(Connection& db, std::int64_t id);
// The open visit of this very table, not of its group.
[[nodiscard]] std::optional<Visit> openVisitRow(Connection& db, std::int64_t tableId);
// Whether staff moved the visit's party away from the table while the phone was one of it: the
// phone ordered in the visit, or was at the party's table when staff moved it.
[[nodiscard]] bool leftWithPhone(Connection& db, const Visit& visit, std::int64_t tableId, const QString& phone);
// "?" when no table has the id.
[[nodiscard]] QString label(Connection& db, std::int64_t id);
using TableLabels = std::map<std::int64_t, QString>;
// Every table's label, archived ones included, so old orders keep theirs.
[[nodiscard]] TableLabels tableLabels(Connection& db);
// "?" when no table has the id.
[[nodiscard]] QString labelIn(const TableLabels& labels, std::int64_t id);

[[nodiscard]] std::vector<Payment> paymentsForVisit(Connection& db, std::int64_t visitId, bool withCancelled);

inline constexpr const char* kCancelNeedsManager = "Only an owner or a manager can cancel a payment";

// Refuses with `refusal` unless the actor is an active owner or manager; without an actor,
// passes only while no member is active (staff not set up yet).
void requireManager(Connection& db, std::optional<std::int64_t> staffId, const char* refusal = kCancelNeedsManager);

// The orders of these rows, in the same order, each with its lines in ascending id.
[[nodiscard]] std::vector<Order> ordersFrom(Connection& db, const std::vector<OrderRow>& rows);
// The same with the table labels already read.
[[nodiscard]] std::vector<Order> ordersFrom(Connection& db, const std::vector<OrderRow>& rows, const TableLabels& labels);
[[nodiscard]] std::optional<Order> findOrder(Connection& db, const QString& id);
// Oldest first.
[[nodiscard]] std::vector<Order> ordersForVisit(Connection& db, std::int64_t visitId);

// A main table's overview with the tables joined to it.
[[nodiscard]] TableOverview mainOverview(Connection& db, const DiningTable& table, const std::vector<DiningTable>& joined);

// Opens a visit at the table and gives its stored row.
Visit createVisit(Connection& db, std::int64_t tableId, const QDateTime& now, std::optional<std::int64_t> guests);

// A dish's portion count: none when the dish is gone or not counted.
[[nodiscard]] std::optional<std::int64_t> stockOf(Connection& db, std::int64_t itemId);
// Changes a counted dish's stock by `delta`, never below 0, and keeps its sold-out mark in
// step; false when nothing was counted.
bool restock(Connection& db, std::int64_t itemId, std::int64_t delta);
// Refuses when the dish counts fewer portions than asked.
void requirePortions(Connection& db, std::int64_t itemId, std::int64_t portions);

} // namespace ostrel::floor
