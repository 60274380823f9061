// The kit tests' program: off screen, with the kit and its samples.
#include "quick_test_main.h"

#include <QtQml/qqmlextensionplugin.h>

// Naming a plugin here makes the linker keep it when it is linked statically, so its QML module
// can be imported at run time. A test that imports a further static module needs a line for it
// too.
Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SamplesPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_HostPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_OrdersPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_TablesPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_TablePlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_MenuPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ReportsPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SocialPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_FloorPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PrintersPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SystemPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ShellPlugin)

int main(int argc, char** argv)
{
    return ostrel::test::runOffScreenTests(argc, argv);
}
