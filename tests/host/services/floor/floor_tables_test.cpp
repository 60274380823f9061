/*
 * Checks how the floor service manages tables: adding, renaming, archiving, listing, joining into
 * groups and the manager rule that guards the changes. The tests compare the stored rows with the
 * menu version, the log entries and the exact sequence of events, since a change to a table also
 * has to reach the menu. Ids such as "TableChanged 1" rely on the fresh database of each test,
 * where the first table gets id 1. States the service would not create, such as a link to a
 * missing table, are written directly with the fixture's helpers.
 */
#include "core/refused_action.h"
#include "host/services/floor/floor_queries.h"

#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using test::refusal;

class FloorTablesTest : public test::FloorFixture {
protected:
    // Labels in the order the service lists the tables, so one comparison covers both which tables
    // are listed and how they are sorted.
    std::vector<QString> labels()
    {
        std::vector<QString> out;
        for (const DiningTable& t : test::runTask(floor.tables()))
            out.push_back(t.label);
        return out;
    }
    std::vector<std::int64_t> group(std::int64_t id) { return test::runTask(floor.groupOf(id)); }
};

TEST_F(FloorTablesTest, AddedTablesKeepTheirLabelTakeTheNextSortAndTheFirstFloor)
{
    const std::int64_t before = menuVersion();
    // The spaces around the label are kept, and the second table may take the same label. Its
    // seats are left out to show the default of 4.
    const auto a = test::runTask(floor.addTable(QStringLiteral(" Patio "), 6));
    const auto b = test::runTask(floor.addTable(QStringLiteral(" Patio ")));
    const auto rows = onDb([](Connection& c) { return selectRows<DiningTableRow>(c, "ORDER BY id"); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, a);
    EXPECT_EQ(rows[1].id, b);
    EXPECT_EQ(rows[0].label, QStringLiteral(" Patio "));
    EXPECT_EQ(rows[0].seats, 6);
    EXPECT_EQ(rows[1].seats, 4);
    EXPECT_EQ(rows[1].sort, rows[0].sort + 1);
    EXPECT_TRUE(rows[0].floorId.has_value());
    // Both tables land on the same floor although the test never created one or named it.
    EXPECT_EQ(rows[0].floorId, rows[1].floorId);
    EXPECT_EQ(rows[0].posX, -1);
    EXPECT_FALSE(rows[0].joinedTo.has_value());
    EXPECT_EQ(menuVersion(), before + 2);
    EXPECT_EQ(logged("table_added").size(), 2u);
    EXPECT_EQ(logged("table_added")[0].table, QStringLiteral(" Patio "));
    // The version starts at 1 in a new database, so two added tables announce 2 and 3.
    EXPECT_EQ(events(), (std::vector<std::string>{"MenuChanged 2", "MenuChanged 3"}));

    addTable("quiet"); // without bump: no version, no entry
    EXPECT_EQ(menuVersion(), before + 2);
    EXPECT_EQ(logged("table_added").size(), 2u);
}

TEST_F(FloorTablesTest, NumberedTablesAreAddedWithOneBumpAndOneEntry)
{
    const std::int64_t before = menuVersion();
    test::runTask(floor.createNumberedTables(3));
    EXPECT_EQ(labels(), (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    for (const DiningTable& t : test::runTask(floor.tables()))
        EXPECT_EQ(t.seats, 4);
    // Three tables raise the version by one, not by three, and give one entry holding the count
    // instead of an entry for each table.
    EXPECT_EQ(menuVersion(), before + 1);
    ASSERT_EQ(logged("tables_created").size(), 1u);
    EXPECT_EQ(logged("tables_created")[0].details, QStringLiteral("3"));
    EXPECT_TRUE(logged("table_added").empty());

    // A count of zero adds no table but still bumps the version and writes an entry.
    test::runTask(floor.createNumberedTables(0));
    EXPECT_EQ(labels().size(), 3u);
    EXPECT_EQ(menuVersion(), before + 2);
    EXPECT_EQ(logged("tables_created").size(), 2u);
}

TEST_F(FloorTablesTest, ArchivedTablesAreFoundByIdButNotListed)
{
    const auto a = addTable("A");
    archive(a);
    EXPECT_TRUE(test::runTask(floor.tables()).empty());
    const auto found = test::runTask(floor.table(a));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->label, QStringLiteral("A"));
    // An id that was never given out yields an empty result, not an exception, unlike the changing
    // calls further down.
    EXPECT_FALSE(test::runTask(floor.table(a + 1)).has_value());
}

TEST_F(FloorTablesTest, TablesAreListedBySortThenId)
{
    const auto a = addTable("A");
    const auto b = addTable("B");
    addTable("C");
    // C keeps the sort it got when it was added. The others move around it: A goes to the end with
    // 9, and B, at 2, comes first.
    onDb([=](Connection& c) {
        updateRows(c, DiningTablesCompanion().set<&DiningTableRow::sort>(9), "id = ?", {a});
        updateRows(c, DiningTablesCompanion().set<&DiningTableRow::sort>(2), "id = ?", {b});
    });
    EXPECT_EQ(labels(), (std::vector<QString>{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
}

TEST_F(FloorTablesTest, TheListIsWatched)
{
    std::vector<std::size_t> sizes;
    auto watching = floor.watchTablesList().listen([&](const auto& list) { sizes.push_back(list.size()); });
    // The first, empty list has to arrive before the table is added. Otherwise the watcher might
    // see its first list with the table already in it, and the sizes would not be 0 and 1.
    ASSERT_TRUE(test::runUntil([&] { return sizes.size() == 1; }));
    addTable("A");
    ASSERT_TRUE(test::runUntil([&] { return sizes.size() == 2; }));
    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1}));
}

TEST_F(FloorTablesTest, UpdateAnnouncesThenBumpsAndLogsOnlyARealRename)
{
    const auto a = addTable("A");
    // Drops whatever the set-up raised, so the next comparison holds just the events of the
    // update.
    events();
    test::runTask(floor.updateTable(a, QStringLiteral("Window"), 2));
    // The table's own event comes before the menu event. The version goes from 1 to 2, which also
    // shows that the fixture's addTable left it alone.
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1", "MenuChanged 2"}));
    const auto renamed = logged("table_renamed");
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0].table, QStringLiteral("Window"));
    // The entry is filed under the new label and keeps the old one in its details.
    EXPECT_EQ(renamed[0].details, QStringLiteral("A"));
    EXPECT_EQ(test::runTask(floor.table(a))->seats, 2);

    // The same label again is no rename, so nothing is logged, but the update is still announced
    // and bumped. A value left out keeps what is stored: the seats here, the label in the next
    // call.
    test::runTask(floor.updateTable(a, QStringLiteral("Window"), std::nullopt));
    test::runTask(floor.updateTable(a, std::nullopt, 5));
    EXPECT_EQ(events(), (std::vector<std::string>{"TableChanged 1", "MenuChanged 3",
                                              "TableChanged 1", "MenuChanged 4"}));
    EXPECT_EQ(logged("table_renamed").size(), 1u);
    EXPECT_EQ(test::runTask(floor.table(a))->label, QStringLiteral("Window"));
    EXPECT_EQ(test::runTask(floor.table(a))->seats, 5);
}

