// The reports' arithmetic and texts: axis ceilings, label steps, the calendar grid, the donut,
// titles, change texts, the hours shown, day details and the CSV rows.
#include "host/texts/host_texts.h"
#include "host/ui/reports/day_details.h"
#include "host/ui/kit/labels.h"
#include "host/ui/reports/report_charts.h"
#include "host/ui/reports/report_csv.h"
#include "host/ui/reports/report_sections.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ostrel {
namespace {

// Feeds fixed dates, amounts and hand-built reports to the reports' pure functions and compares
// the exact numbers and texts that come back, with no host or database. Small helpers such as the
// axis ceiling and the weekday grid are checked alone, then again inside the chart, calendar and
// details maps built for the screen, and last in the CSV rows. Expected texts are English, so the
// tests depend on the process-wide staff language that the fixture sets before each one. Dates and
// today are passed in, which keeps results independent of the clock.
const MoneyFormat kTugrik{QStringLiteral("₮"), 0, false};
// Amounts are whole numbers in the smallest unit: with two decimals 123456 means 1234.56, while
// with the tugrik's zero decimals 48000 is 48000.
const MoneyFormat kEuro{QStringLiteral("€"), 2, true};

class ReportRules : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this also undoes the switch to German made
    // in the month label test, whatever order the tests run in.
    ReportRules() { setCurrentStaffLanguage(QStringLiteral("en")); }
};

TEST_F(ReportRules, NiceCeilingIsTheSmallestRoundStepNotBelowTheValue)
{
    // Zero and negative values give 0, which the bar heights must then accept as a ceiling. A
    // value already on a step stays there, as 1000 does, while one more jumps to the next: 1001
    // gives 2000.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 0},     {-5, 0},     {1, 1},       {3, 4},
                                                           {5, 6},     {9, 10},     {45, 60},     {81, 100},
                                                           {101, 200}, {250, 400},  {999, 1000},  {1000, 1000},
                                                           {1001, 2000}, {1000000, 1000000}, {8000001, 10000000}};
    for (const auto& [value, ceiling] : cases)
        EXPECT_EQ(niceCeiling(value), ceiling) << value;
}

TEST_F(ReportRules, LabelStepAndBarHeightsFollowTheWidthAndCeiling)
{
    // At 400 px each of 31 days has about 12.9 px, so every second label gets 25.8 px.
    EXPECT_EQ(labelStep(400, 31), 2);
    // Every fourth label would also get 25.8 px here, yet the step is 5: steps are picked from
    // round numbers and not simply counted up.
    EXPECT_EQ(labelStep(200, 31), 5);
    EXPECT_EQ(labelStep(1000, 31), 1);
    // No days still gives a step of 1, so a caller can advance by it without standing still.
    EXPECT_EQ(labelStep(400, 0), 1);
    // A bar of 1 beside a ceiling of a million still draws 3 px of 200.
    EXPECT_DOUBLE_EQ(barFraction(1, 1000000) * 200, 3);
    // The minimum height is for real sales only: a zero value draws no bar, and a zero ceiling
    // gives 0 where a division would fail.
    EXPECT_EQ(barFraction(0, 100), 0);
    EXPECT_EQ(barFraction(5, 0), 0);
    EXPECT_DOUBLE_EQ(barFraction(50, 100), 0.5);
}

TEST_F(ReportRules, MonthLabelsAndCompactAmountsInTheStaffLanguage)
{
    EXPECT_EQ(monthLabel(QDate(2025, 3, 12)), "March 2025");
    EXPECT_EQ(monthLabel(QDate(2024, 12, 1)), "December 2024");
    EXPECT_EQ(compactMoney(48000, kTugrik), "48K");
    // The amount is turned from cents into 1234.56 before it is shortened; shortening the raw
    // 123456 would show a hundred times too much.
    EXPECT_EQ(compactMoney(123456, kEuro), compactNumber(1234.56));
    EXPECT_EQ(compactMoney(0, kTugrik), "0");
    setCurrentStaffLanguage(QStringLiteral("de"));
    EXPECT_EQ(monthLabel(QDate(2025, 3, 1)), "März 2025");
    // Only the difference from English is checked, so the exact German abbreviation is left open.
    EXPECT_NE(compactMoney(1500000, kTugrik), "1.5M");
}

