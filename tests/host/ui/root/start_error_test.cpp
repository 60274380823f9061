// A start that fails because other programs hold the ports names them and says what to do, in
// every staff language; other failures keep their own text.
#include "host/server/ports_in_use.h"
#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"
#include "host/ui/root/start_error.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(StartError, PortsInUseAreNamedInEveryStaffLanguage)
{
    const QString saved = currentStaffLanguage();
    const auto taken = std::make_exception_ptr(PortsInUse({80, 8080}));
    setCurrentStaffLanguage(QStringLiteral("en"));
    const QString english = startErrorText(taken);
    EXPECT_EQ(english, "Another program is using the ports Ostrel needs (80, 8080). It is probably another copy of "
                       "Ostrel or another web server: close it, then try again.");
    for (const QString& language : StaffLanguages::all()) {
        setCurrentStaffLanguage(language);
        const QString text = startErrorText(taken);
        EXPECT_TRUE(text.contains(u"80, 8080")) << language.toStdString();
        if (language != u"en") {
            EXPECT_NE(text, english) << language.toStdString();
        }
    }
    setCurrentStaffLanguage(saved);
    EXPECT_EQ(startErrorText(std::make_exception_ptr(std::runtime_error("Disk full"))), "Disk full");
}

} // namespace
} // namespace ostrel
