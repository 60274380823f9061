// Adding the sample menu to a restaurant's menu by name.
#include "host/services/menu/menu_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace ostrel {
namespace {

// Completes a menu with the built-in sample dishes, matching categories, option groups and dishes
// by English name. One snapshot taken at the start supplies the name indexes, and the ids of
// categories and groups added on the way go into them, so later samples reuse those rows. Each
// save stands alone, so a failure midway keeps what was already added, and another run finds it by
// name. The upgrade counts the matching dishes first and records its version last. All saves act
// as the host, without a staff member.
const MenuActor kHost{.host = true};

// Names are compared by their English text, trimmed and lower-cased.
QString comparedName(const LText& name)
{
    // " Green Salad " and "green salad" compare as equal.
    return name.of(QStringLiteral("en")).trimmed().toLower();
}

// A sample's own English name needs no trimming.
QString sampleName(const LText& name)
{
    return name.of(QStringLiteral("en")).toLower();
}

// A later record of the same name replaces an earlier one.
template <typename Record>
std::unordered_map<QString, std::int64_t> idsByName(const std::vector<Record>& records)
{
    // Serves categories and option groups alike; the record type only needs a name and an id.
    std::unordered_map<QString, std::int64_t> index;
    for (const Record& record : records)
        index.insert_or_assign(comparedName(record.name), record.id);
    return index;
}

const SampleCategory& sampleCategory(const QString& key)
{
    const auto& categories = sampleCategories();
    // The key must be one of the sample categories' keys, since the search result is dereferenced
    // directly.
    return *std::find_if(categories.begin(), categories.end(), [&](const SampleCategory& c) { return c.key == key; });
}

const SampleOptionGroup& sampleGroup(const QString& key)
{
    const auto& groups = sampleOptionGroups();
    // As with categories, the key must exist among the sample groups.
    return *std::find_if(groups.begin(), groups.end(), [&](const SampleOptionGroup& g) { return g.key == key; });
}

ModifierGroup groupToAdd(const SampleOptionGroup& sample, const RestaurantSettings& settings)
{
    // The ids stay unset, so the save adds the group and its options as new rows.
    ModifierGroup group{.name = sample.name, .minSelect = sample.minSelect, .maxSelect = sample.maxSelect};
    for (const SampleOption& option : sample.options)
        group.options.push_back({.name = option.name, .priceDelta = samplePrice(option.price, settings)});
    return group;
}

MenuItem dishToAdd(const SampleDish& sample, std::int64_t categoryId, std::optional<QString> photo,
                   std::vector<std::int64_t> groupIds, const RestaurantSettings& settings)
{
    // Takes ids of rows already stored, so the category and groups must be saved before the dish
    // is built.
    return {.categoryId = categoryId,
            .name = sample.name,
            .description = sample.description,
            .price = samplePrice(sample.price, settings),
            .imageId = std::move(photo),
            .tags = sample.tags,
            .modifierGroupIds = std::move(groupIds),
            .allergens = sample.allergens,
            .spiceLevel = sample.spiceLevel,
            .prepMinutes = sample.prepMinutes};
}

QCoro::Task<std::optional<QString>> samplePhoto(SamplePhotoSource photos, std::optional<QString> key)
{
    // A sample without a photo key never reaches the photo source.
    if (!key)
        co_return std::nullopt;
    auto asking = photos(*key);
    co_return co_await asking;
}

} // namespace

