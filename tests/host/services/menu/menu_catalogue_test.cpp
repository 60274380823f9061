/*
 * Checks the editing side of the menu service: saving, ordering and deleting categories, dishes
 * and option groups. Tests change the menu through the service, read the rows back, and compare
 * the menu version and the activity entries with values taken before the step. A change that goes
 * through normally raises the version once, while a refused or failed one must leave rows, version
 * and entries as they were. Rules with many combinations are written as tables of cases run
 * through one loop.
 */
#include "core/refused_action.h"
#include "host/db/sql/sql_error.h"

#include "host/services/menu/menu_fixture.h"
#include "support/refusal.h"

#include <functional>
#include <stdexcept>
#include <utility>

namespace ostrel::test {
namespace {

using MenuCatalogueTest = MenuFixture;

TEST_F(MenuCatalogueTest, SavedDishKeepsTheStockSpiceAndWeekdayRules)
{
    const std::int64_t mains = addCategory();
    // The first five fields are what the editor sends and the last three what must be stored,
    // apart from the stock, which is stored as sent.
    struct Case {
        std::optional<std::int64_t> stock;
        bool markedSoldOut;
        std::int64_t spice;
        std::vector<int> days;
        bool storedSoldOut;
        std::int64_t storedSpice;
        std::vector<int> storedDays;
    };
    // In the first case a stock of 0 forces sold out, spice 7 is held to 3, and the days 7, 1, 1,
    // 9, 0 become 1, 7: sorted, without the repeat and without values outside 1 to 7. Spice below
    // 0 becomes 0. Without a count the staff's own mark decides, and a negative count is sold out
    // like 0.
    const std::vector<Case> cases{
        {0, false, 7, {7, 1, 1, 9, 0}, true, 3, {1, 7}},
        {std::nullopt, false, -2, {}, false, 0, {}},
        {std::nullopt, true, 2, {3}, true, 2, {3}},
        {-4, false, 1, {}, true, 1, {}},
        {5, false, 0, {}, false, 0, {}},
    };
    for (const Case& c : cases) {
        MenuItem d = dish(mains, "Soup");
        d.stock = c.stock;
        d.soldOut = c.markedSoldOut;
        d.spiceLevel = c.spice;
        d.availableDays = c.days;
        const MenuItem stored = storedDish(runTask(menu.saveItem(d)));
        EXPECT_EQ(stored.soldOut, c.storedSoldOut) << stored.toJson().dump();
        EXPECT_EQ(stored.spiceLevel, c.storedSpice);
        EXPECT_EQ(stored.availableDays, c.storedDays);
        EXPECT_EQ(stored.stock, c.stock);
    }
}

TEST_F(MenuCatalogueTest, EditorLeftStockAloneKeepsWhatOrdersTook)
{
    const std::int64_t mains = addCategory();
    struct Case {
        // Two levels of optional: the outer one is empty when the caller does not say what the
        // editor opened with, the inner one when the dish had no count at that time.
        std::optional<std::optional<std::int64_t>> whenOpened;
        std::optional<std::int64_t> storedMeanwhile;
        std::optional<std::int64_t> saved;
        std::optional<std::int64_t> expected;
        bool soldOut;
    };
    // If the saved count equals the opened one, the editor left it alone and the stored count
    // wins: opened 10, now 3, saved 10 gives 3. Saving 12 is a real edit and gives 12. Without an
    // opening value the saved count is taken as it is, and clearing the field removes the count.
    const std::vector<Case> cases{
        {std::optional<std::int64_t>(10), 3, 10, 3, false},
        {std::optional<std::int64_t>(10), 3, 12, 12, false},
        {std::optional<std::int64_t>(10), 0, 10, 0, true},
        {std::optional<std::int64_t>(std::nullopt), 4, std::nullopt, 4, false},
        {std::nullopt, 3, 10, 10, false},
        {std::optional<std::int64_t>(10), 3, std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        MenuItem d = dish(mains, "Dumplings");
        d.id = addDish(mains, "Dumplings", 10);
        // Plays the orders that came in while the editor was open; d itself still knows nothing of
        // the new count.
        setStoredStock(d.id, c.storedMeanwhile);
        d.stock = c.saved;
        runTask(menu.saveItem(d, {.stockWhenOpened = c.whenOpened}));
        const MenuItem stored = storedDish(d.id);
        EXPECT_EQ(stored.stock, c.expected) << stored.toJson().dump();
        // Follows the count that ends up stored, so the case where orders took the last portion is
        // sold out although the editor sent 10.
        EXPECT_EQ(stored.soldOut, c.soldOut);
    }
}

// The editor's count follows the stock rule, as orders do: a dish that ran out is back once
// restocked, a mark staff set while portions were left stays, and a mark changed here stands.
TEST_F(MenuCatalogueTest, ARunOutDishRestockedInTheEditorIsBackOnTheMenu)
{
    const std::int64_t mains = addCategory();
    struct Case {
        const char* name;
        std::int64_t stored;
        bool storedSoldOut;
        std::int64_t saved;
        bool savedSoldOut;
        bool soldOut;
    };
    // Fields are the stored count and mark, the saved count and mark, and the mark expected. The
    // first two cases differ only in the stored count: from 0 to 10 the mark was due to running
    // out and goes, from 5 to 10 it was set by hand and stays.
    const Case cases[] = {
        {"run out, restocked", 0, true, 10, true, false},
        {"marked by hand with portions left", 5, true, 10, true, true},
        {"counted down to nothing", 5, false, 0, false, true},
        {"restocked and marked here", 0, true, 10, false, false},
        {"marked here with portions left", 5, false, 5, true, true},
    };
    for (const Case& c : cases) {
        MenuItem d = dish(mains, "Dumplings");
        d.id = addDish(mains, "Dumplings", c.stored);
        // Sets the mark directly in the row, because a save through the service would apply the
        // very rule being tested. The id and the mark are captured by value.
        runTask(db.run([id = d.id, soldOut = c.storedSoldOut](Connection& connection) {
            updateRows(connection, ItemsCompanion().set<&MenuItem::soldOut>(soldOut), "id = ?", {id});
        }));
        d.stock = c.saved;
        d.soldOut = c.savedSoldOut;
        // The opening count equals the stored one, so no order interferes and the case depends on
        // the edit alone.
        runTask(menu.saveItem(d, {.stockWhenOpened = std::optional<std::int64_t>(c.stored)}));
        EXPECT_EQ(storedDish(d.id).soldOut, c.soldOut) << c.name;
    }
}

TEST_F(MenuCatalogueTest, NewRowsGoLastAndSavingKeepsTheirPlace)
{
    const std::int64_t starters = addCategory("Starters");
    const std::int64_t mains = addCategory("Mains");
    // Gives Mains position 0 and Starters 1, the reverse of the order they were created in, so a
    // save that reset the position would be noticed.
    runTask(menu.reorderCategories({mains, starters}));
    runTask(menu.saveCategory(english("Starters"), {.id = starters, .visible = false, .availableDays = {6, 7}}));
    const std::int64_t desserts = addCategory("Desserts");

    // The rows come in the order of creation here, not by sort: Starters is first although its
    // sort is 1.
    const auto categories = rows<CategoryRow>();
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0].sort, 1);
    EXPECT_FALSE(categories[0].visible);
    EXPECT_EQ(categories[0].availableDays, (std::vector<std::int64_t>{6, 7}));
    EXPECT_EQ(categories[1].sort, 0);
    EXPECT_EQ(categories[2].id, desserts);
    // Goes behind the highest position in use, 1.
    EXPECT_EQ(categories[2].sort, 2);

