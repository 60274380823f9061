/*
 * Covers when a promotion runs, when its current run ends, how it is stored as JSON and what price
 * it gives a dish. Timing rests on three limits that work together: a period, a list of weekdays
 * and a daily window in minutes after midnight. Most moments lie around 30 April 2025, so that
 * day's weekday is the key to the expected dates. Prices are tested apart from time, since
 * bestPrice takes a dish and a list of promotions but no moment.
 */
#include "core/promotions.h"

#include <gtest/gtest.h>

#include <QTime>

namespace ostrel {
namespace {

// 30 April 2025 is a Wednesday.
QDateTime at(int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    // Built in the local time zone, which is what makes the weekday and clock expectations hold
    // wherever the tests run.
    return QDateTime(QDate(2025, month, day), QTime(hour, minute, second, ms));
}

std::optional<QDateTime> none()
{
    return std::nullopt;
}

// Local times are written without an offset, so two moments compare equal when their clock
// readings match to the millisecond.
std::string iso(const std::optional<QDateTime>& t)
{
    return t ? t->toString(Qt::ISODateWithMs).toStdString() : "none";
}

TEST(Promotion, ReadsWithDefaults)
{
    // Just the id is required: unknown keys are skipped and missing ones take their defaults.
    const Promotion p = Promotion::fromJson(parseJson(R"({"id":"p1","unknown":1})"));
    EXPECT_EQ(p, Promotion{.id = QStringLiteral("p1")});
    EXPECT_TRUE(p.enabled);
    EXPECT_TRUE(p.announce);
    EXPECT_TRUE(p.wholeMenu());
    EXPECT_TRUE(p.isRunningAt(at(4, 30, 3, 0)));
    // A run without limits has no end, and that is reported as an empty optional.
    EXPECT_FALSE(p.runEnd(at(4, 30, 3, 0)));
    EXPECT_EQ(bestPrice(MenuItem{.price = 1234}, {p}), 1234);

    // A missing id or a wrong type is refused rather than converted: "10" is no number and 1 is no
    // boolean. Times must be whole milliseconds within a fixed range on both sides of zero.
    for (const char* text : {
             R"({"name":{"en":"x"}})",
             R"({"id":7})",
             R"({"id":null})",
             R"({"id":"p","percentOff":"10"})",
             R"({"id":"p","itemIds":[1,2.5]})",
             R"({"id":"p","days":[1,"2"]})",
             R"({"id":"p","startsAt":"2025-01-01"})",
             R"({"id":"p","endsAt":8640000000000001})",
             R"({"id":"p","until":-8640000000000001})",
             R"({"id":"p","enabled":1})",
         })
        EXPECT_THROW((void)Promotion::fromJson(parseJson(text)), JsonFormatError) << text;
}

TEST(Promotion, WritesUntilOnlyWhenSet)
{
    Promotion p{.id = QStringLiteral("p1"), .name = LText::single("en", "Happy hour"), .percentOff = 20,
                .itemIds = {3}, .startsAt = fromMs(1'700'000'000'000), .days = {1, 5}, .fromMinute = 1020,
                .toMinute = 1140, .announce = false};
    // An unset endsAt is written as null, while an unset until is left out altogether.
    const std::string stored =
        R"({"id":"p1","name":{"en":"Happy hour"},"percentOff":20,"amountOff":0,"itemIds":[3],"categoryIds":[],)"
        R"("startsAt":1700000000000,"endsAt":null,"days":[1,5],"fromMinute":1020,"toMinute":1140,)"
        R"("announce":false,"enabled":true})";
    EXPECT_EQ(dumpJson(p.toJson()), stored);
    EXPECT_EQ(p.toJson().size(), 13u);
    EXPECT_EQ(Promotion::fromJson(parseJson(stored)), p);

    // Setting until adds a fourteenth key. It must come last with id still first, so the JSON type
    // has to keep insertion order.
    p.until = fromMs(1'700'000'100'000);
    const Json running = p.toJson();
    EXPECT_EQ(running.size(), 14u);
    EXPECT_EQ(running.items().begin().key(), "id");
    EXPECT_EQ(std::prev(running.end()).key(), "until");
    EXPECT_EQ(Promotion::fromJson(running), p);
}

TEST(Promotion, RunsWithinItsPeriod)
{
    // The start belongs to the period and the end does not, so a promotion that starts at 18:00
    // could follow without an overlap.
    const Promotion p{.startsAt = at(5, 1, 12, 0), .endsAt = at(5, 1, 18, 0)};
    const struct {
        QDateTime moment;
        bool running;
    } cases[] = {
        {at(5, 1, 11, 59, 59, 999), false},
        {at(5, 1, 12, 0), true},
        {at(5, 1, 17, 59, 59, 999), true},
        {at(5, 1, 18, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.isRunningAt(c.moment), c.running) << iso(c.moment);

    Promotion off = p;
    // Switching it off wins over a period that would otherwise match.
    off.enabled = false;
    EXPECT_FALSE(off.isRunningAt(at(5, 1, 13, 0)));

    // Friday nights 22:00 to 02:00: the early hours of Saturday belong to Friday.
    const Promotion night{.days = {5}, .fromMinute = 1320, .toMinute = 120};
    // 3 May is a Saturday, but at 01:00 the window opened on Friday at 22:00 is still running.
    EXPECT_TRUE(night.isRunningAt(at(5, 3, 1, 0)));
    // At 01:00 on Friday the window would have had to open on Thursday, which is not listed.
    EXPECT_FALSE(night.isRunningAt(at(5, 2, 1, 0)));
    EXPECT_TRUE(night.isRunningAt(at(5, 2, 23, 0)));
}

TEST(Promotion, RunEnd)
{
    // Days count from Monday as 1 to Sunday as 7, so a run seen on Wednesday lasts until Saturday
    // at midnight.
    const Promotion weekdays{.days = {1, 2, 3, 4, 5}};
    Promotion weekdaysUntilThursday = weekdays;
    weekdaysUntilThursday.endsAt = at(5, 1, 12, 0);
    const Promotion weekend{.days = {6, 7}};
    const Promotion night{.fromMinute = 1320, .toMinute = 120};
    Promotion nightEndingSooner = night;
    nightEndingSooner.endsAt = at(5, 1, 1, 0);
    const Promotion lunch{.fromMinute = 660, .toMinute = 840};
    // 1440 is 24 x 60, the midnight that closes the day, so the end falls on the next date.
    const Promotion toMidnight{.fromMinute = 1200, .toMinute = 1440};
    // The window is 01:00 to 04:00. Where an hour repeats that night, adding the remaining 150
    // minutes to 01:30 would end at 03:00 on the clock.
    const Promotion late{.fromMinute = 60, .toMinute = 240};
    // Listing all seven days in whatever order must act like listing none: the days alone then
    // never end a run.
    const Promotion allWeek{.days = {7, 6, 5, 4, 3, 2, 1}};
    Promotion everydayWithEnd{.endsAt = at(5, 9, 0, 0)};

    const struct {
        const char* what;
        // The Promotion{} written inside a row lives as long as the array, because brace
        // initialisation of an aggregate extends the lifetime of a temporary bound to a reference.
        const Promotion& promotion;
        QDateTime moment;
        std::optional<QDateTime> end;
    } cases[] = {
        {"Monday to Friday, on Wednesday", weekdays, at(4, 30, 15, 0), at(5, 3, 0, 0)},
        {"the period ends first", weekdaysUntilThursday, at(4, 30, 15, 0), at(5, 1, 12, 0)},
        {"weekend, on Saturday", weekend, at(5, 3, 10, 0), at(5, 5, 0, 0)},
        {"not running", weekend, at(4, 30, 15, 0), none()},
        {"every day, open", Promotion{}, at(4, 30, 15, 0), none()},
        {"all seven days listed", allWeek, at(4, 30, 15, 0), none()},
        {"every day with an end", everydayWithEnd, at(4, 30, 15, 0), at(5, 9, 0, 0)},
        {"overnight, evening part", night, at(4, 30, 23, 30), at(5, 1, 2, 0)},
        {"overnight, early part", night, at(4, 30, 1, 0), at(4, 30, 2, 0)},
        {"overnight, period ends first", nightEndingSooner, at(4, 30, 23, 30), at(5, 1, 1, 0)},
        {"day window", lunch, at(4, 30, 12, 0), at(4, 30, 14, 0)},
        {"window to midnight", toMidnight, at(4, 30, 21, 0), at(5, 1, 0, 0)},
        // The end is the time on the clock, even when the clocks went back that night.
        {"after the clocks went back", late, at(10, 26, 1, 30), at(10, 26, 4, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iso(c.promotion.runEnd(c.moment)), iso(c.end)) << c.what;
}

TEST(BestPrice, RoundsHalvesAwayFromZero)
{
    // The percentage comes off first and the amount after it: 10000 less 10% is 9000, less 500 is
    // 8500. Results stop at zero, and negative values change nothing, so a promotion cannot raise
    // a price. Half of the odd INT64_MAX ends in .5 and rounds up, hence the + 1.
    const struct {
        std::int64_t price, percentOff, amountOff, expected;
    } cases[] = {
        {10000, 15, 0, 8500},
        {1001, 33, 0, 671}, // 670.67
        {10, 5, 0, 10},     // 9.5
        {10, 15, 0, 9},     // 8.5
        {10, 25, 0, 8},     // 7.5
        {10000, 10, 500, 8500},
        {10000, 100, 0, 0},
        {1500, 0, 2000, 0},
        {10000, 150, 0, 0},
        {10000, 0, -300, 10000},
        {10000, -20, 0, 10000},
        {10000, 0, 0, 10000},
        {INT64_MAX, 50, 0, INT64_MAX / 2 + 1},
        {INT64_MAX, 1, INT64_MAX, 0},
        {INT64_MAX, INT64_MAX, INT64_MAX, 0},
    };
    for (const auto& c : cases) {
        // With no dishes or categories listed the promotion covers the whole menu, so a dish with
        // just a price is enough.
        const Promotion p{.percentOff = c.percentOff, .amountOff = c.amountOff};
        EXPECT_EQ(bestPrice(MenuItem{.price = c.price}, {p}), c.expected)
            << c.price << " " << c.percentOff << "% " << c.amountOff;
    }
}

TEST(BestPrice, TakesTheBestCoveringPromotion)
{
    // Promotions do not stack: 10% off gives 9000 and 1500 off gives 8500, so the lower price wins
    // and not the 7500 of both together. The order of the list makes no difference, and promotions
    // for other dishes or categories are passed over.
    const MenuItem dish{.id = 7, .categoryId = 2, .price = 10000};
    const Promotion tenPercent{.percentOff = 10};
    const Promotion amount{.amountOff = 1500, .categoryIds = {2}};
    const Promotion forDish{.percentOff = 50, .itemIds = {7}};
    const Promotion otherCategory{.percentOff = 50, .categoryIds = {3}};
    const Promotion otherDish{.percentOff = 50, .itemIds = {8}};

    EXPECT_EQ(bestPrice(dish, {}), 10000);
    EXPECT_EQ(bestPrice(dish, {tenPercent, amount}), 8500);
    EXPECT_EQ(bestPrice(dish, {amount, tenPercent}), 8500);
    EXPECT_EQ(bestPrice(dish, {tenPercent, forDish}), 5000);
    EXPECT_EQ(bestPrice(dish, {otherCategory, otherDish}), 10000);
    EXPECT_EQ(bestPrice(dish, {otherCategory, tenPercent}), 9000);
}

} // namespace
} // namespace ostrel