QCoro::Task<std::int64_t> MenuService::addSampleDishes(SamplePhotoSource photos)
{
    auto taking = snapshot();
    const MenuSnapshot menu = co_await taking;
    auto categoryIds = idsByName(menu.categories);
    auto groupIds = idsByName(menu.modifierGroups);
    // The pointers lead into `menu`, which lives unchanged in this coroutine until it ends, so
    // they stay valid across the awaits below.
    std::unordered_map<QString, const MenuItem*> dishes;
    for (const MenuItem& dish : menu.items)
        dishes.insert_or_assign(comparedName(dish.name), &dish);

    std::int64_t added = 0;
    for (const SampleDish& sample : sampleDishes()) {
        const auto existing = dishes.find(sampleName(sample.name));
        if (existing != dishes.end()) {
            const MenuItem& dish = *existing->second;
            // A photo the dish already has is never replaced.
            if (dish.imageId)
                continue;
            auto asking = samplePhoto(photos, sample.photoKey);
            const std::optional<QString> photo = co_await asking;
            if (!photo)
                continue;
            // Everything but the photo is kept as the restaurant has it, its own price and
            // description included.
            MenuItem withPhoto = dish;
            withPhoto.imageId = photo;
            // Passing the count from the snapshot lets the save keep portions ordered since it was
            // taken.
            auto saving = saveItemAs(withPhoto, {.log = false, .stockWhenOpened = dish.stock}, kHost);
            co_await saving;
            continue;
        }

        const SampleCategory& sampleCat = sampleCategory(sample.categoryKey);
        const QString categoryName = sampleName(sampleCat.name);
        auto category = categoryIds.find(categoryName);
        if (category == categoryIds.end()) {
            auto adding = saveCategoryAs(sampleCat.name, {.log = false}, kHost);
            const std::int64_t id = co_await adding;
            // The insert can rehash the map and invalidate iterators, so the one it returns is
            // taken. It is read again when the dish is built, and nothing is inserted into this
            // map before then.
            category = categoryIds.insert_or_assign(categoryName, id).first;
        }

        // Unlike a dish already on the menu, a new one is saved even when no photo comes back.
        auto asking = samplePhoto(photos, sample.photoKey);
        std::optional<QString> photo = co_await asking;

        std::vector<std::int64_t> dishGroups;
        for (const QString& key : sample.groupKeys) {
            const SampleOptionGroup& sampleOptions = sampleGroup(key);
            const QString groupName = sampleName(sampleOptions.name);
            auto group = groupIds.find(groupName);
            if (group == groupIds.end()) {
                auto adding = saveModifierGroupAs(groupToAdd(sampleOptions, menu.settings), {.log = false}, kHost);
                const std::int64_t id = co_await adding;
                group = groupIds.insert_or_assign(groupName, id).first;
            }
            // The ids follow the order of the sample's group keys.
            dishGroups.push_back(group->second);
        }

        const MenuItem dish = dishToAdd(sample, category->second, std::move(photo), std::move(dishGroups), menu.settings);
        auto saving = saveItemAs(dish, {.log = false}, kHost);
        co_await saving;
        ++added;
    }

    // The saves above leave out their own entries; this one carries the count. Photos given to
    // existing dishes are not counted, so a run that adds only photos writes none.
    if (added > 0) {
        auto logging = m_activity.staff(QStringLiteral("sample_dishes"), {.details = QString::number(added)});
        co_await logging;
    }
    co_return added;
}

QCoro::Task<> MenuService::upgradeSampleMenu(SamplePhotoSource photos)
{
    auto reading = m_settings.getValue(QString::fromLatin1(kSampleMenuVersionKey));
    const std::optional<QString> stored = co_await reading;
    // Stays false when the value is missing or not a whole number, and the upgrade then runs: "2"
    // returns here, while "1" or "abc" goes on.
    bool whole = false;
    const std::int64_t version = stored ? stored->toLongLong(&whole) : 0;
    if (whole && version >= kSampleMenuVersion)
        co_return;

    auto taking = snapshot();
    const MenuSnapshot menu = co_await taking;
    std::unordered_set<QString> names;
    for (const MenuItem& dish : menu.items)
        names.insert(comparedName(dish.name));
    // Counts samples, not menu rows, so two dishes of the same name on the menu count once.
    const auto inUse = std::count_if(sampleDishes().begin(), sampleDishes().end(),
                                     [&](const SampleDish& sample) { return names.contains(sampleName(sample.name)); });
    if (inUse >= kSampleDishesInUse) {
        auto adding = addSampleDishes(photos);
        co_await adding;
    }
    // Stored even when too few samples matched, so a later call returns early and does not bring
    // back dishes deleted since. If adding fails, this is not reached and the next call tries
    // again.
    auto storing = m_settings.setValue(QString::fromLatin1(kSampleMenuVersionKey), QString::number(kSampleMenuVersion));
    co_await storing;
}

} // namespace ostrel
