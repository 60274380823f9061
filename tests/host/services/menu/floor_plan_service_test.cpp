/*
 * Runs the floor plan service against a real database and checks what it returns, stores and
 * announces. Starting rows are mostly written straight to the tables, so the menu version and the
 * activity log move only through the service calls under test. A changing call is then judged by
 * its rows, by the version, which starts at 1 here, and by its log entries. Two conventions run
 * through the tests: a table or zone without a floor belongs to the first floor, and a negative
 * position means a table has not been placed.
 */
#include "host/services/menu/floor_plan_service.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "host/services/staff/settings_fixture.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

// The defaults describe an unplaced table without a floor, so a test names only the columns it
// cares about.
struct TableSpec {
    const char* label = "T";
    std::optional<std::int64_t> floor;
    int x = -1;
    int y = -1;
    int width = 110;
    int height = 90;
    bool archived = false;
};

class FloorPlanServiceTest : public test::SettingsFixture {
protected:
    FloorPlanService plan{db, settings, activity};

    // The floor the new database file starts with, named for the test.
    std::int64_t groundFloor()
    {
        const std::int64_t id = test::runTask(db.ensureFirstFloor());
        const auto values = FloorsCompanion().set<&FloorRow::name>(QStringLiteral("Ground"));
        // Renames the row directly: going through the service would raise the version and add an
        // entry that later checks would count.
        test::runTask(db.run([values, id](Connection& c) { updateRows(c, values, "id = ?", {id}); }));
        return id;
    }
    std::int64_t addFloorRow(const char* name, std::int64_t sort)
    {
        const auto values = FloorsCompanion().set<&FloorRow::name>(QString::fromUtf8(name)).set<&FloorRow::sort>(sort);
        return test::runTask(db.run([values](Connection& c) { return insertRow(c, values); }));
    }
    std::int64_t addTable(TableSpec spec)
    {
        const auto values = DiningTablesCompanion()
                                .set<&DiningTableRow::label>(QString::fromUtf8(spec.label))
                                .set<&DiningTableRow::floorId>(spec.floor)
                                .set<&DiningTableRow::posX>(spec.x)
                                .set<&DiningTableRow::posY>(spec.y)
                                .set<&DiningTableRow::width>(spec.width)
                                .set<&DiningTableRow::height>(spec.height)
                                .set<&DiningTableRow::archived>(spec.archived);
        return test::runTask(db.run([values](Connection& c) { return insertRow(c, values); }));
    }
    std::int64_t addZone(std::optional<std::int64_t> floor, const char* label)
    {
        const auto values = FloorZonesCompanion()
                                .set<&FloorZoneRow::label>(QString::fromUtf8(label))
                                .set<&FloorZoneRow::x>(10)
                                .set<&FloorZoneRow::y>(10)
                                .set<&FloorZoneRow::width>(100)
                                .set<&FloorZoneRow::height>(50)
                                .set<&FloorZoneRow::floorId>(floor);
        return test::runTask(db.run([values](Connection& c) { return insertRow(c, values); }));
    }
    DiningTableRow tableRow(std::int64_t id)
    {
        // at(0) throws when no row has the id, so a table that vanished fails the test instead of
        // reading past the end.
        return test::runTask(db.run([id](Connection& c) { return selectRows<DiningTableRow>(c, "WHERE id = ?", {id}); })).at(0);
    }
    std::vector<FloorZoneRow> zoneRows()
    {
        return test::runTask(db.run([](Connection& c) { return selectRows<FloorZoneRow>(c, "ORDER BY id"); }));
    }
    std::int64_t version() { return test::runTask(settings.menuVersion()); }
    std::vector<std::tuple<QString, QString, QString>> entries()
    {
        std::vector<std::tuple<QString, QString, QString>> out;
        // The day's entries come newest first; putting each one at the front turns them round, so
        // expectations read in the order things happened.
        for (const auto& e : test::runTask(activity.day(QDateTime::currentDateTime())))
            out.insert(out.begin(), {e.action, e.table, e.details});
        return out;
    }
    // Runs the step, expects it refused with the message, and that nothing was announced.
    template <typename Error, typename T>
    void expectRefused(QCoro::Task<T> step, const char* message)
    {
        const auto versionBefore = version();
        const auto entriesBefore = entries();
        // Only Error is caught. A refusal of another type leaves this helper and fails the test,
        // which keeps invalid input and refused actions apart.
        try {
            test::runTask(std::move(step));
            ADD_FAILURE() << "not refused: " << message;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(version(), versionBefore) << message;
        EXPECT_EQ(entries(), entriesBefore) << message;
    }
};

// Keeps the order of the layout, so comparisons check order as well as membership.
std::vector<std::int64_t> tableIds(const FloorLayout& layout)
{
    std::vector<std::int64_t> ids;
    for (const auto& t : layout.tables)
        ids.push_back(t.tableId);
    return ids;
}

TEST_F(FloorPlanServiceTest, NoFloorOrOneBelowOneIsTheFirstFloor)
{
    const std::int64_t ground = groundFloor();
    const std::int64_t roof = addFloorRow("Roof", 1);
    // Has no floor of its own and must still show up on the ground floor.
    const std::int64_t loose = addTable({.label = "A"});
    const std::int64_t onRoof = addTable({.label = "B", .floor = roof});
    // Also without a floor, but archived, so it must be missing from every layout below.
    addTable({.label = "Gone", .archived = true});

    // No id, zero, a negative id and the real id must all lead to the same floor.
    for (const std::optional<std::int64_t> asked : {std::optional<std::int64_t>(), std::optional<std::int64_t>(0),
                                                    std::optional<std::int64_t>(-3), std::optional(ground)}) {
        const FloorLayout layout = test::runTask(plan.layout(asked));
        EXPECT_EQ(layout.floorId, ground);
        EXPECT_EQ(tableIds(layout), std::vector<std::int64_t>{loose});
    }
    EXPECT_EQ(tableIds(test::runTask(plan.layout(roof))), std::vector<std::int64_t>{onRoof});
}

TEST_F(FloorPlanServiceTest, FirstFloorIsMadeWhenThereIsNone)
{
    // Empties the floor table first, since a new database already has one floor. Asking for a
    // layout must then create a floor, and the floors call after it must find that same one and
    // not add a second.
    test::runTask(db.run([](Connection& c) { deleteRows<FloorRow>(c); }));
    const FloorLayout layout = test::runTask(plan.layout());
    const auto floors = test::runTask(plan.floors());
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(layout.floorId, floors.front().id);
    EXPECT_TRUE(layout.tables.empty());
}

TEST_F(FloorPlanServiceTest, PlacedTablesAreShownHeldToTheCanvasAndStoredAsTheyAre)
{
    // The canvas is 1000 wide: a table at 990 with width 100 would end at 1090, so it is shown at
    // 1000 - 100 = 900. The second table is 500 wide and is shown at the limit of 400.
    const std::int64_t wide = addTable({.x = 990, .y = 10, .width = 100});
    const std::int64_t huge = addTable({.x = 0, .y = 300, .width = 500});
    const FloorLayout layout = test::runTask(plan.layout());
    ASSERT_EQ(layout.tables.size(), 2u);
    EXPECT_EQ(layout.tables[0].x, 900);
    EXPECT_EQ(layout.tables[0].width, 100);
    EXPECT_EQ(layout.tables[1].width, 400);
    // The correction applies to the returned layout only; reading a plan must not rewrite the
    // rows.
    EXPECT_EQ(tableRow(wide).posX, 990);
    EXPECT_EQ(tableRow(huge).width, 500);
}

TEST_F(FloorPlanServiceTest, UnplacedTablesAreShownOnFreeSpotsAndStayUnplaced)
{
    const std::int64_t ground = groundFloor();
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(addTable({}));
    const FloorLayout empty = test::runTask(plan.layout());
    // With nothing placed on the floor, unplaced tables take the automatic spots in order, the
    // first table the first spot.
    const auto grid = FloorLayout::autoPositions(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(QPoint(empty.tables[i].x, empty.tables[i].y), grid[i]);
    // A shown spot is only a proposal: the stored position stays negative until a layout is saved.
    for (const std::int64_t id : ids)
        EXPECT_LT(tableRow(id).posX, 0);

    const std::int64_t roof = addFloorRow("Roof", 1);
    // Occupies the spot at 25, 25, so the unplaced table added next has to be shown at the
    // following one, 150, 25.
    addTable({.floor = roof, .x = 25, .y = 25});
    const std::int64_t later = addTable({.floor = roof});
    addTable({.floor = roof, .archived = true});
    const FloorLayout beside = test::runTask(plan.layout(roof));
    // The 4 and the shape are not set by addTable; they are the defaults of a new table.
    EXPECT_EQ(*beside.placement(later), (TablePlacement{later, "T", 4, 150, 25, 110, 90, "rect"}));

    ids.push_back(later);
    // Covers both floors: the three on the ground and the later one on the roof. The placed roof
    // table and the archived one are left out, and comparing sets ignores the order.
    EXPECT_EQ(test::runTask(plan.unplacedTableIds()), std::set<std::int64_t>(ids.begin(), ids.end()));
    EXPECT_EQ(test::runTask(plan.layout(ground)).floorId, ground);
}

TEST_F(FloorPlanServiceTest, SaveStoresPositionsAndMakesTheFloorsZonesThoseOfTheLayout)
{
    const std::int64_t ground = groundFloor();
    const std::int64_t roof = addFloorRow("Roof", 1);
    const std::int64_t table = addTable({.floor = roof});
    const std::int64_t kept = addZone(ground, "Bar");
    // Stored without a floor, so it counts as a ground floor zone; the saved layout does not list
    // it and it must be deleted.
    const std::int64_t dropped = addZone(std::nullopt, "Old wall");
    const std::int64_t elsewhere = addZone(roof, "Terrace");

    const auto zone = [](std::int64_t id, const char* label) {
        // Breaks two limits on purpose: 950 + 100 passes the right edge, so x becomes 900, and the
        // height of 5 is raised to the least allowed, 10.
        return FloorZone{.id = id, .kind = "wall", .label = QString::fromUtf8(label), .x = 950, .y = 0, .width = 100, .height = 5};
    };
    // Floor 0 stands for the first floor. Of the four zones, the first updates an existing row, id
    // 0 asks for a new one, and the other two carry ids that are not zones of this floor and must
    // be ignored.
    const FloorLayout edited{
        .floorId = 0,
        .tables = {TablePlacement{table, "T", 4, 990, 20, 500, 90, "round"}},
        .zones = {zone(kept, "  "), zone(0, " Door "), zone(elsewhere, "Copied"), zone(9999, "Unknown")},
    };
    test::runTask(plan.save(edited));

    const DiningTableRow stored = tableRow(table);
    // Width is limited before x: 500 becomes 400, then x becomes 1000 - 400 = 600. The other way
    // round, 990 would be held to 500 for the old width.
    EXPECT_EQ((std::vector<std::int64_t>{stored.posX, stored.posY, stored.width, stored.height}),
              (std::vector<std::int64_t>{600, 20, 400, 90}));
    EXPECT_EQ(stored.shape, "round");
    // The table was on the roof; being listed in the ground floor's layout moves it there.
    EXPECT_EQ(stored.floorId, ground);

    const auto zones = zoneRows();
    std::vector<std::tuple<QString, std::optional<std::int64_t>, std::int64_t, std::int64_t>> seen;
    for (const auto& z : zones)
        seen.emplace_back(z.label, z.floorId, z.x, z.height);
    using Z = decltype(seen)::value_type;
    // Rows come by id, so the new Door is last. Labels are trimmed, which leaves the blank one
    // empty, and the roof's Terrace keeps its label, place and height although the layout carried
    // its id.
    EXPECT_EQ(seen, (decltype(seen){Z{"", ground, 900, 10}, Z{"Terrace", roof, 10, 50}, Z{"Door", ground, 900, 10}}));
    EXPECT_EQ(zones[0].id, kept);
    EXPECT_EQ(zones[1].id, elsewhere);
    EXPECT_TRUE(std::none_of(zones.begin(), zones.end(), [&](const auto& z) { return z.id == dropped || z.id == 9999; }));

    // One save raises the version once, from 1 to 2, however many tables and zones it touches.
    EXPECT_EQ(version(), 2);
    EXPECT_EQ(entries(), (std::vector<std::tuple<QString, QString, QString>>{{"floor_plan_saved", "", ""}}));
    // Unlike 0, a positive id that matches no floor is refused and does not fall back to the first
    // floor.
    expectRefused<RefusedAction>(plan.save(FloorLayout{.floorId = 77}), FloorPlanService::kFloorGone);
}

TEST_F(FloorPlanServiceTest, FloorsAreAddedInOrderAndRenamed)
{
    test::runTask(plan.floors());
    const std::int64_t roof = test::runTask(plan.addFloor(QStringLiteral("  Roof ")));
    const std::int64_t cellar = test::runTask(plan.addFloor(QStringLiteral("Cellar")));
    test::runTask(plan.renameFloor(roof, QStringLiteral(" Terrace")));
    const auto floors = test::runTask(plan.floors());
    ASSERT_EQ(floors.size(), 3u);
    // New floors go after the existing ones: the first floor is followed by Roof with sort 1 and
    // Cellar with sort 2. Renaming leaves the sort alone.
    EXPECT_EQ(floors[1], (RestaurantFloor{roof, "Terrace", 1}));
    EXPECT_EQ(floors[2], (RestaurantFloor{cellar, "Cellar", 2}));
    // Two additions and one rename take the version from 1 to 4.
    EXPECT_EQ(version(), 4);
    EXPECT_EQ(entries(), (std::vector<std::tuple<QString, QString, QString>>{
                             {"floor_added", "", "Roof"}, {"floor_added", "", "Cellar"}, {"floor_renamed", "", "Terrace"}}));

    // Names are trimmed before the check, so spaces alone count as no name. That is an invalid
    // argument, while a missing floor is a refused action.
    expectRefused<std::invalid_argument>(plan.addFloor(QStringLiteral("  ")), FloorPlanService::kNameNeeded);
    expectRefused<std::invalid_argument>(plan.renameFloor(roof, QString()), FloorPlanService::kNameNeeded);
    expectRefused<RefusedAction>(plan.renameFloor(404, QStringLiteral("Attic")), FloorPlanService::kFloorGone);
    EXPECT_EQ(test::runTask(plan.floors()).size(), 3u);
}

TEST_F(FloorPlanServiceTest, DeletingAFloor)
{
    const std::int64_t ground = groundFloor();
    // Refused although the floor is empty, because a plan must keep at least one floor.
    expectRefused<RefusedAction>(plan.deleteFloor(ground), FloorPlanService::kLastFloor);

    const std::int64_t roof = addFloorRow("Roof", 1);
    // Has no floor id, yet it must block the deletion of the ground floor, where it is shown.
    addTable({.label = "A"});
    expectRefused<RefusedAction>(plan.deleteFloor(ground), FloorPlanService::kFloorHasTables);
    expectRefused<RefusedAction>(plan.deleteFloor(404), FloorPlanService::kFloorGone);

    // Archived tables do not block a deletion. The row survives and loses its floor id, so it
    // points at no deleted floor.
    const std::int64_t old = addTable({.label = "Old", .floor = roof, .archived = true});
    addZone(roof, "Terrace");
    // Belongs to the ground floor for want of an id and must outlive the roof.
    const std::int64_t groundZone = addZone(std::nullopt, "Bar");
    test::runTask(plan.deleteFloor(roof));
    EXPECT_EQ(tableRow(old).floorId, std::nullopt);
    ASSERT_EQ(zoneRows().size(), 1u);
    EXPECT_EQ(zoneRows().front().id, groundZone);
    EXPECT_EQ(test::runTask(plan.floors()).size(), 1u);
    EXPECT_EQ(entries(), (std::vector<std::tuple<QString, QString, QString>>{{"floor_deleted", "", "Roof"}}));
    // The three refusals raised nothing; only the deletion that went through counts.
    EXPECT_EQ(version(), 2);
}

TEST_F(FloorPlanServiceTest, DeletingTheFirstFloorTakesTheZonesStoredWithoutAFloor)
{
    const std::int64_t ground = groundFloor();
    const std::int64_t roof = addFloorRow("Roof", 1);
    // Belongs to the ground floor only by having no id. Left behind, it would turn up on Roof as
    // soon as that became the first floor.
    addZone(std::nullopt, "Bar");
    const std::int64_t terrace = addZone(roof, "Terrace");
    test::runTask(plan.deleteFloor(ground));
    ASSERT_EQ(zoneRows().size(), 1u);
    EXPECT_EQ(zoneRows().front().id, terrace);
}

TEST_F(FloorPlanServiceTest, MovingATableToAnotherFloor)
{
    const std::int64_t ground = groundFloor();
    const std::int64_t roof = addFloorRow("Roof", 1);
    const std::int64_t table = addTable({.label = "A1", .floor = roof, .x = 300, .y = 200});
    test::runTask(plan.moveTableToFloor(table, 0));
    const DiningTableRow moved = tableRow(table);
    EXPECT_EQ(moved.floorId, ground);
    // The old spot meant something only on the old floor, so the table becomes unplaced and is
    // given a free spot when shown. Its size is kept.
    EXPECT_EQ(moved.posX, -1);
    EXPECT_EQ(moved.posY, -1);
    EXPECT_EQ(moved.width, 110);
    EXPECT_EQ(entries(), (std::vector<std::tuple<QString, QString, QString>>{{"table_floor_changed", "A1", "Ground"}}));
    EXPECT_EQ(version(), 2);

    // The table and the target floor are both checked, and a refused move leaves the table where
    // it was.
    expectRefused<RefusedAction>(plan.moveTableToFloor(404, roof), FloorPlanService::kTableGone);
    expectRefused<RefusedAction>(plan.moveTableToFloor(table, 404), FloorPlanService::kFloorGone);
    EXPECT_EQ(tableRow(table).floorId, ground);
}

TEST_F(FloorPlanServiceTest, FloorOfATable)
{
    const std::int64_t ground = groundFloor();
    const std::int64_t roof = addFloorRow("Roof", 1);
    EXPECT_EQ(test::runTask(plan.floorOfTable(addTable({.floor = roof}))), roof);
    EXPECT_EQ(test::runTask(plan.floorOfTable(addTable({}))), ground);
    // An unknown table is not refused here; it gets the first floor, as a table without a floor
    // does.
    EXPECT_EQ(test::runTask(plan.floorOfTable(404)), ground);
}

TEST_F(FloorPlanServiceTest, FloorNamesOnlyForLabelsUsedOnSeveralFloors)
{
    groundFloor();
    const std::int64_t loose = addTable({.label = "A1"});
    EXPECT_TRUE(test::runTask(plan.tableFloorNames()).empty()) << "one floor";

    const std::int64_t roof = addFloorRow("Roof", 1);
    // Trimmed, this label equals A1 on the ground floor, so both tables need a floor name to be
    // told apart.
    const std::int64_t upstairs = addTable({.label = " A1", .floor = roof});
    // The rest must stay out of the result: a1 differs in case, both B1 tables share one floor,
    // and one C1 is archived, so neither label spans two floors.
    addTable({.label = "a1", .floor = roof});
    addTable({.label = "B1", .floor = roof});
    addTable({.label = "B1", .floor = roof});
    addTable({.label = "C1"});
    addTable({.label = "C1", .floor = roof, .archived = true});
    EXPECT_EQ(test::runTask(plan.tableFloorNames()),
              (std::map<std::int64_t, QString>{{loose, "Ground"}, {upstairs, "Roof"}}));
}

TEST_F(FloorPlanServiceTest, WatchesFollowTheirTables)
{
    const std::int64_t ground = groundFloor();
    std::vector<std::size_t> tablesSeen;
    std::vector<std::size_t> floorsSeen;
    std::vector<std::size_t> namesSeen;
    auto layouts = plan.watch().listen([&](const FloorLayout& l) { tablesSeen.push_back(l.tables.size()); });
    auto floors = plan.watchFloors().listen([&](const auto& f) { floorsSeen.push_back(f.size()); });
    auto names = plan.watchTableFloorNames().listen([&](const auto& n) { namesSeen.push_back(n.size()); });
    // Each watch delivers a first value without any change. Waiting for all three also makes the
    // later back() calls valid.
    ASSERT_TRUE(test::runUntil([&] { return !tablesSeen.empty() && !floorsSeen.empty() && !namesSeen.empty(); }));

    const std::int64_t roof = test::runTask(plan.addFloor(QStringLiteral("Roof")));
    ASSERT_TRUE(test::runUntil([&] { return floorsSeen.back() == 2; }));
    // Written straight to the database, so the watches must follow the tables themselves and not
    // just the service's own calls.
    addTable({.label = "A1"});
    addTable({.label = "A1", .floor = roof});
    // The layout watch was opened without a floor and follows the first one: it counts one table,
    // while the names watch counts both A1 tables.
    ASSERT_TRUE(test::runUntil([&] { return tablesSeen.back() == 1 && namesSeen.back() == 2; }));
    EXPECT_EQ(test::runTask(plan.layout(ground)).tables.size(), 1u);
}

TEST_F(FloorPlanServiceTest, AWaiterCannotChangeTheFloorPlan)
{
    const std::int64_t ground = groundFloor();
    const std::int64_t roof = addFloorRow("Roof", 5);
    const std::int64_t table = addTable({.label = "A1", .floor = ground, .x = 100, .y = 100});
    const auto staff = [&](const char* role) {
        const auto values = StaffCompanion()
                                .set<&StaffRow::name>(QString::fromUtf8(role))
                                .set<&StaffRow::pinHash>(QString::fromUtf8(role))
                                .set<&StaffRow::role>(QString::fromUtf8(role))
                                .set<&StaffRow::active>(true);
        return test::runTask(db.run([values](Connection& c) { return insertRow(c, values); }));
    };
    const std::int64_t waiter = staff("waiter");
    const std::int64_t manager = staff("manager");
    const char* refused = FloorPlanService::kPlanNeedsManager;

    // The same edited layout goes to the waiter and to the manager, so only the role can explain
    // the different outcome.
    FloorLayout moved = test::runTask(plan.layout(ground));
    moved.tables.front().x = 300;
    expectRefused<RefusedAction>(plan.addFloor(QStringLiteral("Cellar"), waiter), refused);
    expectRefused<RefusedAction>(plan.renameFloor(roof, QStringLiteral("Terrace"), waiter), refused);
    expectRefused<RefusedAction>(plan.deleteFloor(roof, waiter), refused);
    expectRefused<RefusedAction>(plan.moveTableToFloor(table, roof, waiter), refused);
    expectRefused<RefusedAction>(plan.save(moved, waiter), refused);
    // Without a staff id the save is refused too. The tests above also save without one, but they
    // add no staff rows.
    expectRefused<RefusedAction>(plan.save(moved), refused);
    EXPECT_EQ(test::runTask(plan.floors()).size(), 2u);
    // Reads the plan back, as a refusal could still have written something before it was thrown.
    EXPECT_EQ(test::runTask(plan.layout(ground)).tables.front().x, 100);

    test::runTask(plan.save(moved, manager));
    test::runTask(plan.renameFloor(roof, QStringLiteral("Terrace"), manager));
    EXPECT_EQ(test::runTask(plan.layout(ground)).tables.front().x, 300);
    // Roof has sort 5 and is therefore the last floor in the list.
    EXPECT_EQ(test::runTask(plan.floors()).back().name, "Terrace");
}

} // namespace
} // namespace ostrel
