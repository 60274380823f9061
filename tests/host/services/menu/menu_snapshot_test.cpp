/*
 * Checks what a menu snapshot holds, when the kept one is reused and when watchers get a new one.
 * Tests save records through the services, sometimes change rows or the clock behind them, and
 * then read the result from snapshot, currentMenu, menuJson or watchMenu. Since the kept snapshot
 * and its JSON are handed out as shared pointers, comparing pointers tells reuse from a rebuild.
 * The fixture's clock decides the snapshot's date and which promotions run.
 */
#include "core/json.h"
#include "host/db/sql/sql_error.h"
#include "host/db/tables/floor_tables.h"

#include <functional>

#include "host/services/menu/menu_fixture.h"

namespace ostrel::test {
namespace {

class MenuSnapshotTest : public MenuFixture {
protected:
    // Writes the sort column past the service, which numbers saved records itself, so that a test
    // can give two rows the same sort.
    template <typename Row>
    void setSort(std::int64_t id, std::int64_t sort)
    {
        // The template keyword is needed because Companion<Row>() depends on Row; without it the <
        // after set would be read as less-than.
        runTask(db.run([id, sort](Connection& c) {
            updateRows(c, Companion<Row>().template set<&Row::sort>(sort), "id = ?", {id});
        }));
    }

    std::int64_t addTable(const char* label)
    {
        // Names no floor; the floor test below expects such a table in the first floor's layout
        // and not in the terrace's.
        const auto values = DiningTablesCompanion()
                                .set<&DiningTableRow::label>(QString::fromUtf8(label))
                                .set<&DiningTableRow::posX>(100)
                                .set<&DiningTableRow::posY>(100)
                                .set<&DiningTableRow::width>(80)
                                .set<&DiningTableRow::height>(80);
        return runTask(db.run([values](Connection& c) { return insertRow(c, values); }));
    }

