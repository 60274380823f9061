// The activity log rendered over a real host in every staff language, light and dark, without
// QML warnings: first locked for nobody signed in, then an owner's day.
#include "host/texts/staff_languages.h"
#include "sample_activity.h"
#include "screens_home.h"
#include "support/screen_shots.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QSize kShotSize(1280, 800);

void shoot(const QString& state, const QStringList& languages)
{
    test::shootScreen("Ostrel.Reports.ActivityScreen", "ActivityScreen-" + state, languages, kShotSize);
}

TEST(ActivityScreenshots, LockedThenAnOwnersDayInEveryStaffLanguage)
{
    const test::ScreensHome home;
    // The screens bind to the process's one host.
    HostProviders& host = HostProviders::instance();
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    shoot("locked", {"en", "mn"});
    fillSampleActivity(host);
    ASSERT_TRUE(host.session()->canManage());
    shoot("day", StaffLanguages::all());
}

} // namespace
} // namespace ostrel
