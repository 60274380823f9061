/*
 * Checks the date and time rules for opening hours that may run past midnight: text forms of dates
 * and clock minutes, weekly windows, the business day a moment belongs to, and the report day that
 * starts at 04:00. Tables of moments are run through each function, many of them set on the two
 * nights when Berlin changes its clocks and a local time is missing or comes twice. All
 * expectations rest on that time zone, so the fixture checks it before each test.
 */
#include "core/schedule.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Local wall-clock time; the tests run with TZ=Europe/Berlin, whose clocks went forward
// 02:00 -> 03:00 on Sunday 30 March 2025 and back 03:00 -> 02:00 on Sunday 26 October 2025.
QDateTime dayAt(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}
// Names an exact instant, so it can tell apart the two 02:30s of the autumn change, which dayAt
// with its bare wall-clock time cannot.
QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}
// The two 02:30s of 26 October 2025: summer time first, then winter time.
const QDateTime firstHalfPastTwo = utc(2025, 10, 26, 0, 30);
// 01:30 UTC plus the winter offset of one hour is 02:30, and so is 00:30 UTC plus the summer
// offset of two.
const QDateTime secondHalfPastTwo = utc(2025, 10, 26, 1, 30);

// For a local time this text has no UTC offset, so it compares wall-clock readings: both 02:30s of
// the autumn change give the same string.
std::string iso(const QDateTime& t)
{
    return t.toString(Qt::ISODateWithMs).toStdString();
}
std::string iso(const QDate& d)
{
    return d.toString(Qt::ISODate).toStdString();
}

class Schedule : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so a wrong zone gives one clear
    // message instead of many puzzling ones. Checking January and July together rules out a zone
    // with a fixed offset.
    void SetUp() override
    {
        ASSERT_EQ(dayAt(2025, 1, 15, 12, 0).offsetFromUtc(), 3600) << "run with TZ=Europe/Berlin";
        ASSERT_EQ(dayAt(2025, 7, 15, 12, 0).offsetFromUtc(), 7200) << "run with TZ=Europe/Berlin";
    }
};

TEST_F(Schedule, DateKeyAndClockText)
{
    EXPECT_EQ(dateKey(dayAt(2026, 1, 1, 23, 59)).toStdString(), "2026-01-01");
    EXPECT_EQ(dateKey(dayAt(2025, 3, 5, 0, 0)).toStdString(), "2025-03-05");
    // The year is padded to four digits and month and day to two, which makes text order match
    // date order. Unpadded, "2025-9-30" would sort after "2025-10-1".
    EXPECT_EQ(dateKey(dayAt(5, 1, 2, 12, 0)).toStdString(), "0005-01-02");
    EXPECT_EQ(dateKey(utc(2025, 12, 31, 23, 30)).toStdString(), "2026-01-01"); // read in local time
    EXPECT_LT(dateKey(dayAt(2025, 9, 30, 12, 0)), dateKey(dayAt(2025, 10, 1, 12, 0)));

    // Minutes count from midnight: 545 is 9 * 60 + 5. 1440 is the end of the day and stays "24:00"
    // instead of wrapping to "00:00".
    const std::pair<int, const char*> clocks[] = {{0, "00:00"}, {5, "00:05"}, {545, "09:05"}, {1439, "23:59"}, {1440, "24:00"}};
    for (const auto& [minute, text] : clocks)
        EXPECT_EQ(clockText(minute).toStdString(), text) << minute;
}