    // A later save without a window or weekdays clears them.
    runTask(menu.saveCategory(english("Starters"), {.id = starters}));
    EXPECT_TRUE(rows<CategoryRow>().front().availableDays.empty());

    MenuItem soup = dish(mains, "Soup");
    soup.id = addDish(mains, "Soup");
    const std::int64_t stew = addDish(mains, "Stew");
    // Saved again after Stew was added: an existing dish must keep position 0 and not move to the
    // end as a new one would.
    runTask(menu.saveItem(soup));
    EXPECT_EQ(storedDish(soup.id).sort, 0);
    EXPECT_EQ(storedDish(stew).sort, 1);
}

TEST_F(MenuCatalogueTest, ReorderWritesListPositionsOnly)
{
    const std::int64_t mains = addCategory();
    const std::int64_t one = addDish(mains, "One");
    const std::int64_t two = addDish(mains, "Two");
    const std::int64_t three = addDish(mains, "Three");
    const std::int64_t four = addDish(mains, "Four");
    const QStringList before = entries();
    const std::int64_t v = version();

    // 999 matches no dish but still uses up position 2, so Two gets 3. Four is not in the list and
    // keeps the 3 it had, which means two dishes can share a position.
    runTask(menu.reorderItems({three, one, 999, two}));

    EXPECT_EQ(storedDish(three).sort, 0);
    EXPECT_EQ(storedDish(one).sort, 1);
    EXPECT_EQ(storedDish(two).sort, 3);
    EXPECT_EQ(storedDish(four).sort, 3);
    // The whole list counts as one change, and reordering writes no activity entry.
    EXPECT_EQ(version(), v + 1);
    EXPECT_EQ(entries(), before);
}

TEST_F(MenuCatalogueTest, DishOptionGroupLinksFollowTheSavedOrder)
{
    const std::int64_t mains = addCategory();
    std::vector<std::int64_t> groups;
    for (const char* name : {"Size", "Side", "Sauce", "Extras", "Drink"}) {
        ModifierGroup g;
        g.name = english(name);
        groups.push_back(runTask(menu.saveModifierGroup(g)));
    }
    MenuItem d = dish(mains, "Burger");
    // Listed against the order of creation, so links stored by group id would fail the comparison.
    d.modifierGroupIds = {groups[4], groups[1]};
    d.id = runTask(menu.saveItem(d));
    // Reads the rows again on each call, so it can be used after every save.
    const auto links = [&] {
        std::vector<std::int64_t> ids;
        for (const auto& link : rows<ItemModifierGroupRow>("ORDER BY sort"))
            ids.push_back(link.groupId);
        return ids;
    };
    EXPECT_EQ(links(), (std::vector<std::int64_t>{groups[4], groups[1]}));
    // The saved list replaces the links: a group missing from it is unlinked.
    d.modifierGroupIds = {groups[1]};
    runTask(menu.saveItem(d));
    EXPECT_EQ(links(), (std::vector<std::int64_t>{groups[1]}));
}

TEST_F(MenuCatalogueTest, EntriesNameThingsInTheDefaultLanguageWithPriceChanges)
{
    RestaurantSettings restaurant;
    // A default language other than English, so an entry that used the English name would show.
    restaurant.defaultLanguage = QStringLiteral("de");
    restaurant.currencySymbol = QStringLiteral("€");
    restaurant.currencyDecimals = 2;
    restaurant.currencySymbolFirst = false;
    runTask(settings.saveRestaurant(restaurant));
    // Taken after the settings are saved, so anything logged for them is not counted below.
    const QStringList before = entries();

    const std::int64_t mains =
        runTask(menu.saveCategory(LText({{QStringLiteral("en"), QStringLiteral("Mains")}, {QStringLiteral("de"), QStringLiteral("Hauptgerichte")}})));
    MenuItem d = dish(mains, "Soup", 450);
    d.name = LText({{QStringLiteral("en"), QStringLiteral("Soup")}, {QStringLiteral("de"), QStringLiteral("Suppe")}});
    d.id = runTask(menu.saveItem(d));
    d.price = 1250;
    runTask(menu.saveItem(d));
    // Nothing has changed since the previous save. It is still logged, but without the price part.
    runTask(menu.saveItem(d));

    const QStringList added = entries().mid(before.size());
    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added[0], QStringLiteral("category_added: Hauptgerichte"));
    EXPECT_EQ(added[1], QStringLiteral("item_added: Suppe"));
    // The prices are formatted with the same settings the service should use, so the test does not
    // fix the format itself.
    EXPECT_EQ(added[2], QStringLiteral("item_changed: Suppe · ") + restaurant.money()(450) + QStringLiteral(" → ")
                            + restaurant.money()(1250));
    EXPECT_EQ(added[3], QStringLiteral("item_changed: Suppe"));
}

