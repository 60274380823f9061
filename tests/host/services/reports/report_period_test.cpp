/*
 * Checks the date arithmetic behind the reports: which range a day, week or month covers, how to
 * step between periods, what an unfinished period is compared with, and when a business day
 * starts. Most tests walk a table of cases and compare ranges as text, so a failure shows both
 * bounds. Ranges are written from midnight to midnight, while the time already passed is counted
 * from 04:00. The cases around clock changes get their meaning from a local zone that changes on
 * 29 March and 25 October 2026, as Berlin does.
 */
#include "host/services/reports/report_period.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Shows both bounds to the minute, which is the precision of the expected texts.
std::string text(const ReportRange& range)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    return (range.start.toString(format) + QStringLiteral(" – ") + range.end.toString(format)).toStdString();
}

TEST(ReportPeriod, AroundGivesTheLocalMidnightsOfTheDayWeekOrMonth)
{
    struct Case {
        ReportPeriod period;
        QDate date;
        const char* range;
    };
    // The end is the first midnight after the period. Weeks run from Monday to Sunday: 1 March
    // 2026 is a Sunday, so its week began on 23 February.
    const Case cases[] = {
        {ReportPeriod::day, {2026, 8, 12}, "2026-08-12 00:00 – 2026-08-13 00:00"},
        {ReportPeriod::day, {2026, 12, 31}, "2026-12-31 00:00 – 2027-01-01 00:00"},
        {ReportPeriod::week, {2026, 8, 12}, "2026-08-10 00:00 – 2026-08-17 00:00"}, // a Wednesday
        {ReportPeriod::week, {2026, 8, 16}, "2026-08-10 00:00 – 2026-08-17 00:00"}, // its Sunday
        {ReportPeriod::week, {2026, 8, 10}, "2026-08-10 00:00 – 2026-08-17 00:00"}, // its Monday
        {ReportPeriod::week, {2026, 3, 1}, "2026-02-23 00:00 – 2026-03-02 00:00"},
        {ReportPeriod::month, {2026, 2, 14}, "2026-02-01 00:00 – 2026-03-01 00:00"},
        {ReportPeriod::month, {2026, 12, 31}, "2026-12-01 00:00 – 2027-01-01 00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(around(c.period, c.date)), c.range) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(ReportPeriod, ShiftMovesByWholePeriodsAndKeepsTheDayInShortMonths)
{
    struct Case {
        ReportPeriod period;
        QDate date;
        int n;
        QDate expected;
    };
    // A day that the target month lacks becomes that month's last day: 31 January plus one month
    // is 28 February, or 29 February in the leap year 2028. Going back 13 months from January 2026
    // crosses two year ends and lands in December 2024.
    const Case cases[] = {
        {ReportPeriod::day, {2026, 1, 31}, 1, {2026, 2, 1}},
        {ReportPeriod::day, {2026, 1, 1}, -1, {2025, 12, 31}},
        {ReportPeriod::week, {2026, 3, 3}, -1, {2026, 2, 24}},
        {ReportPeriod::week, {2026, 12, 28}, 2, {2027, 1, 11}},
        {ReportPeriod::month, {2026, 1, 31}, 1, {2026, 2, 28}},
        {ReportPeriod::month, {2028, 1, 31}, 1, {2028, 2, 29}},
        {ReportPeriod::month, {2026, 3, 31}, -1, {2026, 2, 28}},
        {ReportPeriod::month, {2026, 11, 15}, 3, {2027, 2, 15}},
        {ReportPeriod::month, {2026, 1, 15}, -13, {2024, 12, 15}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shift(c.period, c.date, c.n), c.expected)
            << c.date.toString(Qt::ISODate).toStdString() << " by " << c.n;
}

// A running period is compared with the same stretch of the one before; a past or future one with
// the whole period before it.
TEST(ReportPeriod, ComparedWithCutsThePreviousPeriodWhileTheCurrentOneRuns)
{
    struct Case {
        const char* what;
        ReportPeriod period;
        QDate date;
        QDateTime now;
        const char* range;
    };
    // On Wednesday the 11th at 10:00, 2 days and 6 hours have passed since Monday 04:00, and the
    // same stretch from Monday the 2nd at 04:00 ends on the 4th at 10:00. On the night to Monday
    // the 16th the old week is still running, so the end, 9 March 01:00, lies past the midnight
    // that closes the calendar week.
    const Case cases[] = {
        {"today at 10:00", ReportPeriod::day, {2026, 3, 10}, at(2026, 3, 10, 10), "2026-03-09 00:00 – 2026-03-09 10:00"},
        {"a past day", ReportPeriod::day, {2026, 3, 8}, at(2026, 3, 10, 10), "2026-03-07 00:00 – 2026-03-08 00:00"},
        {"a future day", ReportPeriod::day, {2026, 3, 12}, at(2026, 3, 10, 10), "2026-03-11 00:00 – 2026-03-12 00:00"},
        // At 02:00 the 10th's business day is still running: 22 hours of it have passed.
        {"the report day after midnight", ReportPeriod::day, {2026, 3, 10}, at(2026, 3, 11, 2),
         "2026-03-09 00:00 – 2026-03-10 02:00"},
        // The 11th's business day starts at 04:00: nothing of it runs yet.
        {"the calendar day before 04:00", ReportPeriod::day, {2026, 3, 11}, at(2026, 3, 11, 2),
         "2026-03-10 00:00 – 2026-03-11 00:00"},
        {"the first moment", ReportPeriod::day, {2026, 3, 10}, at(2026, 3, 10, 4), "2026-03-09 00:00 – 2026-03-09 04:00"},
        {"this week", ReportPeriod::week, {2026, 3, 11}, at(2026, 3, 11, 10), "2026-03-02 00:00 – 2026-03-04 10:00"},
        {"this week on Monday night", ReportPeriod::week, {2026, 3, 15}, at(2026, 3, 16, 1),
         "2026-03-02 00:00 – 2026-03-09 01:00"},
        {"a past week", ReportPeriod::week, {2026, 3, 4}, at(2026, 3, 11, 10), "2026-02-23 00:00 – 2026-03-02 00:00"},
        {"this month", ReportPeriod::month, {2026, 3, 20}, at(2026, 3, 20, 10), "2026-02-01 00:00 – 2026-02-20 10:00"},
        // 30 days have passed and February has 28: all of it.
        {"the end of a long month", ReportPeriod::month, {2026, 3, 31}, at(2026, 3, 31, 10),
         "2026-02-01 00:00 – 2026-03-01 00:00"},
        // Business days start at 04:00, after the clocks change, so a day stays a day.
        {"the day the clocks go forward", ReportPeriod::day, {2026, 3, 29}, at(2026, 3, 29, 10),
         "2026-03-28 00:00 – 2026-03-28 10:00"},
        {"the day after", ReportPeriod::day, {2026, 3, 30}, at(2026, 3, 30, 10), "2026-03-29 00:00 – 2026-03-29 10:00"},
        {"the day the clocks go back", ReportPeriod::day, {2026, 10, 25}, at(2026, 10, 25, 10),
         "2026-10-24 00:00 – 2026-10-24 10:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(comparedWith(c.period, c.date, c.now)), c.range) << c.what;
}

TEST(ReportPeriod, WindowStartMovesOnlyExactMidnight)
{
    EXPECT_EQ(windowStart(at(2026, 3, 10)), at(2026, 3, 10, 4));
    // The clocks skip an hour that night, so 04:00 is just three hours after midnight. Adding four
    // hours to midnight would give 05:00.
    EXPECT_EQ(windowStart(at(2026, 3, 29)), at(2026, 3, 29, 4));
    // The same instant written in UTC is 23:00 on the 9th, yet it counts as midnight because the
    // local time decides.
    EXPECT_EQ(windowStart(at(2026, 3, 10).toUTC()), at(2026, 3, 10, 4));
    // A start with a time of its own is kept, even one millisecond after midnight or at 02:00,
    // before the business day begins.
    for (const QDateTime& other : {at(2026, 3, 10).addMSecs(1), at(2026, 3, 10, 2), at(2026, 3, 10, 10)})
        EXPECT_EQ(windowStart(other), other) << other.toString(Qt::ISODateWithMs).toStdString();
}

} // namespace
} // namespace ostrel
