// Wiring the kit into a QML engine.
#include "host/ui/kit/kit_setup.h"

#include "host/ui/kit/link_qr.h"
#include "host/ui/kit/ostrel_logo.h"
#include "host/ui/kit/theme_object.h"
#include "host/ui/kit/desktop_settings.h"

#include <QQmlEngine>
#include <QQuickStyle>

namespace ostrel {

void useKitStyle()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void setUpKit(QQmlEngine& engine)
{
    // Where qt_add_qml_module puts the modules built into the program.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("linkqr"), new LinkQrProvider);
    if (const auto dark = desktopPrefersDark())
        Theme::instance().setDark(*dark);
    if (const auto reduce = desktopReducesMotion())
        OstrelLogo::setReduceMotion(*reduce);
}

} // namespace ostrel