TEST_F(MenuCatalogueTest, SilentSavesNeitherRaiseNorLog)
{
    const std::int64_t v = version();
    // Both switches are off for a category, a dish and a group in turn; the rows are written, but
    // nobody is told.
    const std::int64_t mains = runTask(menu.saveCategory(english("Mains"), {.bump = false, .log = false}));
    runTask(menu.saveItem(dish(mains, "Soup"), {.bump = false, .log = false}));
    ModifierGroup g;
    g.name = english("Size");
    runTask(menu.saveModifierGroup(g, {.bump = false, .log = false}));
    EXPECT_EQ(version(), v);
    EXPECT_TRUE(entries().isEmpty());

    // The two switches work apart from each other: the version goes up by one and the log stays
    // empty.
    runTask(menu.saveItem(dish(mains, "Stew"), {.bump = true, .log = false}));
    EXPECT_EQ(version(), v + 1);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(MenuCatalogueTest, CategoryHoldingAHiddenDishIsNotDeleted)
{
    const std::int64_t mains = addCategory();
    MenuItem hidden = dish(mains, "Secret");
    // A hidden dish is easy to overlook in the editor, yet it still holds the category.
    hidden.visible = false;
    const std::int64_t secret = runTask(menu.saveItem(hidden));
    const std::int64_t v = version();
    const QStringList before = entries();

    // The inner catch checks the message and throws again, so the outer check still sees the
    // exception and its type.
    EXPECT_THROW(
        {
            try {
                runTask(menu.deleteCategory(mains));
            } catch (const RefusedAction& e) {
                EXPECT_STREQ(e.what(), "Move or delete the items in this category first");
                throw;
            }
        },
        RefusedAction);
    EXPECT_EQ(rows<CategoryRow>().size(), 1u);
    EXPECT_EQ(version(), v);
    EXPECT_EQ(entries(), before);

    // Once the dish is gone the same call succeeds. Each deletion raises the version and logs one
    // entry.
    runTask(menu.deleteItem(secret));
    runTask(menu.deleteCategory(mains));
    EXPECT_TRUE(rows<CategoryRow>().empty());
    EXPECT_EQ(version(), v + 2);
    EXPECT_EQ(entries().mid(before.size()), (QStringList{"item_deleted: Secret", "category_deleted: Mains"}));
}

TEST_F(MenuCatalogueTest, MissingIdsAreRefusedWithoutAnyChange)
{
    const std::int64_t mains = addCategory();
    const std::int64_t soup = addDish(mains, "Soup");
    constexpr std::int64_t kMissing = 999;
    MenuItem ghost = dish(mains, "Ghost");
    ghost.id = kMissing;
    ModifierGroup ghostGroup;
    ghostGroup.id = kMissing;
    ghostGroup.name = english("Ghost");
    // With an option in the group, a save that wrote options before finding the group missing
    // would leave a row behind, which the check at the end would find.
    ghostGroup.options = {ModifierOption{.name = english("Large")}};

    struct Case {
        const char* what;
        std::function<QCoro::Task<>()> call;
        const char* message;
    };
    // Turns a task with a result into one without, so that all the calls fit one function type.
    // The task is taken by value and so lives in the coroutine until it has been awaited.
    const auto discard = [](auto task) -> QCoro::Task<> { co_await task; };
    // Each call is wrapped in a function so that it starts inside the loop, where its refusal can
    // be caught.
    const std::vector<Case> cases{
        {"saveCategory", [&] { return discard(menu.saveCategory(english("X"), {.id = kMissing})); },
         MenuService::kCategoryMissing},
        {"deleteCategory", [&] { return menu.deleteCategory(kMissing); }, MenuService::kCategoryMissing},
        {"setCategorySoldOut", [&] { return menu.setCategorySoldOut(kMissing, true); }, MenuService::kCategoryMissing},
        {"saveItem", [&] { return discard(menu.saveItem(ghost)); }, MenuService::kDishMissing},
        {"deleteItem", [&] { return menu.deleteItem(kMissing); }, MenuService::kDishMissing},
        {"setToday", [&] { return menu.setToday(kMissing, DishToday::special); }, MenuService::kDishMissing},
        {"saveModifierGroup", [&] { return discard(menu.saveModifierGroup(ghostGroup)); }, MenuService::kGroupMissing},
        {"deleteModifierGroup", [&] { return menu.deleteModifierGroup(kMissing); }, MenuService::kGroupMissing},
    };
    // Read after the setup, which raises the version and writes entries of its own.
    const std::int64_t v = version();
    const QStringList before = entries();
    for (const Case& c : cases) {
        try {
            runTask(c.call());
            ADD_FAILURE() << c.what << " was not refused";
        } catch (const RefusedAction& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    EXPECT_EQ(version(), v);
    EXPECT_EQ(entries(), before);
    // Ghost must not have been inserted as a new dish under its unknown id.
    EXPECT_EQ(rows<MenuItem>().size(), 1u);
    EXPECT_EQ(storedDish(soup).name, english("Soup"));
    EXPECT_TRUE(rows<ModifierOptionRow>().empty());
    EXPECT_EQ(rows<CategoryRow>().front().name, english("Mains"));
}

TEST_F(MenuCatalogueTest, GroupSaveKeepsOnlyItsOwnListedOptions)
{
    const auto option = [](std::int64_t id, const char* name, std::int64_t delta = 0) {
        return ModifierOption{.id = id, .name = english(name), .priceDelta = delta};
    };
    // Id 0 marks an option as new.
    ModifierGroup size{.name = english("Size"), .options = {option(0, "Small"), option(0, "Medium"), option(0, "Large")}};
    size.id = runTask(menu.saveModifierGroup(size));
    ModifierGroup sauce{.name = english("Sauce"), .options = {option(0, "Chili")}};
    sauce.id = runTask(menu.saveModifierGroup(sauce));
    // The groups are the first two of a new database, hence the ids 1 and 2 in the queries.
    const auto sizeOptions = rows<ModifierOptionRow>("WHERE group_id = 1 ORDER BY sort");
    ASSERT_EQ(sizeOptions.size(), 3u);
    const std::int64_t chili = rows<ModifierOptionRow>("WHERE group_id = 2").front().id;

    // Medium kept and renamed, a new option, and the sauce group's option id: that one is a new
    // option of this group, and the sauce group keeps its own.
    size.options = {option(sizeOptions[1].id, "Regular", 50), option(0, "Huge", 300), option(chili, "Chili")};
    runTask(menu.saveModifierGroup(size));

    const auto after = rows<ModifierOptionRow>("WHERE group_id = 1 ORDER BY sort");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].id, sizeOptions[1].id);
    EXPECT_EQ(after[0].name, english("Regular"));
    EXPECT_EQ(after[0].priceDelta, 50);
    // Positions follow the saved list, so the former second option is now first.
    EXPECT_EQ(after[0].sort, 0);
    EXPECT_EQ(after[1].name, english("Huge"));
    EXPECT_EQ(after[1].sort, 1);
    // Taking over the id would have pulled the option out of the sauce group.
    EXPECT_NE(after[2].id, chili);
    EXPECT_EQ(after[2].sort, 2);
    const auto sauceOptions = rows<ModifierOptionRow>("WHERE group_id = 2");
    ASSERT_EQ(sauceOptions.size(), 1u);
    EXPECT_EQ(sauceOptions.front().id, chili);
    EXPECT_EQ(entries().back(), QStringLiteral("options_saved: Size"));
}

TEST_F(MenuCatalogueTest, GroupLimitsNoOrderCouldMeetAreRefused)
{
    const auto group = [](std::int64_t min, std::int64_t max) {
        return ModifierGroup{.name = english("Size"),
                             .minSelect = min,
                             .maxSelect = max,
                             .options = {ModifierOption{.name = english("Small")},
                                         ModifierOption{.name = english("Large")}}};
    };
    const std::int64_t v = version();
    // A maximum of -1 is refused even with a minimum of 0, so it does not stand for no limit. The
    // others have a negative minimum or a minimum above the maximum, such as 3 of at most 2.
    for (const auto& [min, max] : {std::pair{0, -1}, {-1, 1}, {-1, 0}, {3, 2}, {2, 1}}) {
        EXPECT_EQ(refusal<std::invalid_argument>([&] { runTask(menu.saveModifierGroup(group(min, max))); }),
                  QString::fromLatin1(MenuService::kBadGroupLimits))
            << min << ".." << max;
    }
    EXPECT_TRUE(rows<ModifierGroupRow>().empty());
    EXPECT_EQ(version(), v);

    // No choice at all, or exactly as many as required.
    ModifierGroup stored = group(0, 0);
    stored.id = runTask(menu.saveModifierGroup(stored));
    runTask(menu.saveModifierGroup(group(2, 2)));
    EXPECT_EQ(rows<ModifierGroupRow>().size(), 2u);
    // The limits are checked for an existing group as well, and the refused save leaves the stored
    // maximum at 0.
    stored.maxSelect = -1;
    EXPECT_THROW(runTask(menu.saveModifierGroup(stored)), std::invalid_argument);
    EXPECT_EQ(rows<ModifierGroupRow>().front().maxSelect, 0);
}

TEST_F(MenuCatalogueTest, DeletingAGroupTakesItsOptionsAndLinks)
{
    const std::int64_t mains = addCategory();
    ModifierGroup size{.name = english("Size"), .options = {ModifierOption{.name = english("Small")}}};
    size.id = runTask(menu.saveModifierGroup(size));
    MenuItem d = dish(mains, "Tea");
    // Links the group to a dish, so the deletion has a link to remove besides the option.
    d.modifierGroupIds = {size.id};
    runTask(menu.saveItem(d));

    runTask(menu.deleteModifierGroup(size.id));
    EXPECT_TRUE(rows<ModifierGroupRow>().empty());
    EXPECT_TRUE(rows<ModifierOptionRow>().empty());
    EXPECT_TRUE(rows<ItemModifierGroupRow>("").empty());
    EXPECT_EQ(entries().back(), QStringLiteral("options_deleted: Size"));
}

TEST_F(MenuCatalogueTest, FailedSaveLeavesNothingBehind)
{
    const std::int64_t mains = addCategory();
    MenuItem d = dish(mains, "Soup");
    d.id = addDish(mains, "Soup", 5);
    const std::int64_t v = version();
    const QStringList before = entries();

    // Pairs a valid price change with a link to a group that does not exist. If the dish were
    // written and kept before the link failed, the price would read 9999 below.
    MenuItem badLink = d;
    badLink.price = 9999;
    badLink.modifierGroupIds = {404};
    // The error comes from the database and not from a check in the service, so everything the
    // save had already written must be undone with it.
    EXPECT_THROW(runTask(menu.saveItem(badLink)), SqlError);
    MenuItem badCategory = dish(404, "Orphan");
    EXPECT_THROW(runTask(menu.saveItem(badCategory)), SqlError);

    // 1000 is the price addDish gave the dish.
    EXPECT_EQ(storedDish(d.id).price, 1000);
    EXPECT_EQ(rows<MenuItem>().size(), 1u);
    EXPECT_EQ(version(), v);
    EXPECT_EQ(entries(), before);
}

// Back in stock ends a count with no portions left, which would refuse every order.
TEST_F(MenuCatalogueTest, CategorySoldOutLeavesStockCountsUntilNoneAreLeft)
{
    const std::int64_t mains = addCategory();
    const std::int64_t other = addCategory("Drinks");
    // The three dishes cover a count with portions left, a count of 0 and a hidden dish; Tea
    // stands in another category to show that the change stays within one.
    const std::int64_t counted = addDish(mains, "Counted", 4);
    const std::int64_t empty = addDish(mains, "Empty", 0);
    MenuItem hidden = dish(mains, "Hidden");
    hidden.visible = false;
    const std::int64_t hiddenId = runTask(menu.saveItem(hidden));
    const std::int64_t tea = addDish(other, "Tea");

    // Only the marks change here; hidden dishes are marked too.
    runTask(menu.setCategorySoldOut(mains, true));
    for (const std::int64_t id : {counted, empty, hiddenId})
        EXPECT_TRUE(storedDish(id).soldOut) << id;
    EXPECT_FALSE(storedDish(tea).soldOut);

    runTask(menu.setCategorySoldOut(mains, false));
    for (const std::int64_t id : {counted, empty, hiddenId})
        EXPECT_FALSE(storedDish(id).soldOut) << id;
    EXPECT_EQ(storedDish(counted).stock, 4);
    // The count of 0 is removed and not merely unmarked, as it would make the dish sold out again.
    // The count of 4 is still usable and stays.
    EXPECT_EQ(storedDish(empty).stock, std::nullopt);
    // Each switch of the category logs one entry for the category, not one per dish.
    EXPECT_EQ(entries().mid(entries().size() - 2),
              (QStringList{"category_sold_out: Mains", "category_in_stock: Mains"}));
}

} // namespace
} // namespace ostrel::test
