// FloorService: which phones belong to a party that staff moved, kept with its visit so that
// they follow it across restarts.
#include "core/json.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_queries.h"
#include "host/services/floor/floor_service.h"

#include <algorithm>

namespace ostrel {

// A phone belongs to the party if it is saved with the visit or if one of the visit's orders was
// placed from it. The saved list is tried first, and the orders are queried only when it has no
// match.
bool floor::leftWithPhone(Connection& db, const Visit& visit, std::int64_t tableId, const QString& phone)
{
    const bool left = std::find(visit.movedFrom.begin(), visit.movedFrom.end(), tableId) != visit.movedFrom.end();
    // An empty phone stops here, so it can never match an order stored with an empty one.
    if (!left || phone.isEmpty())
        return false;
    if (visit.phones.contains(phone))
        return true;
    bool ordered = false;
    db.query("SELECT 1 FROM orders WHERE visit_id = ? AND phone = ? LIMIT 1", {visit.id, utf8(phone)},
             [&](const ResultRow&) { ordered = true; });
    return ordered;
}

QCoro::Task<std::optional<std::int64_t>> FloorService::partyTable(std::int64_t tableId, QString phone)
{
    auto job = m_db.run([tableId, phone](Connection& db) -> std::optional<std::int64_t> {
        // Newest visit first: if two open parties left this table with the same phone, the later
        // visit decides. The result is the table where that party sits now.
        for (const Visit& visit : selectRows<Visit>(db, "WHERE closed_at IS NULL AND moved_from <> '[]' ORDER BY id DESC"))
            if (floor::leftWithPhone(db, visit, tableId, phone))
                return visit.tableId;
        return std::nullopt;
    });
    co_return co_await job;
}

QCoro::Task<> FloorService::addPartyPhones(std::int64_t visitId, QStringList phones)
{
    auto job = m_db.transaction([visitId, phones](Connection& db) {
        const auto visit = rowWithId<Visit>(db, visitId);
        // A visit that is gone or closed is passed over silently, without an error for the caller.
        if (!visit || visit->closedAt)
            return;
        // Phones already saved stay in place, and new ones are added behind them once each, even
        // if the input repeats them.
        QStringList kept = visit->phones;
        for (const QString& phone : phones)
            if (!phone.isEmpty() && !kept.contains(phone))
                kept.push_back(phone);
        // Nothing is written when no phone was added.
        if (kept != visit->phones)
            updateRows(db, VisitsCompanion().set<&Visit::phones>(kept), "id = ?", {visitId});
    });
    co_await job;
}

} // namespace ostrel
