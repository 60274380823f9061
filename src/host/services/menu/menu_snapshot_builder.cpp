// MenuService: the menu snapshot per floor and the kept JSON for phones.
#include "host/services/menu/menu_service.h"

#include "core/json.h"
#include "core/schedule.h"
#include "host/db/database.h"
#include "host/db/sql/column_type.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/option_tables.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/watch.h"
#include "host/services/menu/floor_plan_service.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/menu/promotion_service.h"
#include "host/services/staff/settings_service.h"

#include <array>
#include <span>
#include <unordered_map>

namespace ostrel {
namespace {

struct MenuRecords {
    std::vector<MenuCategory> categories;
    std::vector<MenuItem> items;
    std::vector<ModifierGroup> groups;
};

std::optional<int> minute(const std::optional<std::int64_t>& stored)
{
    return stored ? std::optional(storedInt(*stored)) : std::nullopt;
}

std::vector<int> days(const std::vector<std::int64_t>& stored)
{
    std::vector<int> out;
    out.reserve(stored.size());
    for (const std::int64_t day : stored)
        out.push_back(storedInt(day));
    return out;
}

// On the worker: every category, dish and option group, each list in menu order.
MenuRecords readMenu(Connection& db)
{
    MenuRecords out;
    for (CategoryRow& row : selectRows<CategoryRow>(db, "ORDER BY sort, id")) {
        // A stored minute or weekday beyond an int leaves the category out, as a row that does not read.
        try {
            out.categories.push_back({.id = row.id,
                                      .name = std::move(row.name),
                                      .sort = row.sort,
                                      .visible = row.visible,
                                      .availableFrom = minute(row.availableFrom),
                                      .availableTo = minute(row.availableTo),
                                      .availableDays = days(row.availableDays)});
        } catch (const RowReadError& e) {
            db.leaveOut(CategoryRow::table().name(), "id " + std::to_string(row.id), e.what());
        }
    }

    std::unordered_map<std::int64_t, std::vector<ModifierOption>> options;
    for (ModifierOptionRow& row : selectRows<ModifierOptionRow>(db, "ORDER BY sort, id"))
        options[row.groupId].push_back({row.id, std::move(row.name), row.priceDelta, row.sort});
    for (ModifierGroupRow& row : selectRows<ModifierGroupRow>(db, "ORDER BY sort, id")) {
        out.groups.push_back({.id = row.id,
                              .name = std::move(row.name),
                              .minSelect = row.minSelect,
                              .maxSelect = row.maxSelect,
                              .sort = row.sort,
                              .options = std::move(options[row.id])});
    }

    std::unordered_map<std::int64_t, std::vector<std::int64_t>> links;
    for (const ItemModifierGroupRow& row : selectRows<ItemModifierGroupRow>(db, "ORDER BY sort"))
        links[row.itemId].push_back(row.groupId);
    out.items = selectRows<MenuItem>(db, "ORDER BY sort, id");
    for (MenuItem& item : out.items)
        item.modifierGroupIds = std::move(links[item.id]);
    return out;
}

// What a snapshot reads from the database; the floors decide which one is the first.
std::span<const TableInfo* const> snapshotSources()
{
    static const std::array<const TableInfo*, 9> tables{
        &CategoryRow::table(), &tableOf<MenuItem>(), &ModifierGroupRow::table(), &ModifierOptionRow::table(),
        &ItemModifierGroupRow::table(), &SettingRow::table(), &DiningTableRow::table(), &FloorZoneRow::table(),
        &FloorRow::table()};
    return tables;
}

// When the day or a promotion's running state may next change after the moment: at the next
// whole minute (both follow the local minute of day), or at a promotion's start or end before it.
qint64 steadyUntil(const QDateTime& moment, const std::vector<Promotion>& promotions)
{
    const QTime local = moment.toLocalTime().time();
    QDateTime until = moment.addMSecs(60'000 - local.second() * 1000 - local.msec());
    for (const Promotion& promotion : promotions)
        for (const std::optional<QDateTime>& edge : {promotion.startsAt, promotion.endsAt})
            if (edge && *edge > moment && *edge < until)
                until = *edge;
    return until.toMSecsSinceEpoch();
}

} // namespace

QCoro::Task<std::shared_ptr<MenuService::KeptMenu>> MenuService::keptMenu(std::optional<std::int64_t> floorId)
{
    if (auto kept = currentKept(floorId))
        co_return kept;
    // One build at a time: callers that find the menu stale meanwhile take its result.
    auto building = m_building.locked([this, floorId]() -> QCoro::Task<std::shared_ptr<KeptMenu>> {
        if (auto kept = currentKept(floorId))
            co_return kept;
        auto reading = buildMenu(floorId);
        co_return co_await reading;
    });
    co_return co_await building;
}

std::shared_ptr<MenuService::KeptMenu> MenuService::currentKept(std::optional<std::int64_t> floorId)
{
    const auto found = m_kept.find(floorId);
    return found != m_kept.end() && isCurrent(*found->second) ? found->second : nullptr;
}

QCoro::Task<std::shared_ptr<MenuService::KeptMenu>> MenuService::buildMenu(std::optional<std::int64_t> floorId)
{
    auto kept = std::make_shared<KeptMenu>();
    // Taken first: a write landing during the reads makes the next call build again.
    kept->changeCount = m_db.changeCount(snapshotSources());
    // Every read is issued before the first await, so they queue on the worker back to back.
    auto versioning = m_settings.menuVersion();
    auto reading = m_settings.restaurant();
    auto loading = m_db.run([](Connection& db) { return readMenu(db); });
    auto laying = m_floorPlan.layout(floorId);
    auto promoting = m_promotions.all();

    MenuSnapshot& menu = kept->menu;
    menu.version = co_await versioning;
    menu.settings = co_await reading;
    MenuRecords records = co_await loading;
    menu.categories = std::move(records.categories);
    menu.items = std::move(records.items);
    menu.modifierGroups = std::move(records.groups);
    menu.floor = co_await laying;
    kept->promotions = co_await promoting;
    const QDateTime now = m_clock();
    menu.promotions = PromotionService::runningOf(kept->promotions, now);
    menu.today = dateKey(now);
    menu.ratings = true;
    kept->steadyFrom = now.toMSecsSinceEpoch();
    kept->steadyUntil = steadyUntil(now, kept->promotions);

    std::erase_if(m_kept, [this](const auto& entry) { return !isCurrent(*entry.second); });
    m_kept[floorId] = kept;
    co_return kept;
}

bool MenuService::isCurrent(KeptMenu& kept)
{
    if (kept.changeCount != m_db.changeCount(snapshotSources()))
        return false;
    const QDateTime now = m_clock();
    const qint64 at = now.toMSecsSinceEpoch();
    if (at >= kept.steadyFrom && at < kept.steadyUntil)
        return true;
    if (kept.menu.today != dateKey(now) || PromotionService::runningOf(kept.promotions, now) != kept.menu.promotions)
        return false;
    kept.steadyFrom = at;
    kept.steadyUntil = steadyUntil(now, kept.promotions);
    return true;
}

QCoro::Task<std::shared_ptr<const MenuSnapshot>> MenuService::currentMenu(std::optional<std::int64_t> floorId)
{
    auto keeping = keptMenu(floorId);
    const std::shared_ptr<KeptMenu> kept = co_await keeping;
    co_return std::shared_ptr<const MenuSnapshot>(kept, &kept->menu);
}

QCoro::Task<MenuSnapshot> MenuService::snapshot(std::optional<std::int64_t> floorId)
{
    auto keeping = keptMenu(floorId);
    const std::shared_ptr<KeptMenu> kept = co_await keeping;
    // A copy: QCoro's co_return moves from a non-const lvalue, which would empty the kept menu.
    co_return MenuSnapshot(kept->menu);
}

QCoro::Task<std::shared_ptr<const std::string>> MenuService::menuJson(std::optional<std::int64_t> floorId)
{
    // While an import runs, a phone gets the menu as it was rather than wait for the import's end
    // and a build of the whole new menu.
    const auto last = m_kept.find(floorId);
    std::shared_ptr<KeptMenu> kept = m_importing > 0 && last != m_kept.end() ? last->second : nullptr;
    if (!kept) {
        auto keeping = keptMenu(floorId);
        kept = co_await keeping;
    }
    if (kept->json.empty())
        kept->json = dumpJson(kept->menu.toJson());
    co_return std::shared_ptr<const std::string>(kept, &kept->json);
}

Stream<MenuSnapshot> MenuService::watchMenu()
{
    return watchTables<MenuSnapshot>(m_db,
                                     {&CategoryRow::table(), &tableOf<MenuItem>(), &ModifierGroupRow::table(),
                                      &ModifierOptionRow::table(), &ItemModifierGroupRow::table(), &SettingRow::table(),
                                      &DiningTableRow::table(), &FloorZoneRow::table()},
                                     [this] { return snapshot(); });
}

} // namespace ostrel
