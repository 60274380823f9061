#pragma once

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/menu_tables.h"
#include "host/services/menu/menu_service.h"

#include <cstdint>
#include <optional>

namespace ostrel {

// The saves' steps on the database worker, shared with the menu file's import, which runs many
// of them in one transaction.

[[nodiscard]] CategoriesCompanion categoryValues(const LText& name, const CategorySave& options);
// Neither bound below 0, and the minimum no more than a maximum above 0: other limits make a
// dish that can never be ordered.
[[nodiscard]] bool hasValidLimits(const ModifierGroup& group);
// Adds the group (id 0) with `nextSort` or updates it, with its options; gives its id.
std::int64_t storeGroup(Connection& db, const ModifierGroup& group, std::int64_t nextSort);

struct StoredDish {
    std::int64_t id = 0;
    // The price stored before the save; none for a new dish.
    std::optional<std::int64_t> oldPrice;
};

// Adds the dish (id 0) with `nextSort` or updates it in its place, with its option-group links;
// a count that has run out marks it sold out.
StoredDish storeDish(Connection& db, const MenuItem& dish, const std::optional<std::optional<std::int64_t>>& stockWhenOpened,
                     std::int64_t nextSort);

// The actor's role check inside a menu change's transaction.
void requireMenuRole(Connection& db, const MenuActor& actor);

template <typename Row, typename Change>
QCoro::Task<> MenuService::changeNamed(std::int64_t id, const char* missing, QString action, MenuActor actor,
                                       Change change)
{
    auto job = m_db.transaction([id, missing, change, actor](Connection& db) {
        requireMenuRole(db, actor);
        const auto row = rowWithId<Row>(db, id);
        if (!row)
            throw RefusedAction(missing);
        change(db);
        return row->name;
    });
    const LText name = co_await job;
    auto finishing = bumpAndLog(true, true, action, name, actor.staffId);
    co_await finishing;
}

} // namespace ostrel
