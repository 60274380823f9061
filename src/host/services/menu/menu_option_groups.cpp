// MenuService: saving and deleting option groups.
#include "host/services/menu/menu_service.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/tables/option_tables.h"
#include "host/services/menu/menu_rows.h"

#include <set>
#include <stdexcept>

namespace ostrel {

// Checks, stores and deletes option groups together with their options. A save passes
// hasValidLimits first, and a new group gets its sort value next. storeGroup then writes the group
// and its options inside one transaction, so a refusal there leaves the stored rows as they were.
// The version bump and the activity entry come after that transaction, as the save's options ask.
// A maximum of 0 sets no upper bound: a minimum of 2 with a maximum of 0 passes, 3 with 2 does
// not.
bool hasValidLimits(const ModifierGroup& group)
{
    return group.minSelect >= 0 && group.maxSelect >= 0 && (group.maxSelect == 0 || group.minSelect <= group.maxSelect);
}

std::int64_t storeGroup(Connection& db, const ModifierGroup& group, std::int64_t nextSort)
{
    // The sort is left out here, so an update keeps the group's place; only the insert adds it.
    const auto values = ModifierGroupsCompanion()
                            .set<&ModifierGroupRow::name>(group.name)
                            .set<&ModifierGroupRow::minSelect>(group.minSelect)
                            .set<&ModifierGroupRow::maxSelect>(group.maxSelect);
    std::int64_t id = group.id;
    if (id == 0) {
        id = insertRow(db, ModifierGroupsCompanion(values).set<&ModifierGroupRow::sort>(nextSort));
    } else if (updateRows(db, values, "id = ?", {id}) == 0) {
        // No row was updated, so the group is gone; this is thrown before any option is touched.
        throw RefusedAction(MenuService::kGroupMissing);
    }

    // With options 4 and 5 stored and 5, 0 and 9 coming in, 4 is deleted, 5 is updated with sort
    // 0, and the other two are inserted with sorts 1 and 2.
    std::set<std::int64_t> owned;
    for (const auto& option : selectRows<ModifierOptionRow>(db, "WHERE group_id = ?", {id}))
        owned.insert(option.id);
    std::set<std::int64_t> kept;
    for (const auto& option : group.options) {
        if (owned.contains(option.id))
            kept.insert(option.id);
    }
    for (const std::int64_t gone : owned) {
        if (!kept.contains(gone))
            deleteRows<ModifierOptionRow>(db, "id = ?", {gone});
    }

    // An id of another group's option is taken as a new option, so saving this group never
    // takes an option away from a group that still shows it.
    for (std::size_t i = 0; i < group.options.size(); ++i) {
        const ModifierOption& option = group.options[i];
        const auto optionValues = ModifierOptionsCompanion()
                                      .set<&ModifierOptionRow::groupId>(id)
                                      .set<&ModifierOptionRow::name>(option.name)
                                      .set<&ModifierOptionRow::priceDelta>(option.priceDelta)
                                      .set<&ModifierOptionRow::sort>(static_cast<std::int64_t>(i));
        if (kept.contains(option.id))
            updateRows(db, optionValues, "id = ?", {option.id});
        else
            insertRow(db, optionValues);
    }
    return id;
}

QCoro::Task<std::int64_t> MenuService::saveModifierGroup(ModifierGroup group, MenuSave options,
                                                         std::optional<std::int64_t> staffId)
{
    auto saving = saveModifierGroupAs(std::move(group), options, {staffId});
    co_return co_await saving;
}

QCoro::Task<std::int64_t> MenuService::saveModifierGroupAs(ModifierGroup group, MenuSave options, MenuActor actor)
{
    if (!hasValidLimits(group))
        throw std::invalid_argument(kBadGroupLimits);
    // Stays 0 for a stored group, whose update does not use it.
    std::int64_t nextSort = 0;
    if (group.id == 0) {
        auto sorting = m_db.nextSort(ModifierGroupRow::table(), "sort");
        nextSort = co_await sorting;
    }
    auto job = m_db.transaction([group, nextSort, actor](Connection& db) {
        requireMenuRole(db, actor);
        return storeGroup(db, group, nextSort);
    });
    const std::int64_t id = co_await job;
    // The job captured a copy of the group, so its name is still at hand here.
    auto finishing = bumpAndLog(options.bump, options.log, QStringLiteral("options_saved"), group.name, actor.staffId);
    co_await finishing;
    co_return id;
}

QCoro::Task<> MenuService::deleteModifierGroup(std::int64_t id, std::optional<std::int64_t> staffId)
{
    // changeNamed reads the row before the change runs, so the entry can still name the deleted
    // group.
    auto changing = changeNamed<ModifierGroupRow>(id, kGroupMissing, QStringLiteral("options_deleted"), {staffId},
                                                  [id](Connection& db) { deleteRows<ModifierGroupRow>(db, "id = ?", {id}); });
    co_await changing;
}

} // namespace ostrel
