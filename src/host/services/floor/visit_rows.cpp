// Finding a visit row, or refusing when there is none.
#include "host/services/floor/visit_rows.h"

#include "core/refused_action.h"
#include "host/db/sql/table_ops.h"
#include "host/services/menu/menu_rows.h"

namespace ostrel::floor {

Visit requireVisit(Connection& db, std::int64_t id)
{
    auto visit = rowWithId<Visit>(db, id);
    if (!visit)
        throw RefusedAction(kVisitGone);
    return std::move(*visit);
}

Visit requireOpenVisit(Connection& db, std::int64_t id)
{
    Visit visit = requireVisit(db, id);
    if (visit.closedAt)
        throw RefusedAction(kTableClosed);
    return visit;
}

} // namespace ostrel::floor
