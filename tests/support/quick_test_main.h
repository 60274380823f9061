#pragma once

#include "host/ui/kit/kit_setup.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/texts_object.h"
#include "host/ui/kit/theme_object.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace ostrel::test {

// The tests of a suite share one process: each leaves the kit's shared state as the program began
// with it, so a notice, a language or a theme never carries into the next test.
class KitStateReset : public ::testing::EmptyTestEventListener {
public:
    KitStateReset() : m_language(Texts::instance().language()), m_dark(Theme::instance().dark()) {}

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
        Texts::instance().setLanguage(m_language);
        Theme::instance().setDark(m_dark);
    }

private:
    QString m_language;
    bool m_dark;
};

// The main of tests that build windows and controls: a GUI application (off screen) in the
// kit's style. The program imports its QML modules' plugins itself.
inline int runOffScreenTests(int argc, char** argv)
{
    // Listing the tests runs this too, without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useKitStyle();
    QGuiApplication app(argc, argv);
    // A test's window going away must not end the wait loops of the tests after it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new KitStateReset);
    return RUN_ALL_TESTS();
}

} // namespace ostrel::test
