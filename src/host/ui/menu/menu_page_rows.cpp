// The Menu page's rows from one menu.
#include "host/ui/menu/menu_page_rows.h"

#include "host/services/backup/image_store.h"
#include "host/texts/host_texts.h"
#include "host/ui/menu/group_rules.h"
#include "host/ui/menu/menu_rules.h"

#include <QHash>

namespace ostrel {

namespace {

// Each category's dishes in menu order, in one pass over the dishes.
QHash<std::int64_t, std::vector<const MenuItem*>> dishesByCategory(const MenuSnapshot& menu)
{
    // The pointers lead into menu.items and hold only while that menu lives unchanged. A category
    // without dishes gets no entry, which todayRows relies on.
    QHash<std::int64_t, std::vector<const MenuItem*>> found;
    for (const MenuItem& dish : menu.items)
        found[dish.categoryId].push_back(&dish);
    return found;
}

// A row's line starts with the price, then "hidden" for a dish guests do not see.
QStringList priceAndHidden(const MenuItem& dish, const QString& price)
{
    QStringList parts{price};
    if (!dish.visible)
        parts << hs(QStringLiteral("hidden"));
    return parts;
}

} // namespace

// Dishes are counted in one pass, hidden ones included, instead of once per category. The values
// in a row have no names, so their order must agree with kCategoryRoles.
std::vector<KeyedRow> categoryRows(const MenuSnapshot& menu)
{
    const QString& language = menu.settings.defaultLanguage;
    QHash<std::int64_t, int> counts;
    for (const MenuItem& dish : menu.items)
        ++counts[dish.categoryId];
    std::vector<KeyedRow> rows;
    rows.reserve(menu.categories.size());
    // A category without dishes has no entry in counts, and value() gives 0 for it without adding
    // one.
    for (const MenuCategory& category : menu.categories)
        rows.push_back({qint64(category.id), {category.name.of(language), categorySubtitle(category, counts.value(category.id))}});
    return rows;
}

// Gives one category's dishes in menu order. Photos may be null, and the rows then carry an empty
// URL in place of a picture.
std::vector<KeyedRow> dishRows(const MenuSnapshot& menu, std::int64_t categoryId, const ImageStore* photos)
{
    const MoneyFormat money = menu.settings.money();
    std::vector<KeyedRow> rows;
    for (const MenuItem& dish : menu.items) {
        if (dish.categoryId != categoryId)
            continue;
        QStringList parts = priceAndHidden(dish, priceText(money, dish.price, menu.priceOf(dish)));
        // The test is whether a stock is set, not whether it is above zero: a stock of 0 still
        // reads "0 left", and a dish without one says nothing.
        if (dish.stock)
            parts << hs(QStringLiteral("{n} left"), {{"n", *dish.stock}});
        if (const QString days = itemDaysText(dish.availableDays); !days.isEmpty())
            parts << days;
        for (const QString& tag : dish.tags)
            parts << tagLabel(tag);
        // The parts join in the order they were added, so a hidden dish with a stock of 3 reads as
        // price, "hidden", "3 left", then days and tags. The other values are positional and must
        // keep the order of kDishRoles.
        rows.push_back({qint64(dish.id),
                        {dish.name.of(menu.settings.defaultLanguage),
                         dish.imageId && photos ? photos->image(*dish.imageId) : QUrl(), dish.specialDate == menu.today,
                         !dish.allergensChecked, menu.isOnToday(dish), parts.join(QStringLiteral(" · ")),
                         int(menu.todayOf(dish))}});
    }
    return rows;
}

// Flattens the menu into one list: a heading for each category that has dishes, followed by those
// dishes. A dish whose category is not on the menu gets no row.
std::vector<KeyedRow> todayRows(const MenuSnapshot& menu)
{
    const QString& language = menu.settings.defaultLanguage;
    const MoneyFormat money = menu.settings.money();
    // Grouping once spares a scan of all dishes for each category.
    const auto byCategory = dishesByCategory(menu);
    std::vector<KeyedRow> rows;
    // One heading per category and one row per dish is the most there can be; skipped categories
    // leave some of it unused.
    rows.reserve(menu.categories.size() + menu.items.size());
    for (const MenuCategory& category : menu.categories) {
        const auto dishes = byCategory.find(category.id);
        if (dishes == byCategory.end())
            continue;
        // Headings and dishes share one key space, so a heading takes the negated category id:
        // category 4 gets -4 and cannot clash with dish 4. This holds as long as ids are positive.
        // The heading fills the dish-only places with neutral values to keep both kinds of row the
        // same shape.
        rows.push_back({qint64(-category.id), {true, category.name.of(language), true, QString(), 0, false}});
        for (const MenuItem* dish : *dishes) {
            const bool onToday = menu.isOnToday(*dish);
            // Only the price in force is shown here, while dishRows passes both it and the dish's
            // own price to priceText.
            QStringList parts = priceAndHidden(*dish, money(menu.priceOf(*dish)));
            if (!onToday)
                parts << hs(QStringLiteral("Not today"));
            if (const QString days = itemDaysText(dish->availableDays); !days.isEmpty())
                parts << days;
            // The last value marks the end of a category's block. Comparing pointers is enough,
            // since both come from the same list.
            rows.push_back({qint64(dish->id),
                            {false, dish->name.of(language), onToday, parts.join(QStringLiteral(" · ")),
                             int(menu.todayOf(*dish)), dish == dishes->back()}});
        }
    }
    return rows;
}

// Gives one row per option group in menu order, whether or not a dish uses it. The money format
// and language are taken once and shared by all rows.
std::vector<KeyedRow> groupRows(const MenuSnapshot& menu)
{
    const QString& language = menu.settings.defaultLanguage;
    const MoneyFormat money = menu.settings.money();
    std::vector<KeyedRow> rows;
    rows.reserve(menu.modifierGroups.size());
    for (const ModifierGroup& group : menu.modifierGroups)
        rows.push_back({qint64(group.id), {group.name.of(language), groupLine(group, money, language)}});
    return rows;
}

} // namespace ostrel
