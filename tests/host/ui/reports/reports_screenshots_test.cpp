// The Reports page rendered over a real host with a month of sales in every staff language,
// light and dark, without QML warnings: first locked for nobody signed in, then an owner's day
// and month, wide and narrow, and the day's details.
#include "host/texts/staff_languages.h"
#include "sample_activity.h"
#include "sample_sales.h"
#include "screens_home.h"
#include "support/screen_shots.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QSize kWide(1440, 1000);
const QSize kNarrow(900, 1000);

TEST(ReportsScreenshots, AMonthOfSalesInEveryStaffLanguage)
{
    const test::ScreensHome home;
    HostProviders& host = HostProviders::instance();
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    test::shootScreen("Ostrel.Reports.ReportsPage", "ReportsPage-locked", {"en", "mn"}, kWide);
    fillSampleActivity(host);
    fillSampleSales(host);
    ASSERT_TRUE(host.session()->canManage());
    test::shootScreen("Ostrel.Reports.ReportsPage", "ReportsPage-day", StaffLanguages::all(), kWide);
    test::shootScreen("Ostrel.Reports.ReportsPage", "ReportsPage-day-narrow", {"en"}, kNarrow);
    test::shootScreen("Ostrel.Reports.ReportsScreen", "ReportsScreen-month", StaffLanguages::all(), kWide);
    test::shootScreen("Ostrel.Reports.ReportsScreen", "ReportsScreen-month-narrow", {"en", "mn"}, kNarrow);
    test::shootScreen("Ostrel.Reports.DayDetails", "DayDetails", StaffLanguages::all(), kWide);
}

} // namespace
} // namespace ostrel
