// The order dialogs' test program: off screen, with the kit and the order dialogs.
#include "quick_test_main.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_OrderPlugin)

int main(int argc, char** argv)
{
    return ostrel::test::runOffScreenTests(argc, argv);
}
