#include "host/services/reports/report_fixture.h"

namespace ostrel::test {
namespace {

TEST_F(WorkedDaysTest, DayReportAddsUpTheBusinessDay)
{
    // Any time of the 10th gives the 10th's business day: 10th 04:00 to 11th 04:00.
    const DailyReport r = day(local(2026, 3, 10, 2));
    EXPECT_EQ(r.date, QDate(2026, 3, 10));

    // Counted lines: o1 Dumplings 2×1200 + Tea 2×300, o2 free Tea, o10 Tea 300, o3 Dumplings
    // 3×1200 + free Cake, o4 Tea 300 + Old special 1000, o5 (11th 03:59) Dumplings 1200.
    // o8 (10th 03:59) belongs to the 9th, o6 (11th 04:00) to the 11th.
    EXPECT_EQ(r.sales, 2400 + 600 + 0 + 300 + 3600 + 0 + 300 + 1000 + 1200);
    // o1, o2, o10, o3, o4, o9 (only a rejected line), o5.
    EXPECT_EQ(r.orders, 7);
    // First orders in the day: v1, v7, v2, v3, v6 (at 03:59 on the 11th). The seated visit
    // without orders never started; v5 started on the 9th.
    EXPECT_EQ(r.visits, 5);
    EXPECT_EQ(r.guests, 2 + 1 + 3 + 1 + 0);
    // Oldest payment first: qr 04:30, card 13:25, cash 00:55 on the 11th; the 03:00 cash is
    // the 9th's and the voided card does not count.
    EXPECT_EQ(describe(r.paidByMethod), "qr 1150; card 2900; cash 3100; ");
    EXPECT_EQ(r.paid(), 7150);
    // Closed in the day: v5 150, v1 200, the seated visit, v7 and v2 with none.
    EXPECT_EQ(r.tips, 350);
    // Names stored on the lines, in the default language (Mongolian, else English).
    EXPECT_EQ(describe(r.dishes), "Dumplings 6 7200; Цай 5 1200; Old special 1 1000; Cake 2 0; ");
    // The rejected Soup of o1, the cancelled Soup of o3 and the rejected Tea of o9.
    EXPECT_EQ(r.cancelledLines, 3);
    EXPECT_EQ(r.cancelledAmount, 800 + 800 + 300);
    // The deleted dish falls under "–".
    EXPECT_EQ(describe(r.categories), "Mains 6 7200; Ундаа 5 1200; – 1 1000; Desserts 2 0; ");
    // A1: o1, o2, o5; A2: o3; Bar: o4 (o9 has nothing counted); the dropped table is "?".
    EXPECT_EQ(describe(r.tables), "A1 3 4200; A2 1 3600; Bar 1 1300; ? 1 300; ");
    // Soup was only rejected or cancelled; Secret is hidden. Current names, by dish id.
    EXPECT_EQ(r.unsold.join(u',').toStdString(), "Soup,Salad");
    // Served after 20, 6, 10, 40 and 35 minutes; ready after 15, 5 and 30.
    EXPECT_EQ(r.minutesToServe, 111.0 / 5);
    EXPECT_EQ(r.minutesToReady, 50.0 / 3);
    // Handled after 3 and 7.5 minutes; the 03:00 request is the 9th's, the 20:00 one is open.
    EXPECT_EQ(r.minutesToAnswer, 5.25);
    EXPECT_EQ(describe(r.slowest), "35 Old special; 30 Dumplings; 8 Цай; ");
    // v1 10% of 3000; v2 500 of 3600; v5 50% of its orders on both days, 800 + 1200;
    // v7 1000 but never more than its 300 of items.
    EXPECT_EQ(r.discounts, 300 + 500 + 1000 + 300);
    EXPECT_EQ(r.freeLines, 2);
    EXPECT_EQ(r.freeAmount, 300 + 1000);
    // Started or closed in the day, newest first; the open visit by its opening time.
    EXPECT_EQ(describe(r.ratings), "3 '' A2 2026-03-11 01:00; 2 'Noisy' Bar 2026-03-10 22:00; "
                                   "5 'Lovely' A1 2026-03-10 13:30; 4 'Slow' A2 2026-03-10 05:00; ");
    EXPECT_EQ(r.averageRating(), 3.5);
    // v3 and the visit open since the 1st.
    EXPECT_EQ(r.openVisits, 2);
    EXPECT_EQ(r.averagePerVisit(), 9400 / 5);
}

TEST_F(WorkedDaysTest, NeighbouringDaysTakeWhatCrossesThe0400Boundary)
{
    // The 9th: o7 Soup 800 and o8 Dumplings 1200 at 03:59 on the 10th; v5 started and is rated.
    const DailyReport ninth = day(local(2026, 3, 9, 23));
    EXPECT_EQ(ninth.sales, 2000);
    EXPECT_EQ(ninth.orders, 2);
    EXPECT_EQ(ninth.visits, 1);
    EXPECT_EQ(ninth.guests, 2);
    EXPECT_EQ(ninth.tips, 0);
    EXPECT_EQ(ninth.discounts, 0);
    EXPECT_EQ(describe(ninth.paidByMethod), "cash 999; ");
    EXPECT_EQ(describe(ninth.ratings), "4 'Slow' A2 2026-03-10 05:00; ");
    EXPECT_EQ(ninth.minutesToAnswer, 10.0);

    // The 11th: only o6 at 04:00; v6 started the day before.
    const DailyReport eleventh = day(local(2026, 3, 11, 4));
    EXPECT_EQ(eleventh.sales, 300);
    EXPECT_EQ(eleventh.orders, 1);
    EXPECT_EQ(eleventh.visits, 0);
    EXPECT_EQ(describe(eleventh.dishes), "Цай 1 300; ");
    EXPECT_EQ(describe(eleventh.tables), "A1 1 300; ");
    EXPECT_TRUE(eleventh.ratings.empty());
}

TEST_F(WorkedDaysTest, DayWithoutOrdersStillCountsPaymentsAndClosedVisits)
{
    // The 12th: v6 closed at 10:00 with a tip of 100, paid 1500 in cash at 09:55.
    const DailyReport r = day(local(2026, 3, 12, 12));
    EXPECT_EQ(r.sales, 0);
    EXPECT_EQ(r.orders, 0);
    EXPECT_EQ(r.visits, 0);
    EXPECT_TRUE(r.dishes.empty());
    EXPECT_TRUE(r.categories.empty());
    EXPECT_TRUE(r.tables.empty());
    EXPECT_TRUE(r.slowest.empty());
    EXPECT_EQ(r.unsold.join(u',').toStdString(), "Steamed dumplings,Soup,Цай,Cake,Salad");
    EXPECT_EQ(r.minutesToServe, std::nullopt);
    EXPECT_EQ(r.minutesToReady, std::nullopt);
    EXPECT_EQ(r.minutesToAnswer, std::nullopt);
    EXPECT_EQ(r.tips, 100);
    EXPECT_EQ(describe(r.paidByMethod), "cash 1500; ");
    EXPECT_EQ(r.averagePerVisit(), 0);
    EXPECT_EQ(r.averageRating(), std::nullopt);
    EXPECT_EQ(r.openVisits, 2);
}

TEST_F(ReportTest, SlowestKeepsTheFiveSlowestDishes)
{
    const auto t = table("T1");
    const auto v = visit(t, local(2026, 3, 10, 12));
    order("o", v, t, local(2026, 3, 10, 12));
    const char* const names[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i)
        line("o", i + 1, en(names[i]), 100, 1, {LineStatus::served, {}, {}, local(2026, 3, 10, 12, 10 + i)});
    EXPECT_EQ(describe(day(local(2026, 3, 10)).slowest), "15 F; 14 E; 13 D; 12 C; 11 B; ");
}

// Berlin's clocks go forward on 29 March 2026 (02:00 -> 03:00) and back on 25 October
// (03:00 -> 02:00): the business days around them last 23 and 25 hours.
TEST_F(ReportTest, DaylightSavingDaysEndAt0400WallClock)
{
    const auto t = table("T1");
    const auto v = visit(t, local(2026, 3, 28, 12));
    struct Placed {
        const char* id;
        QDateTime at;
        std::int64_t price;
    };
    const Placed orders[] = {
        {"spring-0330", local(2026, 3, 29, 3, 30), 1},   // 23 h after the 28th's 04:00: still the 28th
        {"spring-0430", local(2026, 3, 29, 4, 30), 10},  // 24.5 h after it: the 29th
        {"autumn-0330", local(2026, 10, 25, 3, 30), 100}, // 24.5 h after the 24th's 04:00: still the 24th
        {"autumn-0400", local(2026, 10, 25, 4), 1000},    // the 25th
    };
    for (const Placed& p : orders) {
        order(p.id, v, t, p.at);
        line(p.id, 1, en("Dish"), p.price, 1);
    }
    EXPECT_EQ(local(2026, 3, 28, 4).secsTo(local(2026, 3, 29, 4)), 23 * 3600);
    EXPECT_EQ(local(2026, 10, 24, 4).secsTo(local(2026, 10, 25, 4)), 25 * 3600);

    struct Case {
        QDate date;
        std::int64_t sales;
    };
    for (const Case& c : {Case{{2026, 3, 28}, 1}, Case{{2026, 3, 29}, 10}, Case{{2026, 10, 24}, 100},
                          Case{{2026, 10, 25}, 1000}})
        EXPECT_EQ(day(c.date.startOfDay()).sales, c.sales) << c.date.toString(Qt::ISODate).toStdString();
}

TEST_F(ReportTest, UnreadableSettingsFailTheReportsThatNeedThem)
{
    runTask(settings.setValue(QStringLiteral("restaurant"), QStringLiteral("[1, 2]")));
    EXPECT_THROW(day(local(2026, 3, 10)), UnreadableSettingsError);
    EXPECT_THROW(period(local(2026, 3, 10), local(2026, 3, 11)), UnreadableSettingsError);
    EXPECT_EQ(salesByDay(local(2026, 3, 10), local(2026, 3, 11)).size(), 1U);
}

TEST(ReportAverages, RoundHalvesAwayFromZero)
{
    struct Case {
        std::int64_t sales;
        std::int64_t count;
        std::int64_t average;
    };
    for (const Case& c : {Case{1005, 2, 503}, Case{1004, 3, 335}, Case{1003, 2, 502}, Case{1000, 3, 333},
                          Case{1005, 0, 0}, Case{-1005, 2, -503}}) {
        EXPECT_EQ((DailyReport{.sales = c.sales, .visits = c.count}.averagePerVisit()), c.average) << c.sales << "/" << c.count;
        EXPECT_EQ((PeriodReport{.sales = c.sales, .guests = c.count}.averagePerGuest()), c.average) << c.sales << "/" << c.count;
    }
}

} // namespace
} // namespace ostrel::test