TEST_F(ReportRules, CalendarGridPlacesTheFirstDayUnderItsWeekday)
{
    // June 2025 starts on a Sunday and has 30 days; March 2026 starts on a Sunday with 31.
    const CalendarGrid march = calendarGrid(QDate(2026, 3, 17));
    // Weekdays count as in Qt, from Monday 1 to Sunday 7, while the grid's columns count from 0,
    // so Sunday is column 6.
    EXPECT_EQ(march.firstWeekday, 7);
    // Six blanks before the 1st and 31 days make 37 cells, which need six rows of seven.
    EXPECT_EQ(march.rows, 6);
    EXPECT_EQ(march.dayAt(0, 5), 0);
    EXPECT_EQ(march.dayAt(0, 6), 1);
    // Row 5, column 1 is cell 36; less the six leading blanks, counted from 1, that is day 31. The
    // next cell is past the month's end and gives 0, as the blanks before the 1st do.
    EXPECT_EQ(march.dayAt(5, 1), 31);
    EXPECT_EQ(march.dayAt(5, 2), 0);
    // February 2027 starts on a Monday: four full rows.
    EXPECT_EQ(calendarGrid(QDate(2027, 2, 1)).rows, 4);
    EXPECT_DOUBLE_EQ(calendarShade(100, 100), 0.9);
    EXPECT_DOUBLE_EQ(calendarShade(0, 100), 0);
}

TEST_F(ReportRules, CalendarCellsShadeSalesAndKeepFutureDaysQuiet)
{
    // Today lies inside the month, so one grid holds past days, today and days to come.
    const QDate today(2026, 3, 10);
    const SalesByDay sales{{QDate(2026, 3, 2), 500}, {QDate(2026, 3, 9), 1000}};
    const auto selected = [](QDate day) { return day == QDate(2026, 3, 9); };
    const QVariantList cells = calendarCells(QDate(2026, 3, 1), sales, kTugrik, selected, today);
    ASSERT_EQ(cells.size(), 42);
    // The 1st sits at index 6 after six blank cells, so day 9 is at index 14.
    const auto cell = [&](int day) { return cells[6 + day - 1].toMap(); };
    EXPECT_EQ(cell(1).value("day").toInt(), 1);
    EXPECT_DOUBLE_EQ(cell(9).value("shade").toDouble(), 0.9);
    // Shade starts at 0.14 and grows by up to 0.76 with the share of the best day: 500 of 1000
    // adds 0.38, and the best day reaches 0.9. The floor keeps a weak day apart from one without
    // sales.
    EXPECT_DOUBLE_EQ(cell(2).value("shade").toDouble(), 0.14 + 0.38);
    EXPECT_TRUE(cell(9).value("selected").toBool());
    // A past day without sales still names its zero, but a future day has no tooltip, since
    // nothing can be known about it yet.
    EXPECT_EQ(cell(3).value("tooltip").toString(), "Tue 2026-03-03 · 0₮");
    EXPECT_TRUE(cell(11).value("future").toBool());
    EXPECT_EQ(cell(11).value("tooltip").toString(), "");
    EXPECT_TRUE(cell(10).value("today").toBool());
}

TEST_F(ReportRules, DonutGapsOnlyBetweenSeveralSlicesAndSkipsZeros)
{
    EXPECT_EQ(donutShares({0, 5, 5}), (std::vector<QString>{"0%", "50%", "50%"}));
    // With a total of zero there is no share to compute, so the texts stay empty instead of
    // reading 0%.
    EXPECT_EQ(donutShares({0, 0}), (std::vector<QString>{"", ""}));
    EXPECT_TRUE(donutArcs({0, 0}).empty());

    const auto halves = donutArcs({0, 5, 5});
    ASSERT_EQ(halves.size(), 2u);
    // Zeros get no arc, but each arc keeps its index in the input, so colours and labels still
    // match: the first arc here belongs to slice 1.
    EXPECT_EQ(halves[0].slice, 1u);
    // The circle starts at −π/2. Each slice gives up 0.015 radians at both ends, so a half sweeps
    // π − 0.03 and neighbours stand 0.03 apart.
    EXPECT_DOUBLE_EQ(halves[0].start, -std::numbers::pi / 2 + 0.015);
    EXPECT_DOUBLE_EQ(halves[0].sweep, std::numbers::pi - 0.03);
    EXPECT_DOUBLE_EQ(halves[1].start, std::numbers::pi / 2 + 0.015);

    // A single slice has no neighbour, so it closes the full circle without a gap.
    const auto whole = donutArcs({7});
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_DOUBLE_EQ(whole[0].sweep, 2 * std::numbers::pi);
    // A sliver still shows.
    EXPECT_DOUBLE_EQ(donutArcs({100000, 1})[1].sweep, 0.002);
}

