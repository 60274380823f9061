// The application library's entry: what runs before any screen, then the root in the program's view.
#include "app/credits.h"
#include "app/device_config.h"
#include "app/root/device_preferences.h"
#include "app/root/exit_request.h"
#include "app/root/shell_channels.h"
#include "host/db/legacy_copy.h"
#include "host/printing/ticket_renderer.h"
#include "host/services/staff/error_log.h"
#include "host/ui/kit/full_screen.h"
#include "host/ui/kit/kit_setup.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/system/update_models.h"
#include "platform/data_folder.h"
#include "platform/fatal_signals.h"
#include "platform/keep_awake.h"
#include "platform/shell/shell_host.h"

#include <QQmlEngine>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_HostPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_OrdersPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_TablesPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_MenuPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ReportsPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_FloorPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_AppPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_TablePlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_BillPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_OrderPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SocialPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PrintersPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SystemPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ShellPlugin)

namespace ostrel {
namespace {

const QUrl kRoot(QStringLiteral("qrc:/qt/qml/Ostrel/App/Lomarin.qml"));

// Errors of the screens' building and binding: on the console as usual, and in the error log.
void logEngineWarnings(QQmlEngine& engine)
{
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            ErrorLog::report(warning.toString());
    });
}

void keepAwake()
{
    try {
        keepDisplayAwake();
    } catch (const std::exception& error) {
        ErrorLog::report(QString::fromUtf8(error.what()));
    }
}

} // namespace
} // namespace ostrel

extern "C" Q_DECL_EXPORT bool ostrelApplicationMain(ostrel::ShellHost* host)
{
    using namespace ostrel;
    // Each of these fails soft: only a UI that cannot start stops the start.
    QString copyFailure;
    try {
        copyDataFromBeforeRename();
    } catch (const std::exception& error) {
        copyFailure = QString::fromUtf8(error.what());
    }
    logFatalSignals(ErrorLog::open(dataDirectory()).filePath());
    if (!copyFailure.isEmpty())
        ErrorLog::report(copyFailure);
    routeUncaughtErrorsToLog();
    TicketRenderer::registerFonts();
    registerCredits();
    keepAwake();
    DeviceConfigStore preferences = openDeviceConfigStore(dataDirectory());

    QQmlEngine& engine = *host->view->engine();
    useKitStyle();
    setUpKit(engine);
    logEngineWarnings(engine);
    DevicePreferences::instance().start(std::move(preferences), &engine);
    FullScreen::instance().setChannel(std::make_unique<ShellWindowChannel>(host->windowChannel));

    // The host core opens when the root first asks for it; its local player plays through the
    // program's audio channel.
    HostProviders& providers = HostProviders::instance();
    providers.configure({.speakers = [audio = host->audioChannel] { return std::make_unique<ShellAudioOutput>(audio); }});
    providers.setDeviceConfig(&DevicePreferences::instance().notifier());
    host->exitRequested = [] { return answerExitRequest([] { return HostProviders::instance().shutDown(); }); };

    // The first automatic update check comes a minute after start, then every six hours.
    AvailableUpdate::instance().startChecking();

    host->view->setSource(kRoot);
    return host->view->status() == QQuickView::Ready;
}
