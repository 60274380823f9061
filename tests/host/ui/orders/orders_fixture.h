// Orders on a real host for the Orders page's tests: one dish and orders of it placed by staff.
#pragma once

#include "host/db/sql/table_ops.h"
#include "host/db/tables/menu_tables.h"
#include "host/ui/root/host_fixture.h"

namespace ostrel {

// Writes a category and then a dish straight into the database, the category first because the
// dish stores its id, and afterwards places orders for that dish through the floor service; both
// wait for their tasks, so the next call can build on what is stored.
inline std::int64_t addSoup(HostCore& core)
{
    auto adding = core.database.run([](Connection& db) {
        const auto category = insertRow(
            db, CategoriesCompanion().set<&CategoryRow::name>(LText::single(QStringLiteral("en"), QStringLiteral("Food"))));
        return insertRow(db, ItemsCompanion()
                                 .set<&MenuItem::categoryId>(category)
                                 .set<&MenuItem::name>(LText::single(QStringLiteral("en"), QStringLiteral("Soup")))
                                 .set<&MenuItem::price>(700));
    });
    return test::runTask(std::move(adding));
}

// The caller picks the id, so a test can look the order up by it; left alone, it is one portion
// without a note.
inline Order placeOrder(HostCore& core, std::int64_t table, std::int64_t dish, const char* id, std::int64_t qty = 1,
                         QString note = {})
{
    OrderRequest request{.id = QString::fromUtf8(id), .lines = {{.itemId = dish, .qty = qty}}, .note = std::move(note)};
    return test::runTask(core.floor.submitOrder(table, request, {.source = OrderSource::staff}));
}

} // namespace ostrel
