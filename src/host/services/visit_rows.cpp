#include "host/services/visit_rows.h"

#include "host/db/sql/table_ops.h"
#include "host/services/refused_action.h"

namespace ostrel::floor {

VisitRow requireVisit(Connection& db, std::int64_t id)
{
    const auto rows = selectRows<VisitRow>(db, "WHERE id = ?", {id});
    if (rows.empty())
        throw RefusedAction(kVisitGone);
    return rows.front();
}

VisitRow requireOpenVisit(Connection& db, std::int64_t id)
{
    VisitRow visit = requireVisit(db, id);
    if (visit.closedAt)
        throw RefusedAction(kTableClosed);
    return visit;
}

} // namespace ostrel::floor
