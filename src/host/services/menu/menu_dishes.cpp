// MenuService: saving and deleting dishes.
#include "host/services/menu/menu_service.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/option_tables.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <algorithm>
#include <set>

namespace ostrel {
namespace {

constexpr int kMonday = 1;
constexpr int kSunday = 7;

std::vector<std::int64_t> weekdays(const std::vector<int>& days)
{
    std::set<std::int64_t> kept;
    for (const int day : days) {
        if (day >= kMonday && day <= kSunday)
            kept.insert(day);
    }
    return {kept.begin(), kept.end()};
}

} // namespace

ItemsCompanion dishValues(const MenuItem& dish)
{
    return ItemsCompanion()
        .set<&ItemRow::categoryId>(dish.categoryId)
        .set<&ItemRow::name>(dish.name)
        .set<&ItemRow::description>(dish.description)
        .set<&ItemRow::price>(dish.price)
        .set<&ItemRow::imageId>(dish.imageId)
        .set<&ItemRow::tags>(dish.tags)
        .set<&ItemRow::visible>(dish.visible)
        .set<&ItemRow::allergens>(dish.allergens)
        .set<&ItemRow::allergensChecked>(dish.allergensChecked)
        .set<&ItemRow::spiceLevel>(std::clamp<std::int64_t>(dish.spiceLevel, 0, MenuService::kMaxSpiceLevel))
        .set<&ItemRow::calories>(dish.calories)
        .set<&ItemRow::prepMinutes>(dish.prepMinutes)
        .set<&ItemRow::pairsWith>(dish.pairsWith)
        .set<&ItemRow::availableDays>(weekdays(dish.availableDays))
        .set<&ItemRow::specialDate>(dish.specialDate)
        .set<&ItemRow::offDate>(dish.offDate);
}

StoredDish storeDish(Connection& db, const MenuItem& dish, ItemsCompanion values,
                     const std::optional<std::optional<std::int64_t>>& stockWhenOpened, std::int64_t nextSort)
{
    StoredDish stored{.id = dish.id};
    std::optional<ItemRow> current;
    if (dish.id != 0) {
        current = rowWithId<ItemRow>(db, dish.id);
        if (!current)
            throw RefusedAction(MenuService::kDishMissing);
        stored.oldPrice = current->price;
    }
    // Orders may have taken portions while the editor was open; an untouched count keeps them.
    const bool stockLeftAlone = current && stockWhenOpened && *stockWhenOpened == dish.stock;
    const std::optional<std::int64_t> stock = stockLeftAlone ? current->stock : dish.stock;
    values.set<&ItemRow::soldOut>(dish.soldOut || (stock && *stock < 1));
    if (!stockLeftAlone)
        values.set<&ItemRow::stock>(dish.stock);

    if (current) {
        updateRows(db, values, "id = ?", {dish.id});
    } else {
        values.set<&ItemRow::sort>(nextSort);
        stored.id = insertRow(db, values);
    }
    deleteRows<ItemModifierGroupRow>(db, "item_id = ?", {stored.id});
    for (std::size_t k = 0; k < dish.modifierGroupIds.size(); ++k) {
        insertRow(db, ItemModifierGroupsCompanion()
                          .set<&ItemModifierGroupRow::itemId>(stored.id)
                          .set<&ItemModifierGroupRow::groupId>(dish.modifierGroupIds[k])
                          .set<&ItemModifierGroupRow::sort>(static_cast<std::int64_t>(k)));
    }
    return stored;
}

QCoro::Task<std::int64_t> MenuService::saveItem(MenuItem item, ItemSave options, std::optional<std::int64_t> staffId)
{
    auto saving = saveItemAs(std::move(item), options, {staffId});
    co_return co_await saving;
}

QCoro::Task<std::int64_t> MenuService::saveItemAs(MenuItem item, ItemSave options, MenuActor actor)
{
    std::int64_t nextSort = 0;
    if (item.id == 0) {
        auto sorting = m_db.nextSort(ItemRow::table(), "sort");
        nextSort = co_await sorting;
    }
    auto job = m_db.transaction([item, values = dishValues(item), stockWhenOpened = options.stockWhenOpened, nextSort,
                                 actor](Connection& db) {
        requireMenuRole(db, actor);
        return storeDish(db, item, values, stockWhenOpened, nextSort);
    });
    const StoredDish stored = co_await job;

    if (options.bump) {
        auto bumping = m_settings.bumpMenuVersion();
        co_await bumping;
    }
    if (options.log) {
        auto reading = m_settings.restaurant();
        const RestaurantSettings restaurant = co_await reading;
        QString details = item.name.of(restaurant.defaultLanguage);
        if (stored.oldPrice && *stored.oldPrice != item.price) {
            const MoneyFormat money = restaurant.money();
            details += QStringLiteral(" · ") + money(*stored.oldPrice) + QStringLiteral(" → ") + money(item.price);
        }
        auto logging = m_activity.staff(QString::fromLatin1(stored.oldPrice ? "item_changed" : "item_added"),
                                        {.by = actor.staffId, .details = details});
        co_await logging;
    }
    co_return stored.id;
}

QCoro::Task<> MenuService::deleteItem(std::int64_t id, std::optional<std::int64_t> staffId)
{
    auto changing = changeNamed<ItemRow>(id, kDishMissing, QStringLiteral("item_deleted"), {staffId},
                                         [id](Connection& db) { deleteRows<ItemRow>(db, "id = ?", {id}); });
    co_await changing;
}

} // namespace ostrel
