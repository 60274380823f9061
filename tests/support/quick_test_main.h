#pragma once

#include "host/ui/kit/kit_setup.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace ostrel::test {

// The main of tests that build windows and controls: a GUI application (off screen) in the
// kit's style. The program imports its QML modules' plugins itself.
inline int runOffScreenTests(int argc, char** argv)
{
    // Listing the tests runs this too, without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useKitStyle();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace ostrel::test
