/*
 * Drives the typed table layer in both directions: sets of column values become inserts, updates
 * and upserts, and stored cells become rows again. Missing and null columns are caught by a check
 * on the values themselves, so those tests compare the message of the failure. For reads, several
 * tests plant odd values with raw SQL, which goes around the typed writes, and then set a
 * single-row read, which throws, against a list read, which skips the row. Parents come first
 * because of the foreign keys: a table, then its visit, then an order.
 */
#include "db_fixture.h"

#include "host/db/sql/sql_error.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/settings_staff_tables.h"

#include <gtest/gtest.h>

#include <limits>

namespace ostrel::test {
namespace {

class TableOpsTest : public DbTest {};

// Turns the expected exception into text that can be compared. A write that passes gives "no
// failure", so the mismatch is readable in the test output, while an exception of another type
// leaves the function and fails the test.
std::string failureOf(const std::function<void()>& write)
{
    try {
        write();
    } catch (const InvalidDataError& e) {
        return e.what();
    }
    return "no failure";
}

TEST_F(TableOpsTest, MissingRequiredColumnsFailAnInsertOnly)
{
    // Of the columns that need a value, x, width and height stay unset and are named in that
    // order. The id is not named because the database assigns it, nor are label, which has a
    // default, and floorId, which may be null.
    const auto zone = FloorZonesCompanion().set<&FloorZoneRow::kind>(QStringLiteral("wall")).set<&FloorZoneRow::y>(5);
    EXPECT_EQ(failureOf([&] { insertRow(db, zone); }),
              "Sorry, FloorZonesCompanion(id: Value.absent(), kind: Value(wall), label: Value.absent(), x: Value.absent(), "
              "y: Value(5), width: Value.absent(), height: Value.absent(), floorId: Value.absent()) cannot be used for "
              "that because: \n"
              "\u2022 x: This value was required, but isn't present\n"
              "\u2022 width: This value was required, but isn't present\n"
              "\u2022 height: This value was required, but isn't present\n");
    EXPECT_EQ(count("floor_zones"), 0);
    EXPECT_EQ(updateRows(db, zone), 0); // as an update it passes, and there is no row
}

TEST_F(TableOpsTest, BoundNullInAColumnThatCannotBeNullFailsEvenWithADefault)
{
    const auto& table = StaffRow::table();
    // The map is built by hand and handed straight to checkWrite, so nothing is written to the
    // database here. The default of the column does not help: it applies to an absent value, not
    // to a null that is present.
    const ColumnMap write{{{&table.spec(3), SqlValue(nullptr)}}, std::nullopt}; // role, DEFAULT 'waiter'
    for (const bool inserting : {true, false}) {
        try {
            table.checkWrite(write, inserting, [] { return QStringLiteral("StaffCompanion(...)"); });
            // Without this line a check that throws nothing would let the test pass.
            ADD_FAILURE() << "passed";
        } catch (const InvalidDataError& e) {
            EXPECT_NE(std::string(e.what()).find("\u2022 role: This column is not nullable and doesn't have a default "
                                                 "value. Null fields thus can't be inserted.\n"),
                      std::string::npos);
        }
    }
    // A nullable column takes a present null.
    EXPECT_NO_THROW(updateRows(db, DiningTablesCompanion().set<&DiningTableRow::joinedTo>(std::nullopt)));
}

TEST_F(TableOpsTest, UpdateWritesOnlyPresentSlots)
{
    const auto table = addTable();
    const auto visit = openVisit(table);
    ASSERT_EQ(updateRows(db, VisitsCompanion().set<&Visit::guests>(3), "id = ?", {visit}), 1);
    // The second update names tip alone. Had the empty guests slot been written as null, the 3
    // from the first update would be gone in the check below.
    ASSERT_EQ(updateRows(db, VisitsCompanion().set<&Visit::tip>(250), "id = ?", {visit}), 1);
    const auto rows = selectRows<Visit>(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].guests, 3);
    EXPECT_EQ(rows[0].tip, 250);
    EXPECT_EQ(rows[0].openedAt, noon);
    // No slot is present, so there is no column to set, and the count is 0 although the row with
    // this id exists.
    EXPECT_EQ(updateRows(db, VisitsCompanion(), "id = ?", {visit}), 0);
}

TEST_F(TableOpsTest, CustomExpressionsAreWrittenAsSql)
{
    insertRow(db, AuditLogCompanion()
                      .set<&AuditRow::action>(QStringLiteral("order"))
                      .set<&AuditRow::details>(QStringLiteral("Table 4 · 2 dishes"))
                      .set<&AuditRow::createdAt>(noon));
    // The expression is evaluated by SQLite on the stored text. In "Table 4 · 2 dishes" the
    // separator starts at character 8, so substr takes 7 characters and leaves "Table 4".
    const auto keepHead = CustomValues<AuditRow>().set<&AuditRow::details>(
        {"substr(details, 1, instr(details, ' · ') - 1)", {}});
    EXPECT_EQ(updateRows(db, keepHead), 1);
    EXPECT_EQ(selectRows<AuditRow>(db)[0].details, QStringLiteral("Table 4"));

    addOrder(QStringLiteral("a"), openVisit(addTable()), 1);
    // The expression brings its own bound value, which has to come before those of the condition,
    // as SET stands before WHERE: 2 goes to guest_no + ? and "a" to id = ?. Starting from 0,
    // guest_no becomes 2.
    const auto shift = CustomValues<OrderRow>().set<&OrderRow::guestNo>({"guest_no + ?", {std::int64_t{2}}});
    EXPECT_EQ(updateRows(db, shift, "id = ?", {std::string("a")}), 1);
    EXPECT_EQ(selectRows<OrderRow>(db)[0].guestNo, 2);
}

TEST_F(TableOpsTest, InsertOrUpdateKeepsOneRowPerKey)
{
    insertOrUpdate(db, SettingsCompanion().set<&SettingRow::key>(QStringLiteral("menuVersion")).set<&SettingRow::value>(QStringLiteral("11")));
    insertOrUpdate(db, SettingsCompanion().set<&SettingRow::key>(QStringLiteral("menuVersion")).set<&SettingRow::value>(QStringLiteral("12")));
    const auto rows = selectRows<SettingRow>(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].toString(), QStringLiteral("SettingRow(key: menuVersion, value: 12)"));
    // The value set also lists a rowid slot, which the row itself does not have.
    EXPECT_EQ(SettingsCompanion().set<&SettingRow::key>(QStringLiteral("menuVersion")).set<&SettingRow::value>(QStringLiteral("12")).toString(),
              QStringLiteral("SettingsCompanion(key: Value(menuVersion), value: Value(12), rowid: Value.absent())"));
}