TEST_F(FloorTablesTest, ChangingATableThatIsGoneIsRefusedWithoutAnnouncement)
{
    // There are no tables at all in this test, so 42 cannot exist. The version is kept to show
    // that a refusal leaves it unchanged.
    const std::int64_t version = menuVersion();
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.updateTable(42, QStringLiteral("X"), 2)); }),
              QStringLiteral("This table no longer exists"));
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.archiveTable(42)); }),
              QStringLiteral("This table no longer exists"));
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(menuVersion(), version);
    EXPECT_TRUE(logged("table_renamed").empty());
    EXPECT_TRUE(logged("table_removed").empty());
}

TEST_F(FloorTablesTest, ArchivingNeedsAFreeSeparatedTable)
{
    const auto main = addTable("A");
    const auto other = addTable("B");
    join(other, main);
    const QString separate = QStringLiteral("Separate the joined tables first");
    // Both sides of a join are refused: the main table, which others point to, and the table that
    // points to it.
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.archiveTable(main)); }), separate);
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.archiveTable(other)); }), separate);

    // The tables are still joined here, yet the answer is about the visit, so the open visit is
    // checked before the join.
    const auto visit = openVisit(main);
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.archiveTable(main)); }),
              QStringLiteral("Close the open visit on this table first"));
    closeVisit(visit, now);
    join(other, std::nullopt);
    events();

    const std::int64_t version = menuVersion();
    test::runTask(floor.archiveTable(main));
    // The archived event goes out before the menu event with the new version.
    EXPECT_EQ(events(), (std::vector<std::string>{"TableArchived 1",
                                              menuChangedTo(version + 1)}));
    ASSERT_EQ(logged("table_removed").size(), 1u);
    EXPECT_EQ(logged("table_removed")[0].table, QStringLiteral("A"));
    EXPECT_EQ(labels(), std::vector<QString>{QStringLiteral("B")});
}

