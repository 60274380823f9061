// The This computer sections, the banner and the notice after a salvage rendered over a real host in every staff language,
// light and dark, without QML warnings.
#include "host/texts/staff_languages.h"
#include "host/ui/reports/screens_home.h"
#include "sample_system.h"
#include "support/screen_shots.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(SystemScreenshots, EverySectionInEveryStaffLanguage)
{
    const test::ScreensHome home;
    HostProviders& host = HostProviders::instance();
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    fillSampleSystem(host);
    ASSERT_TRUE(host.session()->canManage());
    const QSize size(1000, 1100);
    for (const char* item : {"BackupsSection", "BackupBanner", "UpdatesSection", "ThisDeviceSection", "ProblemsSection"})
        test::shootScreen(QStringLiteral("Ostrel.System.") + QString::fromLatin1(item), QString::fromLatin1(item),
                          StaffLanguages::all(), size);
    test::shootScreen(QStringLiteral("Ostrel.Host.SalvageNotice"), QStringLiteral("SalvageNotice"), StaffLanguages::all(), {1000, 800});
}

} // namespace
} // namespace ostrel