TEST_F(TableOpsTest, RowsAndValueSetsCompareByValue)
{
    SettingRow a;
    a.key = QStringLiteral("k");
    a.value = QStringLiteral("v");
    SettingRow b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    b.value = QStringLiteral("w");
    EXPECT_FALSE(a == b);

    CategoryRow c1;
    c1.name = LText({{QStringLiteral("en"), QStringLiteral("Soup")}, {QStringLiteral("mn"), QStringLiteral("Шөл")}});
    CategoryRow c2 = c1;
    // The same two translations in the opposite order. Equality and hash must both ignore the
    // order, since equal values with different hashes would break hashed lookups.
    c2.name = LText({{QStringLiteral("mn"), QStringLiteral("Шөл")}, {QStringLiteral("en"), QStringLiteral("Soup")}});
    EXPECT_EQ(c1, c2);
    EXPECT_EQ(c1.hash(), c2.hash());

    auto floor = FloorsCompanion().set<&FloorRow::sort>(1);
    EXPECT_TRUE(floor.has<&FloorRow::sort>());
    EXPECT_EQ(floor.get<&FloorRow::sort>(), 1);
    EXPECT_FALSE(floor.has<&FloorRow::name>());
    EXPECT_EQ(floor, FloorsCompanion().set<&FloorRow::sort>(1));
    EXPECT_FALSE(floor.setAbsent<&FloorRow::sort>().has<&FloorRow::sort>());
    EXPECT_FALSE(FloorsCompanion().set<&FloorRow::sort>(1) == FloorsCompanion().set<&FloorRow::sort>(2));
    // A present 0 is not the same as an absent slot: the first would write 0, the second leaves
    // the column alone.
    EXPECT_FALSE(FloorsCompanion().set<&FloorRow::sort>(0) == FloorsCompanion());
}

TEST_F(TableOpsTest, DateTimesKeepWholeSeconds)
{
    const auto table = addTable();
    // Fractions are cut off, not rounded: 999 ms past noon is still noon, and 1 ms past the second
    // before noon is that second.
    insertRow(db, VisitsCompanion()
                      .set<&Visit::tableId>(table)
                      .set<&Visit::openedAt>(noon.addMSecs(999))
                      .set<&Visit::closedAt>(noon.addSecs(-1).addMSecs(1)));
    const auto visit = selectRows<Visit>(db).at(0);
    EXPECT_EQ(visit.openedAt, noon);
    EXPECT_EQ(visit.closedAt, noon.addSecs(-1));
    EXPECT_EQ(visit.openedAt.timeSpec(), Qt::LocalTime);
    // The JSON carries milliseconds although the column holds seconds: 1767268800 becomes
    // 1767268800000.
    EXPECT_EQ(visit.toJson()["openedAt"], 1767268800000);
    EXPECT_TRUE(visit.toJson()["rating"].is_null());
}

