/*
 * Finds a menu row by id and applies a named change to it in one transaction, then passes the
 * row's name to bumpAndLog.
 */
#pragma once

#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/menu_service.h"
#include "host/services/refused_action.h"

#include <cstdint>
#include <optional>

namespace ostrel {

// The row with this id, or none; on the database worker.
template <typename Row>
[[nodiscard]] std::optional<Row> rowWithId(Connection& db, std::int64_t id)
{
    auto rows = selectRows<Row>(db, "WHERE id = ?", {id});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

template <typename Row, typename Change>
QCoro::Task<> MenuService::changeNamed(std::int64_t id, const char* missing, QString action, Change change)
{
    auto job = m_db.transaction([id, missing, change](Connection& db) {
        // The row is a copy taken before the change, so a rename is logged under the old name.
        const auto row = rowWithId<Row>(db, id);
        if (!row)
            throw RefusedAction(missing);
        change(db);
        return row->name;
    });
    // A missing row throws here, so nothing is bumped or logged.
    const LText name = co_await job;
    auto finishing = bumpAndLog(true, true, action, name);
    co_await finishing;
}

} // namespace ostrel
