// The bill dialogs' test program: off screen, with the kit and the bill dialogs.
#include "quick_test_main.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_BillPlugin)

int main(int argc, char** argv)
{
    return ostrel::test::runOffScreenTests(argc, argv);
}
