// The printers section, the printer dialog and the QR codes tab rendered over a real host in
// every staff language, light and dark, without QML warnings.
#include "host/texts/staff_languages.h"
#include "host/ui/reports/screens_home.h"
#include "sample_printers.h"
#include "support/screen_shots.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(PrintersScreenshots, EveryScreenInEveryStaffLanguage)
{
    const test::ScreensHome home;
    fillSamplePrinters(HostProviders::instance());
    for (const char* screen : {"PrintersSection", "PrinterDialog", "QrSection"})
        test::shootScreen(QStringLiteral("Ostrel.Printers.") + QString::fromLatin1(screen), QString::fromLatin1(screen),
                          StaffLanguages::all(), QSize(1280, 900));
}

} // namespace
} // namespace ostrel
