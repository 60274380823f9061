// The printers' and QR codes' tests: off screen, with the kit, the host and the printers' QML modules.
#include "quick_test_main.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SamplesPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_HostPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PrintersPlugin)

int main(int argc, char** argv)
{
    return ostrel::test::runOffScreenTests(argc, argv);
}
