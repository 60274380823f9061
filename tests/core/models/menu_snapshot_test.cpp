/*
 * Checks the menu snapshot: its JSON, its lookups, and what it says about a dish on a given day or
 * at a given moment. snapshot() builds a fresh menu for a Friday, and tests that need something
 * else change their own copy. Its records include a hidden dish and ids that lead nowhere, so the
 * lookups have gaps to deal with. Prices and a dish's state depend on the snapshot's promotions
 * and its `today`, while serving times depend on the moment passed in.
 */
#include "core/models/menu_snapshot.h"
#include "support/english_text.h"

#include <gtest/gtest.h>

#include <QTime>

namespace ostrel {
namespace {

using test::inMay2025;
// This date is a Friday, weekday 5 in availableDays, where Monday is 1.
const QString friday = QStringLiteral("2025-05-02");
const QString thursday = QStringLiteral("2025-05-01");

MenuSnapshot snapshot()
{
    MenuSnapshot s;
    s.version = 12;
    s.today = friday;
    // Times are minutes after midnight: 1320 is 22:00 and 120 is 02:00, so the second category's
    // window runs past midnight.
    s.categories = {
        {.id = 1, .name = LText::single("en", "Mains")},
        {.id = 2, .name = LText::single("en", "Late"), .availableFrom = 1320, .availableTo = 120, .availableDays = {5}},
    };
    // Dish 10 names group 7 before 3 and an unknown group 99, dish 11 is hidden, and dish 14
    // points to a category that does not exist.
    s.items = {
        {.id = 10, .categoryId = 1, .price = 10000, .modifierGroupIds = {7, 3, 99}},
        {.id = 11, .categoryId = 1, .price = 5000, .visible = false},
        {.id = 12, .categoryId = 2, .price = 3000, .availableDays = {5}},
        {.id = 13, .categoryId = 1, .price = 2000},
        {.id = 14, .categoryId = 42, .price = 2000, .availableDays = {5}},
    };
    s.modifierGroups = {
        {.id = 3, .name = LText::single("en", "Sides")},
        {.id = 7, .name = LText::single("en", "Size"), .options = {{.id = 70, .priceDelta = 500}}},
    };
    return s;
}

// Takes any range of records with an id and keeps their order, so that the tests can check the
// order too.
std::vector<std::int64_t> ids(const auto& records)
{
    std::vector<std::int64_t> out;
    for (const auto& r : records)
        out.push_back(r.id);
    return out;
}

TEST(MenuSnapshot, JsonForThePhones)
{
    MenuSnapshot s = snapshot();
    s.settings.blockedWords = {QStringLiteral("rude")};
    s.promotions = {{.id = QStringLiteral("p1"), .percentOff = 10, .until = inMay2025(2, 23, 0)}};
    s.floor = FloorLayout{.floorId = 1};
    s.ratings = true;

    const Json json = s.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    // Comparing lists, not sets, also fixes the order of the keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "settings", "categories", "items", "modifierGroups", "floor",
                                              "promotions", "ratings", "today"}));
    EXPECT_EQ(json["version"], 12);
    EXPECT_EQ(json["today"], "2025-05-02");
    EXPECT_EQ(json["ratings"], true);

    Json expectedSettings = s.settings.toJson();
    // The blocked words are the one setting that must not be sent along; the rest has to equal the
    // settings' own JSON.
    expectedSettings.erase("blockedWords");
    EXPECT_EQ(json["settings"], expectedSettings);
    EXPECT_FALSE(json["settings"].contains("blockedWords"));
    EXPECT_TRUE(json["settings"].contains("moneyStep"));
    // A fixed count makes this fail when a setting is added, so that someone decides whether the
    // phones should get it.
    EXPECT_EQ(json["settings"].size(), 23u);

    EXPECT_EQ(json["items"].size(), 5u);
    EXPECT_EQ(json["items"][2], s.items[2].toJson());
    EXPECT_EQ(json["modifierGroups"][1], s.modifierGroups[1].toJson());
    EXPECT_EQ(json["floor"], s.floor.toJson());
    EXPECT_EQ(json["promotions"][0], s.promotions[0].toJson());
    EXPECT_TRUE(json["promotions"][0].contains("until"));
}

TEST(MenuSnapshot, Lookups)
{
    const MenuSnapshot s = snapshot();
    EXPECT_EQ(s.item(12), s.items[2]);
    EXPECT_FALSE(s.item(99));
    EXPECT_EQ(s.category(2), s.categories[1]);
    EXPECT_FALSE(s.category(42));
    // Dish 11 is in category 1 too but is hidden, so it is left out.
    EXPECT_EQ(ids(s.itemsIn(1)), (std::vector<std::int64_t>{10, 13}));
    EXPECT_TRUE(s.itemsIn(5).empty());
    // The groups follow the order in the dish, not that of the snapshot, and the unknown 99 is
    // skipped.
    EXPECT_EQ(ids(s.groupsFor(s.items[0])), (std::vector<std::int64_t>{7, 3}));
    EXPECT_TRUE(s.groupsFor(s.items[1]).empty());
}