// The start minute is inside and the end minute outside. When from is greater than to, the window
// runs past midnight, and its early part is judged by the weekday it began on: Saturday 01:59 is
// minute 119, below 120, so Friday must be in the list.
TEST_F(Schedule, WeeklyWindow)
{
    // An empty list allows every weekday; otherwise 1 is Monday and 7 is Sunday, as in
    // QDate::dayOfWeek.
    const std::vector<int> everyDay;
    const std::vector<int> friSat{5, 6};
    // If either limit is missing, the other is ignored and the weekday of the moment itself
    // decides, so no early hours are credited to the day before.
    const std::optional<int> none;
    struct Case {
        const char* what;
        std::vector<int> days;
        std::optional<int> from, to;
        QDateTime moment;
        bool inside;
    } cases[] = {
        {"no limits", everyDay, none, none, dayAt(2025, 5, 1, 3, 17), true},
        {"equal minutes: whole day", everyDay, 600, 600, dayAt(2025, 5, 1, 3, 0), true},
        {"before the start", everyDay, 540, 1020, dayAt(2025, 5, 1, 8, 59), false},
        {"start is inside", everyDay, 540, 1020, dayAt(2025, 5, 1, 9, 0), true},
        {"last minute", everyDay, 540, 1020, dayAt(2025, 5, 1, 16, 59), true},
        {"end is outside", everyDay, 540, 1020, dayAt(2025, 5, 1, 17, 0), false},
        {"read in local time", everyDay, 540, 1020, utc(2025, 5, 1, 7, 30), true},
        {"Fri before the evening part", friSat, 1320, 120, dayAt(2025, 5, 2, 21, 59), false},
        {"Fri evening", friSat, 1320, 120, dayAt(2025, 5, 2, 22, 0), true},
        {"Sat early, counts for Fri", friSat, 1320, 120, dayAt(2025, 5, 3, 1, 59), true},
        {"Sat at the end", friSat, 1320, 120, dayAt(2025, 5, 3, 2, 0), false},
        {"Sat evening", friSat, 1320, 120, dayAt(2025, 5, 3, 23, 0), true},
        {"Sun early, counts for Sat", friSat, 1320, 120, dayAt(2025, 5, 4, 1, 0), true},
        {"Sun evening", friSat, 1320, 120, dayAt(2025, 5, 4, 22, 0), false},
        {"Fri early, counts for Thu", friSat, 1320, 120, dayAt(2025, 5, 2, 1, 0), false},
        {"only from: weekdays alone", {5}, 1320, none, dayAt(2025, 5, 2, 3, 0), true},
        {"only to: weekdays alone", {5}, none, 120, dayAt(2025, 5, 3, 1, 0), false},
        {"early part across a month end", {6}, 1320, 120, dayAt(2025, 6, 1, 1, 0), true},
        // Spring forward: the Sunday has no 02:00-02:59.
        {"Mon 02:30 after the short Sunday", {7}, 1320, 240, dayAt(2025, 3, 31, 2, 30), true},
        {"Sun 01:59 before the jump", {7}, 60, 180, dayAt(2025, 3, 30, 1, 59), true},
        {"Sun 03:00 right after the jump", {7}, 60, 180, dayAt(2025, 3, 30, 3, 0), false},
        // Fall back: both 02:30s of the Sunday are early hours of Saturday night.
        {"first 02:30", {6}, 1320, 240, firstHalfPastTwo, true},
        {"second 02:30", {6}, 1320, 240, secondHalfPastTwo, true},
        {"second 02:30 in a day window", {7}, 120, 180, secondHalfPastTwo, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inWeeklyWindow(c.moment, c.days, c.from, c.to), c.inside) << c.what;
}

// Only the early part of a window past midnight moves to the day before. With 1320 to 120, 00:30
// on 1 March is minute 30, so it becomes 00:30 on 28 February, while 02:00 is minute 120 and
// stays. A moved time loses its seconds; an unmoved one comes back unchanged, with its 42 seconds.
TEST_F(Schedule, BusinessDay)
{
    const std::optional<int> none;
    struct Case {
        QDateTime moment;
        std::optional<int> from, to;
        QDateTime expected;
    } cases[] = {
        {dayAt(2025, 3, 1, 0, 30), 1320, 120, dayAt(2025, 2, 28, 0, 30)},
        {dayAt(2024, 3, 1, 0, 30), 1320, 120, dayAt(2024, 2, 29, 0, 30)},
        {dayAt(2026, 1, 1, 1, 15, 42), 1320, 120, dayAt(2025, 12, 31, 1, 15)}, // seconds dropped
        {dayAt(2025, 3, 1, 0, 30), 600, 1200, dayAt(2025, 3, 1, 0, 30)},
        {dayAt(2025, 3, 1, 0, 30, 42), 600, 600, dayAt(2025, 3, 1, 0, 30, 42)},
        {dayAt(2025, 3, 1, 2, 0), 1320, 120, dayAt(2025, 3, 1, 2, 0)},
        {dayAt(2025, 3, 1, 0, 30), none, 120, dayAt(2025, 3, 1, 0, 30)},
        {dayAt(2025, 3, 1, 0, 30), 1320, none, dayAt(2025, 3, 1, 0, 30)},
        // The same wall-clock time a calendar day back, 23 or 25 real hours across a change.
        {dayAt(2025, 3, 31, 1, 30), 1320, 240, dayAt(2025, 3, 30, 1, 30)},
        {dayAt(2025, 10, 27, 1, 30), 1320, 240, dayAt(2025, 10, 26, 1, 30)},
        // 02:30 never happened on 30 March: the result lands just past the gap, on that date.
        {dayAt(2025, 3, 31, 2, 30), 1320, 240, dayAt(2025, 3, 30, 3, 30)},
    };
    for (const auto& c : cases) {
        const QDateTime day = businessDay(c.moment, c.from, c.to);
        // Checked separately because an invalid QDateTime turns into empty text, which says
        // nothing about what went wrong.
        EXPECT_TRUE(day.isValid()) << iso(c.moment);
        EXPECT_EQ(iso(day), iso(c.expected)) << iso(c.moment);
    }
    // Back from 27 October 02:30 lands on one of the two 02:30s of the 26th.
    const QDateTime repeated = businessDay(dayAt(2025, 10, 27, 2, 30), 1320, 240);
    // The wall-clock time does not say which of the two is meant, so either will do. They are
    // compared as instants, since iso would print both alike.
    EXPECT_TRUE(repeated == firstHalfPastTwo || repeated == secondHalfPastTwo) << iso(repeated);
}

// The local clock decides, not elapsed time. Taking four real hours off 04:00 on 30 March 2025
// would give 23:00 on the 29th and so the wrong day; taking them off 03:59 on 26 October would
// give 00:59 on the 26th, where the 25th is expected.
TEST_F(Schedule, ReportDayStartsAtFour)
{
    struct Case {
        QDateTime moment;
        QDate day;
    } cases[] = {
        {dayAt(2025, 5, 3, 3, 59), QDate(2025, 5, 2)},
        {dayAt(2025, 5, 3, 4, 0), QDate(2025, 5, 3)},
        {dayAt(2025, 5, 3, 23, 59), QDate(2025, 5, 3)},
        {dayAt(2026, 1, 1, 1, 0), QDate(2025, 12, 31)},
        {dayAt(2024, 3, 1, 0, 0), QDate(2024, 2, 29)},
        {utc(2025, 5, 3, 1, 30), QDate(2025, 5, 2)}, // 03:30 local
        {utc(2025, 5, 3, 2, 0), QDate(2025, 5, 3)},  // 04:00 local
        // Spring forward: the Sunday's 04:00 comes three real hours after midnight.
        {dayAt(2025, 3, 30, 3, 30), QDate(2025, 3, 29)},
        {dayAt(2025, 3, 30, 4, 0), QDate(2025, 3, 30)},
        {dayAt(2025, 3, 31, 2, 30), QDate(2025, 3, 30)},
        // Fall back: five real hours after midnight before the Sunday starts.
        {firstHalfPastTwo, QDate(2025, 10, 25)},
        {secondHalfPastTwo, QDate(2025, 10, 25)},
        {dayAt(2025, 10, 26, 3, 59), QDate(2025, 10, 25)},
        {dayAt(2025, 10, 26, 4, 0), QDate(2025, 10, 26)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iso(reportDay(c.moment)), iso(c.day)) << iso(c.moment);
}

} // namespace
} // namespace ostrel
