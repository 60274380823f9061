// The floor every file starts with.
#include "host/db/first_floor.h"

#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"

namespace ostrel {

std::int64_t ensureFirstFloor(Connection& db, const QString& nameIfNone)
{
    // An existing floor keeps its own name. Look-up and insert are separate statements, so both
    // must run in one job on the worker.
    const auto first = selectRows<FloorRow>(db, "ORDER BY sort ASC, id ASC LIMIT 1");
    return first.empty() ? insertRow(db, FloorsCompanion().set<&FloorRow::name>(nameIfNone)) : first.front().id;
}

} // namespace ostrel
