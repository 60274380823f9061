#include "host/services/reports/report_period.h"

#include "host/services/reports/report_fixture.h"

namespace ostrel::test {
namespace {

TEST_F(WorkedDaysTest, PeriodReportAddsUpItsBusinessDays)
{
    // Midnight bounds: from the 9th 04:00 to the 12th 04:00.
    const PeriodReport r = period(local(2026, 3, 9), local(2026, 3, 12));
    EXPECT_EQ(r.from, local(2026, 3, 9));
    EXPECT_EQ(r.to, local(2026, 3, 12));
    // The 9th 2000, the 10th 9400 (see the day report), the 11th 300.
    EXPECT_EQ(r.sales, 11700);
    EXPECT_EQ(describe(r.byDay), "2026-03-09 2000; 2026-03-10 9400; 2026-03-11 300; ");
    // By the order's clock hour: o8 and o5 at 03:59, o6 at 04:00, o1 at 12:00, o2 (only a free
    // line) at 13:05, o10 at 14:00, o3 at 19:00, o7 at 20:00, o4 at 22:10; o9 (23:00) has
    // nothing counted.
    EXPECT_EQ(describe(r.byHour), "3 2400; 4 300; 12 3000; 13 0; 14 300; 19 3600; 20 800; 22 1300; ");
    EXPECT_EQ(r.orders, 10);
    // v5, v1, v7, v2, v3 and v6; v6 has no guest count.
    EXPECT_EQ(r.visits, 6);
    EXPECT_EQ(r.guests, 9);
    EXPECT_EQ(r.averagePerGuest(), 1300);
    // v6 closes on the 12th at 10:00, after the range.
    EXPECT_EQ(r.tips, 350);
    EXPECT_EQ(r.discounts, 2100);
    EXPECT_EQ(describe(r.paidByMethod), "cash 4099; qr 1150; card 2900; ");
    EXPECT_EQ(r.paid(), 8149);
    EXPECT_EQ(describe(r.dishes), "Dumplings 7 8400; Цай 6 1500; Old special 1 1000; Soup 1 800; Cake 2 0; ");
}

TEST_F(WorkedDaysTest, BoundsOtherThanMidnightAreUsedAsGiven)
{
    // o1 at 12:00 and o2 at 13:05; v1 closes at 13:30, the excluded end.
    const PeriodReport r = period(local(2026, 3, 10, 12), local(2026, 3, 10, 13, 30));
    EXPECT_EQ(r.sales, 3000);
    EXPECT_EQ(r.orders, 2);
    EXPECT_EQ(r.visits, 1);
    EXPECT_EQ(r.tips, 0);
    EXPECT_EQ(describe(r.paidByMethod), "card 2900; ");
    // A range ending at 13:30 of a date includes that date.
    EXPECT_EQ(describe(r.byDay), "2026-03-10 3000; ");
    EXPECT_EQ(describe(r.byHour), "12 3000; 13 0; ");
}

TEST_F(WorkedDaysTest, ComparisonAfterMidnightIsThePreviousDaySoFar)
{
    // At 02:00 on the 11th the 10th is still being served.
    const QDateTime now = local(2026, 3, 11, 2);
    const ReportRange current = around(ReportPeriod::day, QDate(2026, 3, 10));
    const ReportRange previous = comparedWith(ReportPeriod::day, QDate(2026, 3, 10), now);
    EXPECT_EQ(period(current.start, current.end).sales, 9400);
    // The 9th from 04:00 to 02:00 on the 10th: o7's 800; o8 at 03:59 comes later.
    const PeriodReport compared = period(previous.start, previous.end);
    EXPECT_EQ(compared.sales, 800);
    EXPECT_EQ(describe(compared.byDay), "2026-03-09 800; 2026-03-10 0; ");
}

TEST_F(WorkedDaysTest, SalesByDayHasEveryDateOfTheRange)
{
    const SalesByDay march = salesByDay(local(2026, 3, 1), local(2026, 4, 1));
    ASSERT_EQ(march.size(), 31U);
    EXPECT_EQ(march.begin()->first, QDate(2026, 3, 1));
    EXPECT_EQ(march.rbegin()->first, QDate(2026, 3, 31));
    for (const auto& [date, sales] : march) {
        const std::int64_t expected = date == QDate(2026, 3, 9) ? 2000 : date == QDate(2026, 3, 10) ? 9400 : date == QDate(2026, 3, 11) ? 300 : 0;
        EXPECT_EQ(sales, expected) << date.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(salesByDay(local(2026, 2, 1), local(2026, 3, 1)).size(), 28U);
    EXPECT_EQ(salesByDay(local(2028, 2, 1), local(2028, 3, 1)).size(), 29U);
}

TEST_F(ReportTest, EmptyRangeReportsZeroes)
{
    const PeriodReport r = period(local(2026, 3, 1), local(2026, 3, 8));
    EXPECT_EQ(r.sales, 0);
    EXPECT_EQ(r.averagePerGuest(), 0);
    EXPECT_EQ(r.paid(), 0);
    EXPECT_TRUE(r.dishes.empty());
    EXPECT_TRUE(r.byHour.empty());
    EXPECT_EQ(r.byDay.size(), 7U);
}

} // namespace
} // namespace ostrel::test
