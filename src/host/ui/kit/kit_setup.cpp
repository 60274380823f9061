// Wiring the kit into a QML engine.
#include "host/ui/kit/kit_setup.h"

#include "host/ui/kit/desktop_settings.h"
#include "host/ui/kit/firm_scrolling.h"
#include "host/ui/kit/last_press.h"
#include "host/ui/kit/link_qr.h"
#include "host/ui/kit/local_only_network.h"
#include "host/ui/kit/selection_colours.h"
#include "host/ui/kit/tab_leaves_text.h"
#include "host/ui/kit/theme_object.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace ostrel {

namespace {

void follow(DesktopSetting setting)
{
    switch (setting.wish) {
    case DesktopWish::dark:
        Theme::instance().setDark(setting.on);
        break;
    case DesktopWish::reduceMotion:
        Theme::instance().setReduceMotion(setting.on);
        break;
    }
}

} // namespace

void useKitStyle()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void setUpKit(QQmlEngine& engine)
{
    // Where qt_add_qml_module puts the modules built into the program.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    FirmScrolling::install();
    LastPress::install();
    SelectionColours::install();
    TabLeavesText::install();
    engine.setNetworkAccessManagerFactory(&LocalOnlyNetworkFactory::instance());
    engine.addImageProvider(QStringLiteral("linkqr"), new LinkQrProvider);
    if (const auto dark = desktopPrefersDark())
        follow({DesktopWish::dark, *dark});
    if (const auto reduce = desktopReducesMotion())
        follow({DesktopWish::reduceMotion, *reduce});
    // The engine owns the watch, so the wishes are followed while its screens are up.
    new DesktopSettingsWatch(follow, QDBusConnection::sessionBus(), &engine);
}

} // namespace ostrel
