// The Menu page's texts and rules.
#include "host/ui/menu/menu_rules.h"

#include "core/schedule.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"
#include "shared/strings/guest_strings.h"


#include <algorithm>

namespace ostrel {

namespace {

// Keeps the order of `days` as passed in; it neither sorts nor drops repeats, so the caller's
// order is what staff read.
QString weekdayNames(const std::vector<int>& days)
{
    QStringList names;
    for (const int day : days)
        names << weekdayLabel(day);
    return names.join(QStringLiteral(", "));
}

} // namespace

// For a window from minute 480 to 660 and days 6 and 7 this gives the clock range, then the two
// weekday names. A window with equal ends, or with one end missing, adds no part, and neither does
// a list of no days or all seven.
QString scheduleText(const MenuCategory& category)
{
    QStringList parts;
    if (category.availableFrom && category.availableTo && *category.availableFrom != *category.availableTo)
        parts << clockText(*category.availableFrom) + u'–' + clockText(*category.availableTo);
    if (!category.availableDays.empty() && category.availableDays.size() < kWeekDays)
        parts << weekdayNames(category.availableDays);
    return parts.join(QStringLiteral(" · "));
}

// The count is there for every category, so the result is never empty; the other parts join only
// when they apply.
QString categorySubtitle(const MenuCategory& category, int dishCount)
{
    QStringList parts{hs(QStringLiteral("{n, plural, one{# item} other{# items}}"), {{"n", dishCount}})};
    if (!category.visible)
        parts << hs(QStringLiteral("hidden"));
    // An empty schedule text must not be added, or the line would end in a bare separator.
    if (const QString schedule = scheduleText(category); category.scheduled() && !schedule.isEmpty())
        parts << schedule;
    return parts.join(QStringLiteral(" · "));
}

QString itemDaysText(const std::vector<int>& days)
{
    if (days.empty() || days.size() >= kWeekDays)
        return {};
    return hs(QStringLiteral("Only {days}"), {{"days", weekdayNames(days)}});
}

// Both amounts are compared as whole numbers before formatting, so a promotion that leaves the
// price as it was shows no arrow.
QString priceText(const MoneyFormat& money, std::int64_t price, std::int64_t shown)
{
    return shown == price ? money(price) : money(price) + QStringLiteral(" → ") + money(shown);
}

// Works on its own copy, so the caller's list stays as it was. A `from` outside the list returns
// the ids unchanged.
std::vector<std::int64_t> movedIds(std::vector<std::int64_t> ids, int from, int to)
{
    if (from < 0 || from >= int(ids.size()) || from == to)
        return ids;
    const std::int64_t moved = ids[std::size_t(from)];
    ids.erase(ids.begin() + from);
    // `to` is a place in the list after the erase, so its upper limit is the shortened size.
    // Moving 0 to 2 in {10, 20, 30, 40} first leaves {20, 30, 40}, then gives {20, 30, 10, 40}; a
    // `to` of 9 puts the row at the end.
    ids.insert(ids.begin() + std::clamp(to, 0, int(ids.size())), moved);
    return ids;
}

QString dishTodayLabel(DishToday state)
{
    switch (state) {
    case DishToday::available:
        return hs(QStringLiteral("On the menu"));
    case DishToday::special:
        return hs(QStringLiteral("Today's special"));
    case DishToday::off:
        return hs(QStringLiteral("Off today"));
    case DishToday::soldOut:
        return hs(QStringLiteral("Sold out"));
    }
    // Reached only by a value outside the enumerators. With no `default` above, compilers can warn
    // when a new state is not handled.
    return {};
}

QString dishTodayHint(DishToday state)
{
    switch (state) {
    case DishToday::available:
        return {};
    case DishToday::special:
        return hs(QStringLiteral("At the top of the guests' menu until the end of the day"));
    case DishToday::off:
        return hs(QStringLiteral("Back on the menu by itself tomorrow"));
    case DishToday::soldOut:
        return hs(QStringLiteral("Until you put it back on the menu"));
    }
    return {};
}

QString dishTodayIcon(DishToday state)
{
    switch (state) {
    case DishToday::available:
        return QStringLiteral("check_circle_outline");
    case DishToday::special:
        return QStringLiteral("star");
    case DishToday::off:
        return QStringLiteral("remove_circle_outline");
    case DishToday::soldOut:
        return QStringLiteral("remove_shopping_cart");
    }
    return {};
}

// The tag itself is part of the text's key: "vegan" looks up "tag_vegan". A new entry in
// `kDishTags` therefore needs a text under that key.
QString tagLabel(const QString& tag)
{
    return tr(currentStaffLanguage(), QStringLiteral("tag_") + tag);
}

QString allergenLabel(const QString& allergen)
{
    return tr(currentStaffLanguage(), QStringLiteral("allergen_") + allergen);
}

// Level 2 looks up "spice_2"; zero and negative levels share one text and never form a key.
QString spiceLabel(int level)
{
    return level <= 0 ? hs(QStringLiteral("Not spicy")) : tr(currentStaffLanguage(), QStringLiteral("spice_%1").arg(level));
}

QVariantMap textMap(const LText& text)
{
    QVariantMap map;
    for (const auto& [language, value] : text.entries())
        map.insert(language, value);
    return map;
}

// Blank translations are dropped here, so a text cleared in the form leaves no entry for its
// language. QVariantMap iterates by key, so the entries come out in order of language code.
LText textOf(const QVariantMap& map)
{
    std::vector<LText::Entry> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (const QString value = it.value().toString().trimmed(); !value.isEmpty())
            entries.emplace_back(it.key(), value);
    return LText(std::move(entries));
}

QVariantList intList(const std::vector<int>& values)
{
    QVariantList list;
    for (const int value : values)
        list << value;
    return list;
}

} // namespace ostrel