TEST_F(TableOpsTest, StoredSecondsBeyondSixtyFourBitMillisecondsFailTheRead)
{
    const auto visit = openVisit(addTable());
    // The largest second whose milliseconds still fit: 9223372036854775 * 1000 stays below the
    // 64-bit maximum, and one second more would pass it by 193 ms.
    constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max() / 1000;
    // Division truncates towards zero, so this is the lowest second that still fits, and one less
    // falls below the 64-bit minimum.
    constexpr std::int64_t kMinSeconds = std::numeric_limits<std::int64_t>::min() / 1000;
    struct Case {
        std::int64_t seconds;
        bool reads;
    };
    for (const Case c : {Case{kMaxSeconds, true}, {kMaxSeconds + 1, false}, {kMinSeconds, true}, {kMinSeconds - 1, false}}) {
        db.execute("UPDATE visits SET opened_at = ? WHERE id = ?", {c.seconds, visit});
        if (c.reads) {
            EXPECT_EQ(selectRows<Visit>(db).at(0).openedAt.toMSecsSinceEpoch(), c.seconds * 1000) << c.seconds;
        } else {
            EXPECT_THROW((void)rowWithId<Visit>(db, visit), RowReadError) << c.seconds;
            EXPECT_TRUE(selectRows<Visit>(db).empty()) << c.seconds;
        }
    }
}

TEST_F(TableOpsTest, StoredValuesAreReadByTheirColumnsKind)
{
    const auto table = addTable();
    // The archived column has a CHECK for 0 or 1, which would otherwise refuse the 2 written next.
    db.execute("PRAGMA ignore_check_constraints = ON");
    // SQLite keeps 6.9 as a real number in an integer column, and the read cuts it to 6. The text
    // '12' is converted to an integer as it is stored.
    db.execute("UPDATE dining_tables SET archived = 2, seats = 6.9, sort = '12' WHERE id = ?", {table});
    auto row = selectRows<DiningTableRow>(db).at(0);
    EXPECT_TRUE(row.archived);
    EXPECT_EQ(row.seats, 6);
    EXPECT_EQ(row.sort, 12);

    // 'x' cannot become a number, so it stays text and the read of sort fails. The 42 becomes the
    // text "42" in the label column, which can be checked once sort is repaired below.
    db.execute("UPDATE dining_tables SET sort = 'x', label = 42 WHERE id = ?", {table});
    EXPECT_THROW((void)rowWithId<DiningTableRow>(db, table), RowReadError);
    EXPECT_TRUE(selectRows<DiningTableRow>(db).empty()) << "a list leaves the row out";
    db.execute("UPDATE dining_tables SET sort = 0 WHERE id = ?", {table});
    EXPECT_EQ(selectRows<DiningTableRow>(db).at(0).label, QStringLiteral("42"));
}

TEST_F(TableOpsTest, JoinedRowsAreMappedByTheirPrefix)
{
    const auto table = addTable(QStringLiteral("Window"));
    const auto visit = openVisit(table);
    const auto& tables = DiningTableRow::table();
    const auto visits = tableOf<Visit>().aliased("v");
    // Both tables have an id column, so each select list carries its table's name or alias, and
    // the mapping below must be given the same prefix.
    const std::string sql = "SELECT " + tables.selectList(true) + ", " + visits.selectList(true) + " FROM "
                            + tables.fromSql() + " JOIN " + visits.fromSql() + " ON v.table_id = dining_tables.id";
    // Counts the calls, because the expectations in the callback would pass unnoticed if the join
    // gave no row.
    int rows = 0;
    db.query(sql, {}, [&](const ResultRow& r) {
        ++rows;
        EXPECT_EQ(tables.map(r, "dining_tables").label, QStringLiteral("Window"));
        EXPECT_EQ(visits.map(r, "v").id, visit);
        // Without the prefix the bare names are looked for, and there are none.
        EXPECT_THROW((void)visits.map(r), RowReadError);
    });
    EXPECT_EQ(rows, 1);
}

TEST_F(TableOpsTest, StatusesAreReadByExactName)
{
    addOrder(QStringLiteral("o1"), openVisit(addTable()), 1);
    insertRow(db, OrderLinesCompanion()
                      .set<&OrderLine::orderId>(QStringLiteral("o1"))
                      .set<&OrderLine::itemId>(7)
                      .set<&OrderLine::name>(LText::single(QStringLiteral("en"), QStringLiteral("Tea")))
                      .set<&OrderLine::unitPrice>(300)
                      .set<&OrderLine::qty>(1)
                      .set<&OrderLine::status>(LineStatus::served));
    EXPECT_EQ(selectRows<OrderLine>(db).at(0).status, LineStatus::served);
    // The column accepts any text, so the capital S is found out on reading and not on writing.
    db.execute("UPDATE order_lines SET status = 'Served'");
    EXPECT_THROW((void)rowWhere<OrderLine>(db, "WHERE status = ?", {std::string("Served")}), RowReadError);

    // A list leaves the row out and names it once, by its table and key.
    std::vector<std::string> problems;
    db.setUnreadableListener([&](const std::string& problem) { problems.push_back(problem); });
    EXPECT_TRUE(selectRows<OrderLine>(db).empty());
    EXPECT_TRUE(selectRows<OrderLine>(db).empty());
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_EQ(problems.front(), "A row of order_lines that does not read is left out (id 1): unknown name: Served");
}

} // namespace
} // namespace ostrel::test
