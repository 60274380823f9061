/*
 * Runs the activity log over a temporary database with a clock that the tests set by hand. Entries
 * go in through one writer per kind of actor and come back as the list of a calendar day, newest
 * first, either once or as a watched stream. Staff entries depend on who is signed in when the
 * writer is called, so the order of setCurrentStaffId and the writes matters. Staff names are not
 * part of what is written: they are looked up in the staff table on reading.
 */
#include "host/services/staff/activity_log.h"

#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/settings_staff_tables.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTime>

#include "support/run_task.h"

namespace ostrel {
namespace {

QDateTime loggedAt(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

class ActivityLogTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    QTemporaryDir dir;
    AppDatabase db{dir.filePath(QStringLiteral("menu_host.sqlite"))};
    QDateTime now = loggedAt(2026, 5, 4, 12, 0);
    // The log asks this function for the time, and it reads the member now, so assigning now moves
    // the log's clock.
    ActivityLog log{db, [this] { return now; }};

    // Leaves the clock at the given time, so later writes use it too.
    void writeAt(const QDateTime& time, const QString& action)
    {
        now = time;
        test::runTask(log.system(action));
    }
    std::int64_t addMember(const QString& name)
    {
        return test::runTask(db.run([name](Connection& c) {
            return insertRow(c, StaffCompanion().set<&StaffRow::name>(name).set<&StaffRow::pinHash>(QString()));
        }));
    }
    std::vector<ActivityEntry> day(const QDateTime& time) { return test::runTask(log.day(time)); }
    // Keeps just the action names in their order, enough to check both which entries a day has and
    // how they are sorted.
    static QStringList actions(const std::vector<ActivityEntry>& entries)
    {
        QStringList out;
        for (const auto& e : entries)
            out.push_back(e.action);
        return out;
    }
};

TEST_F(ActivityLogTest, EachWriterMarksItsActor)
{
    const std::int64_t ann = addMember(QStringLiteral("Ann"));
    const std::int64_t bob = addMember(QStringLiteral("Bob"));
    // Nobody is signed in yet, so the entry is written without a member.
    test::runTask(log.staff(QStringLiteral("nobody_signed_in")));
    log.setCurrentStaffId(ann);
    test::runTask(log.staff(QStringLiteral("signed_in"), {.details = QStringLiteral("d"), .table = QStringLiteral("T1")}));
    // An explicit member wins over the one signed in: Ann is current, but the entry is Bob's.
    test::runTask(log.staff(QStringLiteral("named"), {.by = bob}));
    // Ann stays signed in during the next calls, yet guest, kitchen and system entries carry no
    // member.
    test::runTask(log.guest(QStringLiteral("guest"), QStringLiteral("water"), QStringLiteral("T2")));
    test::runTask(log.kitchen(QStringLiteral("kitchen")));
    test::runTask(log.system(QStringLiteral("trivia_finished")));
    test::runTask(log.write(QStringLiteral("payment"), {.details = QStringLiteral("cash"), .staffId = bob}));

    // The clock stands still in this test, so all seven entries have the same time and their order
    // comes from the ids, 7 down to 1.
    const QDateTime t = now;
    // Newest first, each with its row's id.
    const std::vector<ActivityEntry> expected{
        {t, QStringLiteral("payment"), QStringLiteral("cash"), {}, bob, QStringLiteral("Bob"), false, {}, 7},
        {t, QStringLiteral("trivia_finished"), {}, {}, std::nullopt, std::nullopt, false, {}, 6},
        {t, QStringLiteral("kitchen"), {}, {}, std::nullopt, std::nullopt, false, QStringLiteral("kitchen"), 5},
        {t, QStringLiteral("guest"), QStringLiteral("water"), QStringLiteral("T2"), std::nullopt, std::nullopt, true, {}, 4},
        {t, QStringLiteral("named"), {}, {}, bob, QStringLiteral("Bob"), false, {}, 3},
        {t, QStringLiteral("signed_in"), QStringLiteral("d"), QStringLiteral("T1"), ann, QStringLiteral("Ann"), false, {}, 2},
        {t, QStringLiteral("nobody_signed_in"), {}, {}, std::nullopt, std::nullopt, false, {}, 1},
    };
    EXPECT_EQ(day(now), expected);
}

TEST_F(ActivityLogTest, StaffEntryKeepsTheMemberSignedInAtTheCall)
{
    log.setCurrentStaffId(7);
    // The task is created while member 7 is signed in and finished after the sign-out. The entry
    // has to show 7, so the id is taken at the call and not when the row is written.
    auto writing = log.staff(QStringLiteral("lock"));
    log.setCurrentStaffId(std::nullopt);
    test::runTask(std::move(writing));
    ASSERT_EQ(day(now).size(), 1u);
    EXPECT_EQ(day(now).front().staffId, 7);
}

TEST_F(ActivityLogTest, DayRunsFromMidnightToMidnightNewestFirst)
{
    writeAt(loggedAt(2026, 5, 3, 23, 59, 59), QStringLiteral("day_before"));
    // Midnight belongs to the day it starts: this entry is in the list of the 4th, while the one
    // at midnight on the 5th is not.
    writeAt(loggedAt(2026, 5, 4, 0, 0), QStringLiteral("first"));
    writeAt(loggedAt(2026, 5, 4, 23, 59, 59), QStringLiteral("last_a"));
    // Same second as the entry before; the one written later is listed first.
    writeAt(loggedAt(2026, 5, 4, 23, 59, 59), QStringLiteral("last_b"));
    writeAt(loggedAt(2026, 5, 5, 0, 0), QStringLiteral("day_after"));

    EXPECT_EQ(actions(day(loggedAt(2026, 5, 4, 8, 0))), QStringList({"last_b", "last_a", "first"}));
    EXPECT_EQ(actions(day(loggedAt(2026, 5, 5, 0, 0))), QStringList({"day_after"}));
    EXPECT_TRUE(day(loggedAt(2026, 5, 6, 12, 0)).empty());
}

TEST_F(ActivityLogTest, DaysOfClockChangesKeepTheirHours)
{
    // Berlin: 29 March 2026 has 23 hours, 25 October 2026 has 25.
    writeAt(loggedAt(2026, 3, 29, 23, 30), QStringLiteral("short_day_end"));
    // A day's end taken as start plus 24 hours would be 01:00 on the 30th and pull this entry into
    // the 29th. On 25 October it would be 23:00 and lose the entry at 23:30.
    writeAt(loggedAt(2026, 3, 30, 0, 30), QStringLiteral("after_short_day"));
    writeAt(loggedAt(2026, 10, 25, 23, 30), QStringLiteral("long_day_end"));

    EXPECT_EQ(actions(day(loggedAt(2026, 3, 29, 1, 0))), QStringList({"short_day_end"}));
    EXPECT_EQ(actions(day(loggedAt(2026, 3, 30, 1, 0))), QStringList({"after_short_day"}));
    EXPECT_EQ(actions(day(loggedAt(2026, 10, 25, 1, 0))), QStringList({"long_day_end"}));
}

TEST_F(ActivityLogTest, StaffNameOfAnInactiveMemberShowsAndOfAMissingOneDoesNot)
{
    const std::int64_t gone = addMember(QStringLiteral("Gone"));
    const std::int64_t resting = addMember(QStringLiteral("Resting"));
    test::runTask(db.run([resting, gone](Connection& c) {
        // One member is only switched off, the other is deleted, both before the entries that name
        // them are written.
        updateRows(c, StaffCompanion().set<&StaffRow::active>(false), "id = ?", {resting});
        deleteRows<StaffRow>(c, "id = ?", {gone});
    }));
    test::runTask(log.staff(QStringLiteral("a"), {.by = gone}));
    test::runTask(log.staff(QStringLiteral("b"), {.by = resting}));

    const auto entries = day(now);
    ASSERT_EQ(entries.size(), 2u);
    // Newest first, so index 0 is the entry written second.
    EXPECT_EQ(entries[0].staffName, QStringLiteral("Resting"));
    EXPECT_EQ(entries[1].staffId, gone);
    // The id stays on the entry although no name can be found for it.
    EXPECT_EQ(entries[1].staffName, std::nullopt);
}

TEST_F(ActivityLogTest, WatchDayFollowsNewEntriesAndRenamedStaff)
{
    const std::int64_t ann = addMember(QStringLiteral("Ann"));
    std::vector<std::vector<ActivityEntry>> seen;
    // The listener fills seen by reference; seen is declared first and so outlives the
    // subscription.
    auto subscription = log.watchDay(now).listen([&](const auto& entries) { seen.push_back(entries); });
    // Waits for the first, empty list before writing, so that the new entry arrives as a list of
    // its own.
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 1; }));
    EXPECT_TRUE(seen[0].empty());

    test::runTask(log.staff(QStringLiteral("login"), {.by = ann}));
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1].at(0).staffName, QStringLiteral("Ann"));

    // Changes only the staff table. A third list still has to arrive, with the new name on the old
    // entry.
    test::runTask(db.run([ann](Connection& c) {
        updateRows(c, StaffCompanion().set<&StaffRow::name>(QStringLiteral("Anna")), "id = ?", {ann});
    }));
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen[2].at(0).staffName, QStringLiteral("Anna"));
}

} // namespace
} // namespace ostrel
