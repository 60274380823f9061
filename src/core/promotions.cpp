/*
 * Decides when a promotion runs, when its current run ends and what a dish costs under it.
 * isRunningAt combines the enabled flag, the period and the weekly window, and runEnd builds on it
 * to find the next moment the run stops. bestPrice does not look at the clock, so the list must be
 * narrowed to running promotions before it is called. fromJson and toJson carry the same fields to
 * and from storage.
 */
#include "core/promotions.h"

#include "core/money.h"
#include "core/schedule.h"

#include <QTime>

#include <algorithm>
#include <set>

namespace ostrel {

namespace {

constexpr std::int64_t kWholePrice = 100;
constexpr std::size_t kWeekdays = 7;

template <typename T>
bool contains(const std::vector<T>& list, T value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The wall-clock time `minute` minutes into `day`, so that a run ends at the time on the clock
// even on a daylight-saving day; 1440 is the next midnight.
QDateTime atMinute(const QDate& day, int minute)
{
    // Integer division rounds towards zero, so a negative remainder needs one day more: -30 gives
    // offset -1 and minute 1410, 23:30 the day before, while 1440 gives offset 1 and minute 0.
    const int dayOffset = minute / kMinutesPerDay - (minute % kMinutesPerDay < 0 ? 1 : 0);
    const int inDay = minute - dayOffset * kMinutesPerDay;
    return QDateTime(day.addDays(dayOffset), QTime(inDay / kMinutesPerHour, inDay % kMinutesPerHour));
}

bool coversEveryWeekday(const std::vector<int>& days)
{
    // A set, so that repeated weekdays count once; numbers outside 1 to 7 are ignored.
    std::set<int> weekdays;
    for (const int day : days) {
        if (day >= 1 && day <= static_cast<int>(kWeekdays))
            weekdays.insert(day);
    }
    return weekdays.size() == kWeekdays;
}

bool covers(const Promotion& promotion, const MenuItem& dish)
{
    return promotion.wholeMenu() || contains(promotion.itemIds, dish.id) ||
           contains(promotion.categoryIds, dish.categoryId);
}

std::int64_t priceUnder(const Promotion& promotion, std::int64_t price)
{
    // The percentage comes before the amount: 1000 with 10 percent and 150 off becomes 900, then
    // 750. Above 100 percent the price turns negative and ends as 0 below.
    if (promotion.percentOff >= 1)
        price = percentOf(price, kWholePrice - promotion.percentOff);
    // Below zero is zero whatever is taken off, and a positive price minus a positive amount
    // cannot overflow.
    if (price <= 0)
        return 0;
    if (promotion.amountOff > 0)
        price -= promotion.amountOff;
    return std::max<std::int64_t>(price, 0);
}

} // namespace

Promotion Promotion::fromJson(const Json& value)
{
    const JsonFields f(value, "Promotion");
    return {
        .id = f.requiredText("id"),
        .name = LText::fromJson(f.member("name")),
        .percentOff = f.integer("percentOff"),
        .amountOff = f.integer("amountOff"),
        .itemIds = f.integerList("itemIds"),
        .categoryIds = f.integerList("categoryIds"),
        .startsAt = f.optTime("startsAt"),
        .endsAt = f.optTime("endsAt"),
        .days = f.intList("days"),
        .fromMinute = f.optInt("fromMinute"),
        .toMinute = f.optInt("toMinute"),
        .announce = f.boolean("announce", true),
        .enabled = f.boolean("enabled", true),
        .until = f.optTime("until"),
    };
}

Json Promotion::toJson() const
{
    Json out = Json::object();
    out["id"] = utf8(id);
    out["name"] = name.toJson();
    out["percentOff"] = percentOff;
    out["amountOff"] = amountOff;
    out["itemIds"] = itemIds;
    out["categoryIds"] = categoryIds;
    out["startsAt"] = msJson(startsAt);
    out["endsAt"] = msJson(endsAt);
    out["days"] = days;
    out["fromMinute"] = integerJson(fromMinute);
    out["toMinute"] = integerJson(toMinute);
    out["announce"] = announce;
    out["enabled"] = enabled;
    if (until)
        out["until"] = msJson(*until);
    return out;
}

bool Promotion::wholeMenu() const
{
    return itemIds.empty() && categoryIds.empty();
}

bool Promotion::isRunningAt(const QDateTime& moment) const
{
    if (!enabled)
        return false;
    if (startsAt && moment < *startsAt)
        return false;
    // The end is exclusive: at exactly endsAt the promotion no longer runs.
    if (endsAt && moment >= *endsAt)
        return false;
    return inWeeklyWindow(moment, days, fromMinute, toMinute);
}

std::optional<QDateTime> Promotion::runEnd(const QDateTime& moment) const
{
    if (!isRunningAt(moment))
        return std::nullopt;
    const QDateTime local = moment.toLocalTime();
    QDateTime candidate;
    // A missing or equal minute means the whole day, as in inWeeklyWindow, so such promotions are
    // left to the weekday branches.
    if (fromMinute && toMinute && *fromMinute != *toMinute) {
        // A window from 22:00 to 02:00 ends tomorrow when seen at 23:00, but today when seen at
        // 01:00.
        const bool eveningOfOvernight = *toMinute < *fromMinute && minuteOfDay(local) >= *fromMinute;
        candidate = atMinute(local.date().addDays(eveningOfOvernight ? 1 : 0), *toMinute);
    } else if (days.empty() || coversEveryWeekday(days)) {
        // Without a daily window or a day off only the period can end the run, and without endsAt
        // it has no end.
        return endsAt;
    } else {
        // Not every weekday is listed, so a day off comes within the week.
        QDate day = local.date().addDays(1);
        // Ends only because coversEveryWeekday was false, so some weekday is missing from the
        // list. With Monday to Friday listed, a Wednesday leads to Saturday 00:00.
        while (contains(days, day.dayOfWeek()))
            day = day.addDays(1);
        candidate = QDateTime(day, QTime(0, 0));
    }
    // The period can close before the window or the listed days do, so the earlier end wins.
    if (endsAt && candidate >= *endsAt)
        return endsAt;
    return candidate;
}

std::int64_t bestPrice(const MenuItem& dish, const std::vector<Promotion>& promotions)
{
    std::int64_t best = dish.price;
    for (const auto& promotion : promotions) {
        // Each price starts from dish.price, not from best: 1000 under 20 percent off and under
        // 300 off gives 800 and 700, so the result is 700.
        if (covers(promotion, dish))
            best = std::min(best, priceUnder(promotion, dish.price));
    }
    return best;
}

} // namespace ostrel
