// MenuService: construction, categories and their order.
#include "host/services/menu/menu_service.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/tables/menu_tables.h"
#include "host/services/menu/menu_rows.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/services/staff/staff_access.h"

namespace ostrel {
namespace {

// Writes categories and the order of categories and dishes. Saves and reorders check the actor's
// role first in the same transaction as the rows they write, so a refused actor changes nothing.
// The menu version is raised only after that transaction has been awaited, and a save's log entry
// follows. Deleting a category and marking it sold out pass their row change to changeNamed as a
// function.
bool holdsDishes(Connection& db, std::int64_t categoryId)
{
    bool found = false;
    db.query("SELECT 1 FROM items WHERE category_id = ? LIMIT 1", {categoryId}, [&](const ResultRow&) { found = true; });
    return found;
}

// The k-th id gets sort k; ids of no row change nothing.
template <typename Row>
void writeOrder(Connection& db, const std::vector<std::int64_t>& ids)
{
    // Ids {7, 3, 9} get sorts 0, 1 and 2. An id listed twice ends with its later position, an
    // unknown id still uses up a number, and rows not listed keep the sort they had.
    db.transaction([&] {
        std::int64_t sort = 0;
        for (const std::int64_t id : ids) {
            const SqlArgs args{id};
            updateRows(db, Companion<Row>().template set<&Row::sort>(sort++), "id = ?", args);
        }
    });
}

} // namespace

// The host passes without a role check. Anyone else needs at least `actor.least`, which also picks
// the refusal text. It takes the caller's connection so that the check belongs to the transaction
// that writes.
void requireMenuRole(Connection& db, const MenuActor& actor)
{
    if (actor.host)
        return;
    requireRole(db, actor.staffId, actor.least,
                actor.least == StaffRole::waiter ? MenuService::kTodayNeedsStaff : MenuService::kMenuNeedsManager);
}

// Sets neither id nor sort: an update built from this keeps the category's place, and an insert
// has to add the sort itself.
CategoriesCompanion categoryValues(const LText& name, const CategorySave& options)
{
    return CategoriesCompanion()
        .set<&CategoryRow::name>(name)
        .set<&CategoryRow::visible>(options.visible)
        .set<&CategoryRow::availableFrom>(options.availableFrom)
        .set<&CategoryRow::availableTo>(options.availableTo)
        .set<&CategoryRow::availableDays>(
            std::vector<std::int64_t>(options.availableDays.begin(), options.availableDays.end()));
}

MenuService::MenuService(AppDatabase& db, SettingsService& settings, FloorPlanService& floorPlan, ActivityLog& activity,
                         PromotionService& promotions, Clock clock)
    : m_db(db),
      m_settings(settings),
      m_floorPlan(floorPlan),
      m_activity(activity),
      m_promotions(promotions),
      m_clock(std::move(clock))
{
}

// The log holds plain text, so the name is resolved in the restaurant's default language, read at
// the time of logging. The parameters are taken by value because they must outlive the
// suspensions.
QCoro::Task<> MenuService::logNamed(QString action, LText name, std::optional<std::int64_t> staffId)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings restaurant = co_await reading;
    auto logging = m_activity.staff(action, {.by = staffId, .details = name.of(restaurant.defaultLanguage)});
    co_await logging;
}

// For use once the rows are stored. The version goes first, so a failure there also leaves out the
// log entry.
QCoro::Task<> MenuService::bumpAndLog(bool bump, bool log, QString action, LText name,
                                      std::optional<std::int64_t> staffId)
{
    if (bump) {
        auto bumping = m_settings.bumpMenuVersion();
        co_await bumping;
    }
    if (log) {
        auto logging = logNamed(action, name, staffId);
        co_await logging;
    }
}

QCoro::Task<std::int64_t> MenuService::saveCategory(LText name, CategorySave options,
                                                    std::optional<std::int64_t> staffId)
{
    auto saving = saveCategoryAs(name, options, {staffId});
    co_return co_await saving;
}

// An id in the options means update, no id means insert; either way the category's id is returned.
QCoro::Task<std::int64_t> MenuService::saveCategoryAs(LText name, CategorySave options, MenuActor actor)
{
    auto values = categoryValues(name, options);
    std::int64_t id = 0;
    if (options.id) {
        auto job = m_db.transaction([values, id = *options.id, actor](Connection& db) {
            requireMenuRole(db, actor);
            // No updated row means the category is gone, so the save is refused instead of
            // inserting it anew.
            if (updateRows(db, values, "id = ?", {id}) == 0)
                throw RefusedAction(kCategoryMissing);
        });
        co_await job;
        id = *options.id;
    } else {
        auto sorting = m_db.nextSort(CategoryRow::table(), "sort");
        values.set<&CategoryRow::sort>(co_await sorting);
        auto job = m_db.transaction([values, actor](Connection& db) {
            requireMenuRole(db, actor);
            return insertRow(db, values);
        });
        id = co_await job;
    }
    // `id` is filled on both paths by now, so only `options.id` still tells a change from an
    // addition.
    auto finishing = bumpAndLog(options.bump, options.log,
                                QString::fromLatin1(options.id ? "category_changed" : "category_added"), name, actor.staffId);
    co_await finishing;
    co_return id;
}

QCoro::Task<> MenuService::deleteCategory(std::int64_t id, std::optional<std::int64_t> staffId)
{
    auto changing = changeNamed<CategoryRow>(id, kCategoryMissing, QStringLiteral("category_deleted"), {staffId},
                                             [id](Connection& db) {
        // Checked in the same step as the delete, so a category that still holds dishes is refused
        // before its row is touched.
        if (holdsDishes(db, id))
            throw RefusedAction(kCategoryNotEmpty);
        deleteRows<CategoryRow>(db, "id = ?", {id});
    });
    co_await changing;
}

// A refusal leaves through the awaited job, before the version is raised.
QCoro::Task<> MenuService::reorderCategories(std::vector<std::int64_t> ids, std::optional<std::int64_t> staffId)
{
    auto job = m_db.transaction([ids, actor = MenuActor{staffId}](Connection& db) {
        requireMenuRole(db, actor);
        writeOrder<CategoryRow>(db, ids);
    });
    co_await job;
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
}

// Numbers run through the given list whatever category each dish is in: {12, 5} stores 0 for dish
// 12 and 1 for dish 5.
QCoro::Task<> MenuService::reorderItems(std::vector<std::int64_t> ids, std::optional<std::int64_t> staffId)
{
    auto job = m_db.transaction([ids, actor = MenuActor{staffId}](Connection& db) {
        requireMenuRole(db, actor);
        writeOrder<MenuItem>(db, ids);
    });
    co_await job;
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
}

// Marks every dish of the category; the least role passed here is waiter.
QCoro::Task<> MenuService::setCategorySoldOut(std::int64_t id, bool soldOut, std::optional<std::int64_t> staffId)
{
    auto changing = changeNamed<CategoryRow>(
        id, kCategoryMissing, QString::fromLatin1(soldOut ? "category_sold_out" : "category_in_stock"),
        {staffId, StaffRole::waiter}, [id, soldOut](Connection& db) {
            updateRows(db, ItemsCompanion().set<&MenuItem::soldOut>(soldOut), "category_id = ?", {id});
            // Back in stock, a dish with count 0 loses its count, while a count of 5 stays. Dishes
            // without a count don't match, since NULL < 1 is not true in SQL.
            if (!soldOut)
                updateRows(db, ItemsCompanion().set<&MenuItem::stock>(std::nullopt), "category_id = ? AND stock < 1", {id});
        });
    co_await changing;
}

} // namespace ostrel
