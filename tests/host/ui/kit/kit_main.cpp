#include "host/ui/kit/kit_setup.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SamplesPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_HostPlugin)

// The kit's tests build windows and controls, so they need a GUI application (off screen).
int main(int argc, char** argv)
{
    // Listing the tests runs this too, without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ostrel::useKitStyle();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
