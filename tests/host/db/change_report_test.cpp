/*
 * Checks when a connection tells its change listener about written tables, and what it names. The
 * fixture registers one listener before the test body runs, and it appends each report to a shared
 * list that the tests compare with the expected one. Writes made through the row helpers are
 * reported at once outside a transaction, and together at the outermost commit inside one.
 */
#include "db_fixture.h"

#include "host/db/sql/sql_error.h"
#include "host/db/tables/settings_staff_tables.h"

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

class ChangeReportTest : public DbTest {
protected:
    ChangeReportTest()
    {
        db.setChangeListener([this](const TableNames& tables) { reports.emplace_back(tables.begin(), tables.end()); });
    }

    void addStaff(const char* name)
    {
        insertRow(db, StaffCompanion().set<&StaffRow::name>(QString::fromUtf8(name)).set<&StaffRow::pinHash>(QStringLiteral("h")));
    }

    std::vector<std::vector<std::string>> reports;
};

using Reports = std::vector<std::vector<std::string>>;

TEST_F(ChangeReportTest, EachWriteOutsideATransactionIsReported)
{
    addStaff("Ann");
    EXPECT_EQ(updateRows(db, StaffCompanion().set<&StaffRow::active>(false)), 1);
    EXPECT_EQ(deleteRows<StaffRow>(db, "name = ?", {std::string("Ann")}), 1);
    EXPECT_EQ(reports, Reports({{"staff"}, {"staff"}, {"staff"}}));

    // Writes that change no row, and plain statements, report nothing.
    EXPECT_EQ(updateRows(db, StaffCompanion().set<&StaffRow::active>(true)), 0);
    // The table is already empty here, since Ann was deleted above, so this delete without a
    // condition matches no row.
    EXPECT_EQ(deleteRows<StaffRow>(db), 0);
    db.execute("UPDATE staff SET active = 1");
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(ChangeReportTest, ATransactionIsReportedOnceWhenItCommits)
{
    db.transaction([&] {
        const auto visit = openVisit(addTable());
        openVisit(addTable(QStringLiteral("T2")));
        updateRows(db, VisitsCompanion().set<&Visit::tip>(100), "id = ?", {visit});
        EXPECT_TRUE(reports.empty());
    });
    // Five writes to two tables come out as one report, with each table named once.
    EXPECT_EQ(reports, Reports({{"dining_tables", "visits"}}));
}

TEST_F(ChangeReportTest, ARolledBackTransactionReportsAndKeepsNothing)
{
    EXPECT_THROW(db.transaction([&] {
        addStaff("Ann");
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(count("staff"), 0);
}

TEST_F(ChangeReportTest, AFailedInnerTransactionUndoesOnlyItsOwnWrites)
{
    const auto result = db.transaction([&] {
        addStaff("Ann");
        try {
            db.transaction([&] {
                openVisit(addTable());
                // Relies on the table added just before having id 1, the first in an empty
                // database.
                openVisit(1); // a second open visit for the table
            });
        } catch (const SqlError& e) {
            EXPECT_TRUE(e.isConstraint());
        }
        // The value shows that the outer transaction goes on after the inner failure and still
        // hands back its result.
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(count("staff"), 1);
    EXPECT_EQ(count("dining_tables"), 0);
    // The names noted by the inner transaction went with its writes, so only the outer insert is
    // reported.
    EXPECT_EQ(reports, Reports({{"staff"}}));
}

} // namespace
} // namespace ostrel::test