TEST_F(ReportRules, TitlesAndSteps)
{
    // Weeks run Monday to Sunday around the given date, here a Wednesday.
    EXPECT_EQ(periodTitle(ReportPeriod::week, QDate(2025, 3, 12)), "2025-03-10 – 2025-03-16");
    EXPECT_EQ(periodTitle(ReportPeriod::day, QDate(2025, 3, 10)), "Mon  2025-03-10");
    EXPECT_EQ(periodTitle(ReportPeriod::month, QDate(2025, 3, 31)), "March 2025");

    const QDateTime now(QDate(2025, 3, 12), QTime(15, 0));
    EXPECT_FALSE(canStepForward(ReportPeriod::day, QDate(2025, 3, 12), now));
    EXPECT_TRUE(canStepForward(ReportPeriod::day, QDate(2025, 3, 11), now));
    // The 10th is before today but in the same week, so there is no later week to step to; the 6th
    // belongs to the week before.
    EXPECT_FALSE(canStepForward(ReportPeriod::week, QDate(2025, 3, 10), now));
    EXPECT_TRUE(canStepForward(ReportPeriod::week, QDate(2025, 3, 6), now));
    // A week ahead from last Friday is a Friday still to come: today is shown instead.
    EXPECT_EQ(shownDate(shift(ReportPeriod::week, QDate(2025, 3, 7), 1), now.date()), QDate(2025, 3, 12));
    EXPECT_EQ(shownDate(shift(ReportPeriod::week, QDate(2025, 3, 4), 1), now.date()), QDate(2025, 3, 11));
    // February has no 31st, so the day is cut to the month's last.
    EXPECT_EQ(shift(ReportPeriod::month, QDate(2025, 3, 31), -1), QDate(2025, 2, 28));
}

TEST_F(ReportRules, ChangeTextsCarryTheSignAndTheComparedPeriod)
{
    const auto number = [](std::int64_t n) { return QString::number(n); };
    const struct {
        ReportPeriod period;
        std::int64_t a, b;
        const char* text;
        int trend;
    } cases[] = {
        {ReportPeriod::day, 1150, 1000, "+15% vs the day before", 1},
        {ReportPeriod::day, 0, 900, "−100% vs the day before", -1},
        {ReportPeriod::week, 12, 0, "+12 vs the week before", 1},
        {ReportPeriod::month, 0, 0, "0% vs the month before", 0},
        {ReportPeriod::day, 1004, 1000, "0% vs the day before", 0},
        {ReportPeriod::day, 995, 1000, "−1% vs the day before", -1},
    };
    for (const auto& c : cases) {
        const ReportChange change = reportChange(c.period, c.a, c.b, number);
        EXPECT_EQ(change.text, QString::fromUtf8(c.text)) << c.a << " " << c.b;
        EXPECT_EQ(change.trend, c.trend) << c.a << " " << c.b;
    }
}

TEST_F(ReportRules, HoursWidenToAtLeastEight)
{
    const auto range = [](std::initializer_list<int> hours) {
        SalesByHour map;
        for (int h : hours)
            map[h] = 100;
        return hourRange(map);
    };
    // A lone hour is widened on both sides, both ends included. At the edges of the day the range
    // is pushed inwards instead, so hour 0 gives 0 to 7 and hour 23 gives 16 to 23.
    EXPECT_EQ(range({12}), std::pair(8, 16));
    EXPECT_EQ(range({0}), std::pair(0, 7));
    EXPECT_EQ(range({23}), std::pair(16, 23));
    EXPECT_EQ(range({1, 22}), std::pair(1, 22));

    const QVariantMap chart = hourChart({{12, 4500}}, kTugrik);
    const QVariantList bars = chart.value("bars").toList();
    // Bars run from 8 to 16, hours without sales included, so noon is at index 4.
    ASSERT_EQ(bars.size(), 9);
    EXPECT_EQ(bars[4].toMap().value("tooltip").toString(), "12:00–13:00 · 4,500₮");
    // The axis ends at the round ceiling above the best hour: 4500 goes up to 6000.
    EXPECT_EQ(chart.value("axis").toList().constLast().toString(), "6K");
    EXPECT_EQ(hourChart({{23, 1}}, kTugrik).value("bars").toList().constLast().toMap().value("tooltip").toString(),
              "23:00–24:00 · 1₮");
    // An hour recorded with a zero amount counts as no sales.
    EXPECT_TRUE(hourChart({{12, 0}}, kTugrik).value("empty").toBool());
}