TEST_F(FloorTablesTest, GroupsFollowJoinedToOneStep)
{
    const auto main = addTable("Main");
    const auto b = addTable("B");
    const auto c = addTable("C");
    const auto gone = addTable("Gone");
    const auto alone = addTable("Alone");
    join(b, main);
    join(c, main);
    join(gone, main);
    archive(gone);
    // C gets a sort below the main table's as well, so the expected lists also show that the main
    // table stays first whatever its sort is.
    onDb([=](Connection& conn) { // C sorts before B
        updateRows(conn, DiningTablesCompanion().set<&DiningTableRow::sort>(-1), "id = ?", {c});
    });
    join(alone, 99); // a main table that no longer exists

    // The answer is the same from any member: the main table, then the others by sort, without the
    // archived one.
    EXPECT_EQ(group(b), (std::vector<std::int64_t>{main, c, b}));
    EXPECT_EQ(group(main), (std::vector<std::int64_t>{main, c, b}));
    // An id with no table gives a group of just itself.
    EXPECT_EQ(group(99), std::vector<std::int64_t>{99});
    // A link to a missing main table is ignored, and the table counts as its own main table.
    EXPECT_EQ(group(alone), std::vector<std::int64_t>{alone});
    EXPECT_EQ(onDb([=](Connection& conn) { return floor::mainId(conn, alone); }), alone);

    EXPECT_FALSE(test::runTask(floor.hasOpenVisit(b)));
    // The visit is opened on the main table, and B reports it as its own because the question is
    // asked for the group.
    openVisit(main);
    EXPECT_TRUE(test::runTask(floor.hasOpenVisit(b)));
    EXPECT_FALSE(test::runTask(floor.hasOpenVisit(alone)));
}

TEST_F(FloorTablesTest, PaymentsOfAVisitLeaveOutCancelledOnesUnlessAsked)
{
    const auto visit = openVisit(addTable("A"));
    // The cancelled payment is stored first, so an empty list right after it shows that it was
    // left out and not merely absent.
    const auto voided = addPayment(visit, 500, true);
    EXPECT_TRUE(test::runTask(floor.paymentsForVisit(visit)).empty());
    const auto kept = addPayment(visit, 700);
    // With the flag set both payments come back in the order they were added, and the cancelled
    // one is recognised by its voidedAt.
    const auto all = test::runTask(floor.paymentsForVisit(visit, true));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, voided);
    EXPECT_TRUE(all[0].voidedAt.has_value());
    EXPECT_EQ(all[1].id, kept);
    EXPECT_EQ(all[1].amount, 700);
}

TEST_F(FloorTablesTest, OnlyAnActiveOwnerOrManagerPassesTheManagerRule)
{
    // Calls the rule directly inside a database job and returns the refusal's message; an empty
    // text means the actor passed.
    const auto check = [&](std::optional<std::int64_t> actor) {
        return refusal<RefusedAction>([&] { onDb([=](Connection& c) { floor::requireManager(c, actor); }); });
    };
    const QString refused = QStringLiteral("Only an owner or a manager can cancel a payment");

    EXPECT_EQ(check(std::nullopt), QString()) << "no staff set up yet";
    // Inactive members do not switch the rule on. While nobody active exists, a call without an
    // actor passes, so a new restaurant can be set up before it has staff.
    const auto leftManager = addStaff("manager", false);
    EXPECT_EQ(check(std::nullopt), QString()) << "only members who left";
    const auto owner = addStaff("owner", true);
    const auto manager = addStaff("manager", true);
    const auto waiter = addStaff("waiter", true);
    // A role the rule does not know is treated like a waiter and refused.
    const auto unknownRole = addStaff("chef", true);

    struct Case {
        std::optional<std::int64_t> actor;
        QString expected;
    };
    // With active staff present, a missing actor is now refused, although the same call passed
    // twice above.
    for (const Case& c : {Case{std::nullopt, refused}, Case{owner, {}}, Case{manager, {}}, Case{waiter, refused},
                          Case{unknownRole, refused}, Case{leftManager, refused}, Case{999, refused}})
        EXPECT_EQ(check(c.actor), c.expected) << (c.actor ? *c.actor : -1);
}

TEST_F(FloorTablesTest, AWaiterCannotAddChangeOrArchiveTables)
{
    const std::int64_t table = addTable("1");
    const auto waiter = addStaff("waiter", true);
    const auto manager = addStaff("manager", true);
    const QString refused = QStringLiteral("Only an owner or a manager can change the tables");

    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.addTable(QStringLiteral("2"), 4, true, waiter)); }),
              refused);
    EXPECT_EQ(refusal<RefusedAction>(
                  [&] { test::runTask(floor.updateTable(table, QStringLiteral("Bar"), 2, waiter)); }),
              refused);
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.archiveTable(table, waiter)); }), refused);
    // Neither an actor nor a signed-in member is given, which counts as nobody and is refused once
    // active staff exist.
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(floor.archiveTable(table)); }), refused)
        << "nobody acting once staff exist";
    // The label is still "1" and no second table is listed, so the refused calls changed nothing.
    EXPECT_EQ(labels(), std::vector<QString>{"1"});
    EXPECT_TRUE(logged("table_added").empty());

    // The same three calls succeed for the manager. Table "1" is archived and the new "2" becomes
    // "Bar", which leaves one label in the list.
    const std::int64_t added = test::runTask(floor.addTable(QStringLiteral("2"), 4, true, manager));
    test::runTask(floor.updateTable(added, QStringLiteral("Bar"), 2, manager));
    test::runTask(floor.archiveTable(table, manager));
    EXPECT_EQ(labels(), std::vector<QString>{"Bar"});
}

} // namespace
} // namespace ostrel
