#pragma once

#include "host/db/sql/table_ops.h"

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

} // namespace ostrel