    template <typename Record>
    static std::vector<std::int64_t> ids(const std::vector<Record>& records)
    {
        std::vector<std::int64_t> out;
        for (const Record& record : records)
            out.push_back(record.id);
        return out;
    }
};

TEST_F(MenuSnapshotTest, EveryListComesBySortThenId)
{
    std::vector<std::int64_t> categories;
    for (const char* name : {"A", "B", "C"})
        categories.push_back(addCategory(name));
    std::vector<std::int64_t> dishes;
    for (const char* name : {"A", "B", "C"})
        dishes.push_back(addDish(categories[0], name));
    // This value carries no id, so saving it three times adds three groups, each with its own
    // three options.
    ModifierGroup size{.name = english("Size"),
                       .options = {ModifierOption{.name = english("S")}, ModifierOption{.name = english("M")},
                                   ModifierOption{.name = english("L")}}};
    std::vector<std::int64_t> groups{runTask(menu.saveModifierGroup(size)), runTask(menu.saveModifierGroup(size)),
                                     runTask(menu.saveModifierGroup(size))};
    // Group 1 is the first one saved in the fresh database. It gets sort 1 below and so ends up
    // last, which is why its options are checked at index 2.
    const auto options = rows<ModifierOptionRow>("WHERE group_id = 1 ORDER BY id");

    // Sorts 1, 0, 0 everywhere: the second and third tie and keep their id order.
    const std::vector<std::int64_t> sorts{1, 0, 0};
    for (std::size_t i = 0; i < sorts.size(); ++i) {
        setSort<CategoryRow>(categories[i], sorts[i]);
        setSort<MenuItem>(dishes[i], sorts[i]);
        setSort<ModifierGroupRow>(groups[i], sorts[i]);
        setSort<ModifierOptionRow>(options[i].id, sorts[i]);
    }
    const MenuSnapshot snapshot = runTask(menu.snapshot());
    // With ids 1, 2, 3 and sorts 1, 0, 0 the expected order is 2, 3, 1.
    const auto expected = [](const std::vector<std::int64_t>& v) { return std::vector<std::int64_t>{v[1], v[2], v[0]}; };
    EXPECT_EQ(ids(snapshot.categories), expected(categories));
    EXPECT_EQ(ids(snapshot.items), expected(dishes));
    EXPECT_EQ(ids(snapshot.modifierGroups), expected(groups));
    EXPECT_EQ(ids(snapshot.modifierGroups.at(2).options), expected(ids(options)));
}

TEST_F(MenuSnapshotTest, RecordsCarryEveryStoredValueHiddenAndStaleOnesIncluded)
{
    RestaurantSettings restaurant;
    restaurant.name = QStringLiteral("Khan Grill");
    runTask(settings.saveRestaurant(restaurant));
    const std::int64_t visible = addCategory("Mains");
    // Minute 1320 is 22:00 and 120 is 02:00, so the start lies after the end; the pair must come
    // back just as saved, and the hidden category must be listed too.
    const std::int64_t hidden = runTask(menu.saveCategory(
        english("Late"), {.visible = false, .availableFrom = 1320, .availableTo = 120, .availableDays = {5, 6}}));
    // A group without options must still appear in the snapshot, and a dish may refer to it.
    ModifierGroup empty{.name = english("Nothing yet"), .minSelect = 0, .maxSelect = 2};
    empty.id = runTask(menu.saveModifierGroup(empty));

    // Gives many fields a value of their own, so one lost between saving and reading breaks the
    // comparison with full below.
    MenuItem full = dish(visible, "Hidden soup", 1250);
    full.visible = false;
    full.description = english("Clear broth");
    full.imageId = QStringLiteral("abc123");
    full.tags = {QStringLiteral("new")};
    full.modifierGroupIds = {empty.id};
    full.allergens = {QStringLiteral("celery")};
    full.allergensChecked = true;
    full.spiceLevel = 2;
    full.calories = 320;
    full.prepMinutes = 12;
    full.stock = 8;
    // No dish has id 7 or 3 here, and the order is not ascending: the list must come back
    // untouched.
    full.pairsWith = {7, 3};
    full.availableDays = {1, 2};
    full.specialDate = QStringLiteral("2026-05-03");
    full.id = runTask(menu.saveItem(full));
    MenuItem plain = dish(hidden, "Night noodles");
    plain.id = runTask(menu.saveItem(plain));

    const MenuSnapshot snapshot = runTask(menu.snapshot());
    EXPECT_EQ(snapshot.version, version());
    EXPECT_EQ(snapshot.settings, restaurant);
    EXPECT_EQ(snapshot.today, QStringLiteral("2026-05-04"));
    EXPECT_TRUE(snapshot.ratings);
    ASSERT_EQ(snapshot.categories.size(), 2u);
    EXPECT_EQ(snapshot.categories[1], (MenuCategory{.id = hidden,
                                                    .name = english("Late"),
                                                    .sort = 1,
                                                    .visible = false,
                                                    .availableFrom = 1320,
                                                    .availableTo = 120,
                                                    .availableDays = {5, 6}}));
    ASSERT_EQ(snapshot.items.size(), 2u);
    // The service numbered the dishes on saving. The second gets 1 although it is in another
    // category, so the count runs across categories.
    full.sort = 0;
    EXPECT_EQ(snapshot.items[0], full);
    plain.sort = 1;
    EXPECT_EQ(snapshot.items[1], plain);
    EXPECT_TRUE(snapshot.items[1].modifierGroupIds.empty());
    // The stored special date is the day before today, so the item still carries it but counts as
    // available.
    EXPECT_EQ(snapshot.todayOf(snapshot.items[0]), DishToday::available);
    ASSERT_EQ(snapshot.modifierGroups.size(), 1u);
    EXPECT_EQ(snapshot.modifierGroups[0], empty);
}

TEST_F(MenuSnapshotTest, StoredMinutesAndWeekdaysBeyondAnIntLeaveTheRowOutInsteadOfWrapping)
{
    const std::int64_t category = addCategory("Mains");
    addDish(category, "Soup");
    // 2^32 + 600 would read as minute 600, 2^32 + 1 as Monday.
    const char* const updates[] = {
        "UPDATE categories SET available_from = 4294967896",
        "UPDATE categories SET available_days = '[4294967297]'",
        "UPDATE items SET available_days = '[1, 4294967297]'",
    };
    for (const char* update : updates) {
        runTask(db.run([update](Connection& c) { c.execute(update); }));
        const MenuSnapshot read = runTask(menu.snapshot());
        // One category and one dish normally add up to 2. A sum of 1 means the damaged row was
        // dropped while the other was still read.
        EXPECT_EQ(read.categories.size() + read.items.size(), 1U) << update;
        // Mends both rows, so the next pass again has a single damaged value.
        runTask(db.run([](Connection& c) {
            c.execute("UPDATE categories SET available_from = NULL, available_days = '[]'");
            c.execute("UPDATE items SET available_days = '[]'");
        }));
    }
    EXPECT_NO_THROW(runTask(menu.snapshot()));
}

TEST_F(MenuSnapshotTest, CarriesTheAskedFloorAndTheRunningPromotions)
{
    // Made before the terrace; this is the floor a snapshot gives when none is asked for.
    const std::int64_t first = runTask(db.ensureFirstFloor());
    const std::int64_t terrace = runTask(floorPlan.addFloor(QStringLiteral("Terrace")));
    const std::int64_t table = addTable("T1");

    Promotion always;
    always.id = QStringLiteral("always");
    always.name = english("Always");
    always.percentOff = 10;
    runTask(promotions.save(always));
    // A copy of the unlimited promotion whose end lies a minute before now, so the end date alone
    // keeps it out of the snapshot.
    Promotion ended = always;
    ended.id = QStringLiteral("ended");
    ended.endsAt = now.addSecs(-60);
    runTask(promotions.save(ended));

    const MenuSnapshot onFirst = runTask(menu.snapshot());
    EXPECT_EQ(onFirst.floor.floorId, first);
    ASSERT_EQ(onFirst.floor.tables.size(), 1u);
    EXPECT_EQ(onFirst.floor.tables[0].tableId, table);
    ASSERT_EQ(onFirst.promotions.size(), 1u);
    EXPECT_EQ(onFirst.promotions[0].id, QStringLiteral("always"));
    EXPECT_EQ(onFirst.promotions[0].until, std::nullopt);

    const MenuSnapshot onTerrace = runTask(menu.snapshot(terrace));
    EXPECT_EQ(onTerrace.floor.floorId, terrace);
    EXPECT_TRUE(onTerrace.floor.tables.empty());
}

TEST_F(MenuSnapshotTest, TheKeptSnapshotServesUntilSomethingItWasBuiltFromChanges)
{
    const std::int64_t soup = addDish(addCategory(), "Soup");
    const std::int64_t table = addTable("T1");
    Promotion lunch;
    lunch.id = QStringLiteral("lunch");
    lunch.name = english("Lunch");
    lunch.percentOff = 10;
    // Runs from 13:00 to 14:00 while the clock stands at 12:00, so the promotion is stored but not
    // yet running.
    lunch.fromMinute = 13 * 60;
    lunch.toMinute = 14 * 60;
    runTask(promotions.save(lunch));

    auto kept = runTask(menu.currentMenu());
    const auto json = runTask(menu.menuJson());
    // Compares pointers, not contents: asking twice without a change must return the same object.
    EXPECT_EQ(runTask(menu.currentMenu()), kept);
    EXPECT_EQ(runTask(menu.menuJson()), json);
    EXPECT_EQ(*json, dumpJson(kept->toJson()));

    // None of these raises the menu version except the one that says so.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<bool(const MenuSnapshot&)> shows;
    };
    // The changes build on each other. The clock goes from 12:00 on 4 May to 12:00 on 5 May and
    // then to 13:00, minute 780, which is the first minute of the promotion.
    const std::vector<Change> changes{
        {"portions taken behind the menu's back", [&] { setStoredStock(soup, 0); },
         [&](const MenuSnapshot& s) { return s.item(soup)->stock == 0; }},
        {"a table renamed",
         [&] {
             runTask(db.run([table](Connection& c) {
                 updateRows(c, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("Window")), "id = ?",
                            {table});
             }));
         },
         [](const MenuSnapshot& s) { return s.floor.tables.at(0).label == QStringLiteral("Window"); }},
        {"the menu version raised", [&] { runTask(settings.bumpMenuVersion()); },
         [&](const MenuSnapshot& s) { return s.version == version(); }},
        {"a new day", [&] { now = now.addDays(1); },
         [](const MenuSnapshot& s) { return s.today == QStringLiteral("2026-05-05"); }},
        {"a promotion's hour come", [&] { now = now.addSecs(3600); },
         [](const MenuSnapshot& s) { return s.promotions.size() == 1; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const auto fresh = runTask(menu.currentMenu());
        // The old snapshot is still held by kept, so a new one cannot get the same address and
        // pass for it.
        EXPECT_NE(fresh, kept);
        EXPECT_TRUE(change.shows(*fresh));
        EXPECT_EQ(runTask(menu.currentMenu()), fresh);
        EXPECT_EQ(*runTask(menu.menuJson()), dumpJson(fresh->toJson()));
        kept = fresh;
    }
}

TEST_F(MenuSnapshotTest, TheKeptSnapshotFollowsTheClockWithinAMinute)
{
    Promotion flash;
    flash.id = QStringLiteral("flash");
    flash.name = english("Flash");
    flash.percentOff = 10;
    flash.startsAt = at(2026, 5, 4, 23, 59, 59);
    runTask(promotions.save(flash));

    // The clock reads 23:59:58.5 and then 23:59:58.9. Both come before the start at 23:59:59, so
    // the same snapshot must serve.
    now = at(2026, 5, 4, 23, 59, 58).addMSecs(500);
    const auto before = runTask(menu.currentMenu());
    EXPECT_TRUE(before->promotions.empty());
    now = now.addMSecs(400);
    EXPECT_EQ(runTask(menu.currentMenu()), before);

    struct Moment {
        const char* what;
        QDateTime at;
        QString today;
        std::size_t promotions;
    };
    // Visited in this order without any stored change. The start is inclusive, a new date needs a
    // new snapshot, and moving the clock back to 23:59:58.9 must drop the snapshot already built
    // for the next day.
    const Moment moments[] = {
        {"a promotion's start inside the minute", at(2026, 5, 4, 23, 59, 59), QStringLiteral("2026-05-04"), 1},
        {"midnight", at(2026, 5, 5, 0, 0, 0).addMSecs(100), QStringLiteral("2026-05-05"), 1},
        {"the clock set back", at(2026, 5, 4, 23, 59, 58).addMSecs(900), QStringLiteral("2026-05-04"), 0},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        now = m.at;
        const auto kept = runTask(menu.currentMenu());
        EXPECT_EQ(kept->today, m.today);
        EXPECT_EQ(kept->promotions.size(), m.promotions);
    }
}

TEST_F(MenuSnapshotTest, CallersFindingTheMenuStaleTogetherShareOneBuild)
{
    addDish(addCategory(), "Soup");
    const auto before = runTask(menu.menuJson());
    runTask(settings.bumpMenuVersion());
    // QCoro tasks start running when they are called, so all four requests are under way before
    // the first is waited for.
    std::vector<QCoro::Task<std::shared_ptr<const std::string>>> asking;
    for (int i = 0; i < 4; ++i)
        asking.push_back(menu.menuJson());
    std::vector<std::shared_ptr<const std::string>> texts;
    for (auto& a : asking)
        texts.push_back(runTask(std::move(a)));
    EXPECT_NE(texts.front(), before);
    // One shared pointer for all four means one build; separate builds would give separate
    // strings.
    for (const auto& text : texts)
        EXPECT_EQ(text, texts.front());
}

TEST_F(MenuSnapshotTest, WatchFollowsMenuFloorPlanTableAndSettingsChanges)
{
    const std::int64_t table = addTable("T1");
    std::vector<MenuSnapshot> seen;
    auto watching = menu.watchMenu().listen([&](const MenuSnapshot& s) { seen.push_back(s); });
    // Listening delivers a first snapshot without any change being made.
    ASSERT_TRUE(runUntil([&] { return seen.size() == 1; }));

    // Looks at the latest snapshot alone, so the test does not depend on how many snapshots a
    // change brings.
    const auto waitFor = [&](auto holds) { return runUntil([&] { return !seen.empty() && holds(seen.back()); }); };
    const std::int64_t mains = addCategory();
    EXPECT_TRUE(waitFor([&](const MenuSnapshot& s) { return s.categories.size() == 1; }));
    addDish(mains, "Soup");
    EXPECT_TRUE(waitFor([&](const MenuSnapshot& s) { return s.items.size() == 1; }));

    FloorLayout layout = runTask(floorPlan.layout());
    layout.tables.at(0).x = 300;
    runTask(floorPlan.save(layout));
    EXPECT_TRUE(waitFor([&](const MenuSnapshot& s) { return s.floor.tables.at(0).x == 300; }));

    // Written straight to the table, so the watch has to follow the stored rows and not just calls
    // on the floor plan service.
    runTask(db.run([table](Connection& c) {
        updateRows(c, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("Window")), "id = ?", {table});
    }));
    EXPECT_TRUE(waitFor([&](const MenuSnapshot& s) { return s.floor.tables.at(0).label == QStringLiteral("Window"); }));

    RestaurantSettings renamed;
    renamed.name = QStringLiteral("Khan Grill");
    runTask(settings.saveRestaurant(renamed));
    EXPECT_TRUE(waitFor([&](const MenuSnapshot& s) { return s.settings.name == QStringLiteral("Khan Grill"); }));

    // A load under way when listening stops still runs to its end; it must end before the service.
    watching.cancel();
    runTask(menu.snapshot());
}

} // namespace
} // namespace ostrel::test
