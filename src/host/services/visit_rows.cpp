/*
 * Looks up visits for other services and turns a missing or closed one into a RefusedAction, the
 * open check building on the plain lookup and its refusal.
 */
#include "host/services/visit_rows.h"

#include "host/db/sql/table_ops.h"
#include "host/services/menu_rows.h"
#include "core/refused_action.h"

namespace ostrel::floor {

VisitRow requireVisit(Connection& db, std::int64_t id)
{
    auto visit = rowWithId<VisitRow>(db, id);
    if (!visit)
        throw RefusedAction(kVisitGone);
    return std::move(*visit);
}

VisitRow requireOpenVisit(Connection& db, std::int64_t id)
{
    VisitRow visit = requireVisit(db, id);
    if (visit.closedAt)
        throw RefusedAction(kTableClosed);
    return visit;
}

} // namespace ostrel::floor
