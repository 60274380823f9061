// The Promotions tab's texts and rules.
#include "host/ui/menu/promotion_rules.h"

#include "core/schedule.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"

#include <algorithm>
#include <set>

namespace ostrel {

namespace {

// The most names listed in full. Beyond it two are shown, so the count that follows is at least 2.
constexpr int kShownNames = 3;

} // namespace

// The order of the checks decides: a switched-off promotion is off even when its end has passed.
PromotionStatus promotionStatus(const Promotion& promotion, const QDateTime& now)
{
    if (!promotion.enabled)
        return PromotionStatus::off;
    if (promotion.isRunningAt(now))
        return PromotionStatus::running;
    // The end is exclusive: at the very moment of `endsAt` the promotion has ended.
    if (promotion.endsAt && now >= *promotion.endsAt)
        return PromotionStatus::ended;
    // What is left is enabled, not running now and not past its end, which is not only a promotion
    // whose start lies ahead.
    return PromotionStatus::scheduled;
}

std::vector<Promotion> byStatus(std::vector<Promotion> promotions, const QDateTime& now)
{
    // Sorts by the enum's number, so reordering `PromotionStatus` reorders the list. `now` is the
    // same for every comparison, which keeps the order consistent.
    std::ranges::stable_sort(promotions, {}, [&](const Promotion& p) { return int(promotionStatus(p, now)); });
    return promotions;
}

QString promotionStatusText(const Promotion& promotion, const QDateTime& now)
{
    switch (promotionStatus(promotion, now)) {
    case PromotionStatus::running: {
        const std::optional<QDateTime> end = promotion.runEnd(now);
        if (!end)
            return hs(QStringLiteral("On now"));
        // A time alone is clear only within a day: a run ending in 23 hours shows its time, one
        // ending in exactly 24 hours its date.
        const bool soon = now.secsTo(*end) < 24 * 3600;
        return hs(QStringLiteral("On now · until {time}"),
                  {{"time", end->toString(soon ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd"))}});
    }
    case PromotionStatus::scheduled:
        return hs(QStringLiteral("Scheduled"));
    case PromotionStatus::off:
        return hs(QStringLiteral("Off"));
    case PromotionStatus::ended:
        return hs(QStringLiteral("Ended"));
    }
    return {};
}

QString promotionDiscount(const Promotion& promotion, const MoneyFormat& money)
{
    // The percentage decides: the amount is read only when there is no percentage of at least 1.
    if (promotion.percentOff < 1)
        return hs(QStringLiteral("{amount} off"), {{"amount", money(promotion.amountOff)}});
    return hs(QStringLiteral("{n}% off"), {{"n", promotion.percentOff}});
}

QString promotionTargets(const Promotion& promotion, const MenuSnapshot& menu, const QString& language)
{
    if (promotion.wholeMenu())
        return hs(QStringLiteral("Whole menu"));
    const std::set<std::int64_t> categories(promotion.categoryIds.begin(), promotion.categoryIds.end());
    const std::set<std::int64_t> dishes(promotion.itemIds.begin(), promotion.itemIds.end());
    QStringList names;
    // Walks the menu instead of the id lists, so names come in menu order, categories before
    // dishes, and an id no longer in the menu adds no name.
    for (const MenuCategory& category : menu.categories)
        if (categories.contains(category.id))
            names << category.name.of(language);
    for (const MenuItem& dish : menu.items)
        if (dishes.contains(dish.id))
            names << dish.name.of(language);
    if (names.size() <= kShownNames)
        return names.join(QStringLiteral(", "));
    // With four names this shows the first two and "2 more"; with three, the line above has
    // already listed them all.
    return hs(QStringLiteral("{first} and {n} more"),
              {{"first", names.mid(0, 2).join(QStringLiteral(", "))}, {"n", names.size() - 2}});
}

QString promotionWhen(const Promotion& promotion)
{
    QStringList parts;
    // Both ends make a range, one end alone an "until" or "from" text, and neither adds no part.
    if (promotion.startsAt && promotion.endsAt)
        parts << promotion.startsAt->toString(QLatin1StringView(kDateTimeFormat)) + QStringLiteral(" – ") + promotion.endsAt->toString(QLatin1StringView(kDateTimeFormat));
    else if (promotion.endsAt)
        parts << hs(QStringLiteral("until {time}"), {{"time", promotion.endsAt->toString(QLatin1StringView(kDateTimeFormat))}});
    else if (promotion.startsAt)
        parts << hs(QStringLiteral("from {time}"), {{"time", promotion.startsAt->toString(QLatin1StringView(kDateTimeFormat))}});
    // No weekdays and all seven both mean no limit by day, so neither is spelled out.
    if (!promotion.days.empty() && promotion.days.size() < kWeekDays) {
        QStringList days;
        for (const int day : promotion.days)
            days << weekdayLabel(day);
        parts << days.join(QStringLiteral(", "));
    }
    if (promotion.fromMinute && promotion.toMinute)
        parts << clockText(*promotion.fromMinute) + u'–' + clockText(*promotion.toMinute);
    // No part at all means nothing limits the promotion in time.
    return parts.isEmpty() ? hs(QStringLiteral("Always")) : parts.join(QStringLiteral(" · "));
}

} // namespace ostrel