TEST_F(ReportRules, PaymentsBiggestFirstWithTheirColours)
{
    const QVariantMap payments = paymentSlices({{"cash", 100}, {"voucher", 300}, {"card", 100}}, kTugrik);
    const QVariantList slices = payments.value("slices").toList();
    ASSERT_EQ(slices.size(), 3);
    // A method without a name of its own is labelled Other, and keeps the outline colour even as
    // the biggest slice.
    EXPECT_EQ(slices[0].toMap().value("label").toString(), "Other");
    EXPECT_EQ(slices[0].toMap().value("role").toString(), "outline");
    EXPECT_EQ(slices[1].toMap().value("role").toString(), "primary");
    EXPECT_EQ(slices[2].toMap().value("role").toString(), "tertiary");
    EXPECT_EQ(slices[0].toMap().value("share").toString(), "60%");
    EXPECT_EQ(payments.value("total").toString(), "500₮");
}

TEST_F(ReportRules, BestSellersShowEightAndOfferTheRest)
{
    std::vector<ItemSales> dishes;
    for (int i = 0; i < 9; ++i)
        dishes.push_back({QStringLiteral("Dish %1").arg(i), 9 - i, 1000 * (9 - i)});
    const QVariantList rows = bestSellerRows(dishes, kTugrik, 8);
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].toMap().value("trailing").toString(), "9×   9,000₮");
    // Bars are measured against the best seller, so the first row is full.
    EXPECT_DOUBLE_EQ(rows[0].toMap().value("fraction").toDouble(), 1);
    EXPECT_EQ(hs("All {n} dishes", {{"n", int(dishes.size())}}), "All 9 dishes");

    // The page lists eight and offers all nine; with eight there is nothing more to offer.
    LoadedReport loaded{ReportPeriod::week, QDate(2025, 3, 12), {}, {}, std::nullopt};
    loaded.current.dishes = dishes;
    QVariantMap view = reportView(loaded, kTugrik, QDate(2025, 3, 12));
    EXPECT_EQ(view.value("bestSellers").toList().size(), 8);
    // The count covers the whole list while the rows stop at eight; the difference tells whether
    // there is more to offer.
    EXPECT_EQ(view.value("dishCount").toInt(), 9);
    loaded.current.dishes.pop_back();
    view = reportView(loaded, kTugrik, QDate(2025, 3, 12));
    EXPECT_EQ(view.value("bestSellers").toList().size(), 8);
    EXPECT_EQ(view.value("dishCount").toInt(), 8);
}

TEST_F(ReportRules, DayDetailsOfAQuietAndOfARatedDay)
{
    DailyReport quiet;
    quiet.date = QDate(2025, 3, 10);
    quiet.unsold = {"Buuz", "Tea"};
    QVariantMap details = dayDetails(quiet, kTugrik);
    EXPECT_EQ(details.value("title").toString(), "Day details · Mon 2025-03-10");
    EXPECT_EQ(details.value("free").toString(), "0 items · 0₮");
    EXPECT_TRUE(details.value("speed").toList().isEmpty());
    EXPECT_TRUE(details.value("ratings").toList().isEmpty());
    EXPECT_EQ(details.value("rating").toString(), "");
    EXPECT_EQ(details.value("unsold").toStringList(), QStringList({"Buuz", "Tea"}));

    // The copy keeps the quiet day's date and unsold dishes, and only the fields set below differ.
    DailyReport busy = quiet;
    busy.freeLines = 1;
    busy.freeAmount = 500;
    busy.minutesToServe = 2.5;
    busy.dishes = {{"Buuz", 10, 50000}, {"Tea", 4, 8000}, {"Soup", 1, 6000}};
    // Eighteen fours and seven fives add up to 107, and 107 / 25 = 4.28 shows as 4.3. The first
    // rating has no feedback, to check the dash.
    for (int i = 0; i < 25; ++i)
        busy.ratings.push_back({i < 18 ? 4 : 5, i == 0 ? QString() : QStringLiteral("Nice"), "4", {}});
    details = dayDetails(busy, kTugrik);
    EXPECT_EQ(details.value("free").toString(), "1 item · 500₮");
    const QVariantList speed = details.value("speed").toList();
    ASSERT_EQ(speed.size(), 3);
    EXPECT_EQ(speed[0].toMap().value("value").toString(), "–");
    EXPECT_EQ(speed[1].toMap().value("value").toString(), "3 min");
    const QVariantList least = details.value("leastSold").toList();
    ASSERT_EQ(least.size(), 3);
    EXPECT_EQ(least[0].toMap().value("label").toString(), "Soup");
    const QVariantList ratings = details.value("ratings").toList();
    // Only 20 ratings are listed, but the average and the count use all 25; the first 20 alone
    // would average 4.1.
    ASSERT_EQ(ratings.size(), 20);
    EXPECT_EQ(ratings[0].toMap().value("feedback").toString(), "–");
    EXPECT_EQ(ratings[0].toMap().value("table").toString(), "Table 4");
    EXPECT_EQ(details.value("rating").toString(), "4.3 / 5 · 25");
    EXPECT_EQ(minutesText(2.5), "3 min");
    EXPECT_EQ(minutesText(std::nullopt), "–");
}