TEST(MenuSnapshot, PriceOfUsesTheRunningPromotions)
{
    MenuSnapshot s = snapshot();
    EXPECT_EQ(s.priceOf(s.items[0]), 10000);
    s.promotions = {{.id = QStringLiteral("p"), .percentOff = 15, .categoryIds = {1}}};
    // 15 percent off 10000 leaves 8500. Dish 12 below is in category 2, which the promotion does
    // not name, and keeps its price.
    EXPECT_EQ(s.priceOf(s.items[0]), 8500);
    EXPECT_EQ(s.priceOf(s.items[2]), 3000);
}

TEST(MenuSnapshot, TodayOf)
{
    const MenuSnapshot s = snapshot();
    const std::optional<QString> none;
    const struct {
        bool soldOut;
        std::optional<QString> specialDate, offDate;
        // Sold out wins over off, and off wins over special. A date counts only if it equals the
        // snapshot's today, so Thursday's dates have no effect.
        DishToday expected;
    } cases[] = {
        {false, none, none, DishToday::available},
        {true, none, friday, DishToday::soldOut},
        {true, friday, none, DishToday::soldOut},
        {false, friday, friday, DishToday::off},
        {false, none, friday, DishToday::off},
        {false, friday, none, DishToday::special},
        {false, thursday, none, DishToday::available},
        {false, none, thursday, DishToday::available},
    };
    for (const auto& c : cases) {
        const MenuItem dish{.soldOut = c.soldOut, .specialDate = c.specialDate, .offDate = c.offDate};
        EXPECT_EQ(s.todayOf(dish), c.expected) << dishTodayName(c.expected).toStdString();
        // Unlike todayOf, these two look at their own date alone: a sold-out special is still
        // special.
        EXPECT_EQ(s.isSpecial(dish), c.specialDate == friday);
        EXPECT_EQ(s.isOffToday(dish), c.offDate == friday);
    }
}

TEST(MenuSnapshot, IsOnToday)
{
    MenuSnapshot s = snapshot();
    const MenuItem mondays{.availableDays = {1}};
    const MenuItem fridays{.availableDays = {5}};
    s.today = QStringLiteral("2025-05-06"); // Tuesday
    EXPECT_FALSE(s.isOnToday(mondays));
    // A Monday, the one weekday of this dish.
    s.today = QStringLiteral("2025-05-05");
    EXPECT_TRUE(s.isOnToday(mondays));
    s.today = friday;
    EXPECT_TRUE(s.isOnToday(fridays));
    EXPECT_TRUE(s.isOnToday(MenuItem{}));
    // If today cannot be read as a date, the weekdays are not applied and the dish stays on the
    // menu.
    for (const char* notADate : {"", "today", "2025-13-01"}) {
        s.today = QLatin1String(notADate);
        EXPECT_TRUE(s.isOnToday(mondays)) << notADate;
    }
}

TEST(MenuSnapshot, IsServedAt)
{
    const MenuSnapshot s = snapshot();
    // This dish and its category are both limited to Fridays, and the category adds the window
    // from 22:00 to 02:00.
    const MenuItem& lateFridays = s.items[2];
    // With no category found, the dish's own weekdays decide by the calendar day, so Friday 01:00
    // is served and Saturday 01:00 is not.
    const MenuItem& withoutCategory = s.items[4];
    const MenuItem& anyTime = s.items[3];
    const struct {
        const char* what;
        const MenuItem& dish;
        QDateTime moment;
        bool served;
    } cases[] = {
        {"Saturday 01:00 counts for Friday", lateFridays, inMay2025(3, 1, 0), true},
        {"Friday 01:00 counts for Thursday", lateFridays, inMay2025(2, 1, 0), false},
        {"Friday 12:00 is outside the window", lateFridays, inMay2025(2, 12, 0), false},
        {"Friday 23:00", lateFridays, inMay2025(2, 23, 0), true},
        {"no category, Friday", withoutCategory, inMay2025(2, 1, 0), true},
        {"no category, Saturday", withoutCategory, inMay2025(3, 1, 0), false},
        {"open category", anyTime, inMay2025(4, 4, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.isServedAt(c.dish, c.moment), c.served) << c.what;
}

} // namespace
} // namespace ostrel
