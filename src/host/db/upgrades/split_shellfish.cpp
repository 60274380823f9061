#include "host/db/upgrades/split_shellfish.h"

#include "core/models/menu.h"
#include "host/db/sql/json_converters.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/menu_tables.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ostrel {

void splitShellfish(Connection& db)
{
    // LIKE ignores ASCII case, so "SHELLFISH" is picked too; upgrade leaves it as it is and the
    // dish is only written back re-encoded.
    std::vector<std::pair<std::int64_t, QStringList>> dishes;
    db.query("SELECT id, allergens FROM items WHERE allergens LIKE ?", {std::string(R"(%"shellfish"%)")},
             [&](const ResultRow& row) {
                 dishes.emplace_back(row.integer(0), StringListConverter::decode(row.utf8(1)));
             });
    for (const auto& [id, allergens] : dishes)
        updateRows(db, ItemsCompanion().set<&MenuItem::allergens>(Allergens::upgrade(allergens)), "id = ?", {id});
}

} // namespace ostrel
