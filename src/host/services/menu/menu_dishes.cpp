// MenuService: saving and deleting dishes.
#include "host/services/menu/menu_service.h"

#include "core/models/stock_rule.h"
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

// Stores dishes with their links to modifier groups, and deletes dishes. A save fetches a sort for
// a new dish, then checks the role and runs storeDish in one transaction. storeDish merges the
// editor's values with the row as it is now and hands back the id and the old price. Only then is
// the menu version raised and the log entry written, with that old price telling a change from an
// addition.
constexpr int kMonday = 1;
constexpr int kSunday = 7;

// The weekdays 1 to 7 among `days`, each once, in order.
std::vector<int> storedWeekdays(const std::vector<int>& days)
{
    // The set both sorts and drops repeats: {7, 0, 3, 3} becomes {3, 7}.
    std::set<int> kept;
    for (const int day : days) {
        if (day >= kMonday && day <= kSunday)
            kept.insert(day);
    }
    return {kept.begin(), kept.end()};
}

} // namespace

// Id 0 inserts; any other id must still have a row. An empty outer `stockWhenOpened` means the
// opening count is not known, an empty inner one that the dish had no count then. It reads before
// it writes, so call it inside a transaction.
StoredDish storeDish(Connection& db, const MenuItem& dish,
                     const std::optional<std::optional<std::int64_t>>& stockWhenOpened, std::int64_t nextSort)
{
    StoredDish stored{.id = dish.id};
    std::optional<MenuItem> current;
    if (dish.id != 0) {
        current = rowWithId<MenuItem>(db, dish.id);
        if (!current)
            throw RefusedAction(MenuService::kDishMissing);
        stored.oldPrice = current->price;
    }
    // Orders may have taken portions while the editor was open; an untouched count keeps them.
    const bool stockLeftAlone = current && stockWhenOpened && *stockWhenOpened == dish.stock;
    MenuItem written = dish;
    // Opened at 10 with 7 stored by now: an editor still sending 10 keeps the 7, one sending 20
    // writes 20.
    written.stock = stockLeftAlone ? current->stock : dish.stock;
    // A count changed with the mark left as stored follows the stock rule, as orders do: a dish
    // that had run out is back once restocked.
    const bool markLeftAlone = current && current->stock && written.stock && dish.soldOut == current->soldOut;
    // The stock rule needs a count both before and after. Otherwise the editor's mark stands,
    // except that a count below 1 forces sold out: count 0 with the mark off is stored as sold
    // out.
    written.soldOut = markLeftAlone ? soldOutAtCount(*current->stock, current->soldOut, *written.stock)
                                    : dish.soldOut || (written.stock && *written.stock < 1);
    written.spiceLevel = std::clamp<std::int64_t>(dish.spiceLevel, 0, MenuService::kMaxSpiceLevel);
    written.availableDays = storedWeekdays(dish.availableDays);
    // Takes effect only on insert; the update below drops the sort again.
    written.sort = nextSort;
    // The id is the key and a stored dish's place is the reorder's.
    ItemsCompanion values(std::move(written));
    // Without an id the insert yields a new one, which the links below need.
    values.setAbsent<&MenuItem::id>();
    if (current) {
        updateRows(db, values.setAbsent<&MenuItem::sort>(), "id = ?", {dish.id});
    } else {
        stored.id = insertRow(db, values);
    }
    // The links are replaced as a whole, so groups removed in the editor disappear. List position
    // becomes the sort: groups {4, 2} store 4 with sort 0 and 2 with sort 1.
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
    // Stays 0 for an existing dish, whose update never writes it.
    std::int64_t nextSort = 0;
    if (item.id == 0) {
        auto sorting = m_db.nextSort(tableOf<MenuItem>(), "sort");
        nextSort = co_await sorting;
    }
    // `item` is copied into the job, not moved, because the log entry below still reads its name
    // and price.
    auto job = m_db.transaction([item, stockWhenOpened = options.stockWhenOpened, nextSort, actor](Connection& db) {
        requireMenuRole(db, actor);
        return storeDish(db, item, stockWhenOpened, nextSort);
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
        // The old price exists only for a dish that was already stored; an unchanged price adds
        // nothing to the entry.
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
    auto changing = changeNamed<MenuItem>(id, kDishMissing, QStringLiteral("item_deleted"), {staffId},
                                          [id](Connection& db) { deleteRows<MenuItem>(db, "id = ?", {id}); });
    co_await changing;
}

} // namespace ostrel
