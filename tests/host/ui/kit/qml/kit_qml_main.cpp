#include "host/ui/kit/kit_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)

// Gives each test engine what the kit's controls need.
class KitSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { ostrel::useKitStyle(); }
    void qmlEngineAvailable(QQmlEngine* engine) { ostrel::setUpKit(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(kit, KitSetup)

#include "kit_qml_main.moc"
