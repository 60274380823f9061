/*
 * Checks the marks a dish carries for the current day: sold out, special, off and the portion
 * count. Tests set marks through the menu service, move the fixture's clock to make them current
 * or old, and read the stored row back along with the version and the activity log. Special and
 * off are stored as dates, so they belong to one day and checkDay removes old ones, while sold out
 * is a flag that a new date leaves alone.
 */
#include "host/services/menu/menu_fixture.h"

namespace ostrel::test {
namespace {

using MenuTodayTest = MenuFixture;

struct Marks {
    bool soldOut = false;
    std::optional<QString> special;
    std::optional<QString> off;
    std::optional<std::int64_t> stock;

    friend bool operator==(const Marks&, const Marks&) = default;
    // GoogleTest prints this when a comparison fails; a stock of -1 means the dish has no count.
    friend std::ostream& operator<<(std::ostream& out, const Marks& m)
    {
        return out << "soldOut " << m.soldOut << " special " << m.special.value_or("-").toStdString() << " off "
                   << m.off.value_or("-").toStdString() << " stock " << (m.stock ? *m.stock : -1);
    }
};

class MenuTodayMarks : public MenuTodayTest {
protected:
    Marks marks(std::int64_t id)
    {
        const MenuItem row = storedDish(id);
        return {row.soldOut, row.specialDate, row.offDate, row.stock};
    }
};

TEST_F(MenuTodayMarks, EachStateSetsItsMarkAndClearsTheOthersButNeverTheStock)
{
    const QString day = QStringLiteral("2026-05-04");
    struct Step {
        DishToday state;
        Marks expected;
        const char* entry;
    };
    // The steps run on one dish in this order, so each also has to undo the mark left by the one
    // before. Sold out comes twice, once from a fresh dish and once after special, and the stock
    // of 3 must survive both.
    const std::vector<Step> steps{
        {DishToday::soldOut, {true, std::nullopt, std::nullopt, 3}, "sold_out: Soup"},
        {DishToday::off, {false, std::nullopt, day, 3}, "item_off_today: Soup"},
        {DishToday::special, {false, day, std::nullopt, 3}, "item_special: Soup"},
        {DishToday::soldOut, {true, std::nullopt, std::nullopt, 3}, "sold_out: Soup"},
        {DishToday::available, {false, std::nullopt, std::nullopt, 3}, "item_back_today: Soup"},
    };
    const std::int64_t soup = addDish(addCategory(), "Soup", 3);
    for (const Step& step : steps) {
        const std::int64_t v = version();
        runTask(menu.setToday(soup, step.state));
        EXPECT_EQ(marks(soup), step.expected) << dishTodayName(step.state).toStdString();
        EXPECT_EQ(version(), v + 1);
        EXPECT_EQ(entries().back(), QString::fromUtf8(step.entry));
    }
}

// A count with no portions left refuses every order; a dish staff put back on must be orderable.
TEST_F(MenuTodayMarks, PuttingADishWithNoPortionsLeftBackOnEndsItsCount)
{
    const std::int64_t mains = addCategory();
    // The soldOut state is left out, since the other three are the ones that end a count of 0.
    for (const DishToday state : {DishToday::available, DishToday::special, DishToday::off}) {
        const std::int64_t soup = addDish(mains, "Soup", 0);
        ASSERT_TRUE(storedDish(soup).soldOut);
        runTask(menu.setToday(soup, state));
        EXPECT_FALSE(storedDish(soup).soldOut) << dishTodayName(state).toStdString();
        EXPECT_EQ(storedDish(soup).stock, std::nullopt) << dishTodayName(state).toStdString();
    }
}

TEST_F(MenuTodayMarks, ClearingSpecialsTakesOnlyTodays)
{
    const std::int64_t mains = addCategory();
    const std::int64_t plain = addDish(mains, "Plain");
    EXPECT_EQ(runTask(menu.clearSpecials()), 0);

    // The clock goes back a day so that this mark is stored as 2026-05-03, a special that
    // clearSpecials must leave alone.
    now = now.addDays(-1);
    const std::int64_t stale = addDish(mains, "Stale");
    runTask(menu.setToday(stale, DishToday::special));
    now = now.addDays(1);
    for (const char* name : {"One", "Two", "Three"})
        runTask(menu.setToday(addDish(mains, name), DishToday::special));

    const std::int64_t v = version();
    const qsizetype logged = entries().size();
    // Three dishes are cleared with one version raise and one log entry, which carries the number.
    EXPECT_EQ(runTask(menu.clearSpecials()), 3);
    EXPECT_EQ(version(), v + 1);
    EXPECT_EQ(entries().mid(logged), QStringList{QStringLiteral("specials_cleared: 3")});
    EXPECT_EQ(marks(stale).special, QStringLiteral("2026-05-03"));
    EXPECT_EQ(rows<MenuItem>("WHERE special_date = '2026-05-04'").size(), 0u);

    // With nothing left to clear, the call neither raises the version nor writes an entry.
    EXPECT_EQ(runTask(menu.clearSpecials()), 0);
    EXPECT_EQ(version(), v + 1);
    EXPECT_EQ(entries().size(), logged + 1);
    EXPECT_EQ(marks(plain), Marks{});
}

TEST_F(MenuTodayMarks, NewDateClearsEarlierMarksOnceAndKeepsSoldOut)
{
    const std::int64_t mains = addCategory();
    now = at(2026, 5, 3, 21, 0);
    const std::int64_t yesterdaySpecial = addDish(mains, "Yesterday special");
    const std::int64_t yesterdayOff = addDish(mains, "Yesterday off");
    const std::int64_t soldOut = addDish(mains, "Sold out", 0);
    runTask(menu.setToday(yesterdaySpecial, DishToday::special));
    runTask(menu.setToday(yesterdayOff, DishToday::off));
    now = at(2026, 5, 4, 9, 0);
    const std::int64_t todayOff = addDish(mains, "Today off");
    const std::int64_t todaySpecial = addDish(mains, "Today special");
    runTask(menu.setToday(todayOff, DishToday::off));
    runTask(menu.setToday(todaySpecial, DishToday::special));

    const std::int64_t v = version();
    const qsizetype logged = entries().size();
    // Two old marks go with a single raise and no log entry. The marks dated today stay, and the
    // sold-out dish keeps both its flag and its count of 0.
    EXPECT_TRUE(runTask(menu.checkDay()));
    EXPECT_EQ(version(), v + 1);
    EXPECT_EQ(marks(yesterdaySpecial), Marks{});
    EXPECT_EQ(marks(yesterdayOff), Marks{});
    EXPECT_EQ(marks(soldOut), (Marks{true, std::nullopt, std::nullopt, 0}));
    EXPECT_EQ(marks(todayOff).off, QStringLiteral("2026-05-04"));
    EXPECT_EQ(marks(todaySpecial).special, QStringLiteral("2026-05-04"));
    EXPECT_EQ(entries().size(), logged);

    // Still 4 May, so the check finds no new date; a minute later, at 00:00:30, it does.
    now = at(2026, 5, 4, 23, 59, 30);
    EXPECT_FALSE(runTask(menu.checkDay()));
    EXPECT_EQ(version(), v + 1);

    now = at(2026, 5, 5, 0, 0, 30);
    EXPECT_TRUE(runTask(menu.checkDay()));
    EXPECT_EQ(version(), v + 2);
    EXPECT_EQ(marks(todayOff), Marks{});
    EXPECT_EQ(marks(todaySpecial), Marks{});
    EXPECT_TRUE(marks(soldOut).soldOut);
}

TEST_F(MenuTodayTest, OverlappingChecksOfOneNewDateRaiseTheVersionOnce)
{
    const std::int64_t v = version();
    // Both tasks start before either is waited for. The first check of a new service counts as a
    // new date and raises the version even with no marks to clear; the second must see that the
    // date is already taken.
    auto first = menu.checkDay();
    auto second = menu.checkDay();
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_FALSE(runTask(std::move(second)));
    EXPECT_EQ(version(), v + 1);
}

TEST_F(MenuTodayTest, StartingTheWatchChecksAtOnceAndAgainOnlyOnANewDate)
{
    const std::int64_t v = version();
    menu.startDayWatch();
    // The check may go on after startDayWatch returns, so the test waits for the version.
    ASSERT_TRUE(runUntil([&] { return version() == v + 1; }));
    // A check on the same date decides at once, without touching the database.
    menu.startDayWatch();
    EXPECT_EQ(version(), v + 1);
    // Calling startDayWatch again checks at once, so the test need not wait for a timer.
    now = now.addDays(1);
    menu.startDayWatch();
    EXPECT_TRUE(runUntil([&] { return version() == v + 2; }));
    menu.stopDayWatch();
}

} // namespace
} // namespace ostrel::test
