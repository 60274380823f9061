// The activity log rendered over a real host in every staff language, light and dark, without
// QML warnings: first locked for nobody signed in, then an owner's day.
#include "host/services/staff/error_log.h"
#include "host/texts/staff_languages.h"
#include "sample_activity.h"
#include "screen_host.h"
#include "support/run_task.h"
#include "support/screen_shots.h"

#include <QDir>
#include <QTemporaryDir>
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
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
    ErrorLog::open(dataDirectory());
    QDir().mkpath(QString::fromUtf8(SCREENSHOT_DIR));

    // The screens bind to the process's one host.
    HostProviders& host = HostProviders::instance();
    openHostForScreens(dataDirectory());
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    shoot("locked", {"en", "mn"});
    fillSampleActivity(host);
    ASSERT_TRUE(host.session()->canManage());
    shoot("day", StaffLanguages::all());
    host.session()->lock();
    closeHostForScreens();
    test::processEvents();
}

} // namespace
} // namespace ostrel