TEST_F(ReportRules, CsvOfAWeekAndOfADay)
{
    PeriodReport week;
    week.from = QDate(2025, 3, 10).startOfDay();
    // The end is exclusive: midnight on the 17th closes the week, so the file name and the Date
    // row say the 16th.
    week.to = QDate(2025, 3, 17).startOfDay();
    week.sales = 123456;
    week.discounts = -500;
    for (int d = 0; d < 7; ++d)
        week.byDay[QDate(2025, 3, 10 + d)] = d == 2 ? 123456 : 0;
    const LoadedReport loaded{ReportPeriod::week, QDate(2025, 3, 12), week, {}, std::nullopt};
    EXPECT_EQ(reportFileName(loaded), "menu-report-2025-03-10_2025-03-16.csv");
    const CsvRows rows = reportRows(loaded, kEuro);
    EXPECT_EQ(rows[0], QStringList({"Date", "2025-03-10", "2025-03-16"}));
    // CSV amounts carry no currency sign or thousands separator, so a spreadsheet can read them as
    // numbers.
    EXPECT_EQ(rows[1], QStringList({"Sales", "1234.56"}));
    // No payments: no method rows between Paid and Orders.
    EXPECT_EQ(rows[2], QStringList({"Paid", "0.00"}));
    EXPECT_EQ(rows[3][0], "Orders");
    EXPECT_EQ(rows[8], QStringList({"Discounts", "-5.00"}));
    // The daily table is found by its header because payment method rows would move it down. Seven
    // days follow the header, so the 12th is at +3 and the blank row before the next table at +8.
    const auto header = std::find(rows.begin(), rows.end(), QStringList({"Date", "Sales"}));
    ASSERT_NE(header, rows.end());
    EXPECT_TRUE((header - 1)->isEmpty());
    EXPECT_EQ(*(header + 3), QStringList({"2025-03-12", "1234.56"}));
    EXPECT_EQ(*(header + 8), QStringList());
    EXPECT_EQ(*(header + 9), QStringList({"Item", "Quantity", "Total"}));

    DailyReport day;
    day.date = QDate(2025, 3, 10);
    day.sales = 48000;
    // The period report is left empty, so the 48000 below can only come from the daily report.
    const LoadedReport dayLoaded{ReportPeriod::day, day.date, {}, {}, day};
    EXPECT_EQ(reportFileName(dayLoaded), "menu-report-2025-03-10.csv");
    const CsvRows dayCsv = reportRows(dayLoaded, kTugrik);
    EXPECT_EQ(dayCsv[1], QStringList({"Sales", "48000"}));
    // With no ratings the average stays blank and the count is 0, so a missing rating isn't read
    // as a score of zero.
    EXPECT_EQ(dayCsv[14], QStringList({"Guest rating", "", "0"}));
    EXPECT_EQ(dayCsv.size(), 15u + 6u);
    // The last row is a table header with nothing under it: empty tables keep their headings.
    EXPECT_EQ(dayCsv.back(), QStringList({"Sales by table", "Orders", "Total"}));
}

} // namespace
} // namespace ostrel
