// Worker-side reads shared by the floor service: tables, visits, payments, requests.
#include "host/services/floor/floor_queries.h"

#include "core/json.h"
#include "core/protocol.h"
#include "core/refused_action.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/staff_access.h"
#include "host/services/staff/staff_role.h"

#include <algorithm>

namespace ostrel::floor {
namespace {

// In table order.
constexpr const char* kJoinedTo = "WHERE joined_to = ? AND archived = 0 ORDER BY sort, id";

} // namespace

// Turns stored rows into the models the floor service works with and answers its small questions
// about tables, groups, visits and labels. Group questions build on each other: findTable reads a
// row, mainOf takes one step to the table it is joined to, and groupOf adds the tables in use
// joined there. Lookups by id mostly fall back to the id itself, an empty optional or a
// placeholder label, while the require functions refuse. Every read goes to the connection given,
// so it sees the database as that connection does.
DiningTable diningTable(const DiningTableRow& row)
{
    return {.id = row.id,
            .label = row.label,
            .seats = static_cast<int>(row.seats),
            .sort = static_cast<int>(row.sort),
            .joinedTo = row.joinedTo};
}

ServiceRequest request(const ServiceRequestRow& row, const QString& tableLabel)
{
    return {.id = row.id,
            .tableId = row.tableId,
            .tableLabel = tableLabel,
            .type = row.type,
            .createdAt = row.createdAt,
            .visitId = row.visitId,
            .handledAt = row.handledAt,
            .note = row.note};
}

std::optional<DiningTable> findTable(Connection& db, std::int64_t id)
{
    const auto row = rowWithId<DiningTableRow>(db, id);
    if (!row)
        return std::nullopt;
    return diningTable(*row);
}

std::optional<DiningTable> guestTable(Connection& db, std::int64_t id)
{
    const auto rows = selectRows<DiningTableRow>(db, "WHERE id = ? AND archived = 0", {id});
    if (rows.empty())
        return std::nullopt;
    return diningTable(rows.front());
}

// The dereference at the end relies on refuse not returning.
DiningTable requireGuestTable(Connection& db, std::int64_t id)
{
    auto table = guestTable(db, id);
    if (!table)
        refuse(refusals::kNoTable, QString::fromUtf8(kTableGone));
    return *table;
}

// Takes a single step and does not follow a chain: with 6 joined to 5 and 5 to 2, the main table
// of 6 is 5. A missing row leaves the table as its own main.
DiningTable mainOf(Connection& db, const DiningTable& table)
{
    if (!table.joinedTo)
        return table;
    return findTable(db, *table.joinedTo).value_or(table);
}

std::int64_t mainId(Connection& db, std::int64_t id)
{
    const auto table = findTable(db, id);
    return table ? mainOf(db, *table).id : id;
}

std::vector<DiningTable> joinedTo(Connection& db, std::int64_t id)
{
    std::vector<DiningTable> tables;
    for (const DiningTableRow& row : selectRows<DiningTableRow>(db, kJoinedTo, {id}))
        tables.push_back(diningTable(row));
    return tables;
}

// Any member gives the same list: with 5 and 6 joined to 2, asking for 2, 5 or 6 gives 2 first,
// then 5 and 6 in table order. An archived table that is joined finds its group but is not listed
// in it.
std::vector<std::int64_t> groupOf(Connection& db, std::int64_t id)
{
    const auto table = findTable(db, id);
    if (!table)
        return {id};
    const std::int64_t main = mainOf(db, *table).id;
    std::vector<std::int64_t> ids{main};
    for (const DiningTable& joined : joinedTo(db, main))
        ids.push_back(joined.id);
    return ids;
}

// Should a table have several open visits, the lowest id wins, the same choice the floor overview
// makes.
std::optional<Visit> openVisitRow(Connection& db, std::int64_t tableId)
{
    const auto rows = selectRows<Visit>(db, "WHERE table_id = ? AND closed_at IS NULL ORDER BY id LIMIT 1", {tableId});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Costs one read per call; for a whole list of orders, tableLabels with labelIn needs only one
// query.
QString label(Connection& db, std::int64_t id)
{
    const auto table = findTable(db, id);
    return table ? table->label : QString::fromLatin1(kNoTableLabel);
}

TableLabels tableLabels(Connection& db)
{
    TableLabels labels;
    db.query("SELECT id, label FROM dining_tables", {},
             [&](const ResultRow& row) { labels.emplace(row.integer(0), row.text(1)); });
    return labels;
}

QString labelIn(const TableLabels& labels, std::int64_t id)
{
    const auto found = labels.find(id);
    return found == labels.end() ? QString::fromLatin1(kNoTableLabel) : found->second;
}

// Cancelled payments are those with voided_at set. Leave them out wherever amounts are summed, or
// cancelled money would count as paid.
std::vector<Payment> paymentsForVisit(Connection& db, std::int64_t visitId, bool withCancelled)
{
    const char* clause = withCancelled ? "WHERE visit_id = ? ORDER BY id"
                                       : "WHERE visit_id = ? AND voided_at IS NULL ORDER BY id";
    return selectRows<Payment>(db, clause, {visitId});
}

void requireManager(Connection& db, std::optional<std::int64_t> staffId, const char* refusal)
{
    requireRole(db, staffId, StaffRole::manager, refusal);
}

// Does not look for a visit already open at the table, so the caller checks that first.
Visit createVisit(Connection& db, std::int64_t tableId, const QDateTime& now, std::optional<std::int64_t> guests)
{
    const std::int64_t id = insertRow(db, VisitsCompanion()
                                              .set<&Visit::tableId>(tableId)
                                              .set<&Visit::openedAt>(now)
                                              .set<&Visit::guests>(guests));
    // Read back instead of built from the arguments, so columns not set above carry what the
    // database stored. The row exists, having just been inserted on this connection.
    return *rowWithId<Visit>(db, id);
}

} // namespace ostrel::floor
