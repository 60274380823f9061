// ostrel-dev: developer commands, not part of the product.
//   ostrel-dev open-db   opens, creates or upgrades the database in the application data
//                        folder as the host does and prints the file's path.
//   ostrel-dev core      opens the host core on the application data folder as the host does,
//                        prints the recovery state and the services started, and disposes
//                        everything on SIGTERM or SIGINT.
//   ostrel-dev serve --port P [--seed FILE]
//                        opens the host core as `core` does, fills it from the seed file (see
//                        seed.h), prints the access codes and serves guests on port P of every
//                        IPv4 interface; SIGTERM or SIGINT stops the server, then the core.
//   ostrel-dev ticket KIND --lang L --width 384|576 OUT.png
//                        draws a sample ticket as the printer would.
//   ostrel-dev screenshot QML_ITEM --lang L --size WxH [--dark] [--alert] [--wheel N] [--hover X,Y] OUT.png
//                        renders a screen or control off screen over a new data folder; with
//                        --alert a new order's alert and a snack bar come over the shell, with
//                        --wheel the wheel turns N notches down (at X,Y or the window's middle),
//                        with --hover the pointer rests at X,Y of the window until a tooltip shows.
//   ostrel-dev window --port P [--seed FILE] [--size WxH]
//                        the staff window (off screen unless QT_QPA_PLATFORM names a platform) with
//                        the renderer `ostrel` would pick, over the host of `serve`, the sample owner
//                        signed in, its page chosen on standard input (see window_command.cpp).

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "core/json.h"
#include "host/core/host_core.h"
#include "host/db/database.h"
#include "host/db/legacy_copy.h"
#include "host/server/host_server.h"
#include "host/services/staff/error_log.h"
#include "host/ui/kit/kit_setup.h"
#include "platform/local_zone.h"
#include "platform/stop_signals.h"

#include "sample_activity.h"
#include "sample_tables.h"
#include "sample_sales.h"
#include "sample_settings.h"
#include "screen_host.h"
#include "sample_menu_page.h"
#include "sample_floor.h"
#include "sample_printers.h"
#include "sample_social_fun.h"
#include "sample_system.h"
#include "screenshot.h"
#include "seed.h"
#include "ticket_command.h"
#include "window_command.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <exception>

Q_IMPORT_QML_PLUGIN(Ostrel_KitPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SamplesPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_HostPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ReportsPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_OrdersPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_TablesPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_TablePlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_MenuPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SocialPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_FloorPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_PrintersPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_SystemPlugin)
Q_IMPORT_QML_PLUGIN(Ostrel_ShellPlugin)

namespace ostrel {
namespace {

constexpr int kUsageError = 2;

QCoro::Task<> openDatabase(bool print)
{
    int status = EXIT_SUCCESS;
    AppDatabase db;
    try {
        auto opening = db.run([](Connection&) {});
        co_await opening;
        auto closing = db.close();
        co_await closing;
        if (print)
            QTextStream(stdout) << db.path() << Qt::endl;
    } catch (const std::exception& error) {
        QTextStream(stderr) << db.path() << ": " << error.what() << Qt::endl;
        status = EXIT_FAILURE;
    }
    QCoreApplication::exit(status);
}

QString recoveryState(const HostCore& core)
{
    if (core.notice.restoreFailed())
        return QStringLiteral("restore failed");
    if (!core.notice.recovery())
        return QStringLiteral("none");
    const Recovery& r = *core.notice.recovery();
    if (r.error)
        return QStringLiteral("failed: ") + *r.error;
    if (r.intact)
        return QStringLiteral("%1 log frames dropped").arg(r.droppedFrames);
    if (r.repaired)
        return QStringLiteral("indexes rebuilt");
    if (r.salvaged)
        return r.backup ? QStringLiteral("salvaged, with rows of ") + *r.backup : QStringLiteral("salvaged");
    return r.backup ? QStringLiteral("put back ") + *r.backup : QStringLiteral("started empty");
}

// What a command does with the opened core: `start` once it has opened, `stop` before it is
// disposed.
struct CoreCommand {
    QCoro::Task<> (*start)(HostCore&);
    QCoro::Task<> (*stop)();
};

// The opened core; the stop signal disposes it, or ends the program once the command has started.
std::unique_ptr<HostCore> g_core;
CoreCommand g_command;
bool g_started = false;
bool g_stopRequested = false;

// Written to standard error and to the error log.
QCoro::Task<> reportFailure(QString text)
{
    auto recording = ErrorLog::instance()->record(std::move(text));
    co_await recording;
}

QCoro::Task<> stopCore(int status)
{
    QString failure;
    try {
        auto stopping = g_command.stop();
        co_await stopping;
        auto disposing = g_core->dispose();
        co_await disposing;
        QTextStream(stdout) << "stopped" << Qt::endl;
    } catch (...) {
        failure = errorMessage(std::current_exception());
    }
    if (!failure.isEmpty()) {
        auto reporting = reportFailure(QStringLiteral("Closing failed: ") + failure);
        co_await reporting;
        status = EXIT_FAILURE;
    }
    QCoreApplication::exit(status);
}

QCoro::Task<> runCore()
{
    QString failure;
    try {
        auto opening = HostCore::open();
        g_core = co_await opening;
    } catch (...) {
        failure = errorMessage(std::current_exception());
    }
    if (!failure.isEmpty()) {
        auto reporting = reportFailure(QStringLiteral("The host core did not start: ") + failure);
        co_await reporting;
        QCoreApplication::exit(EXIT_FAILURE);
        co_return;
    }
    try {
        auto starting = g_command.start(*g_core);
        co_await starting;
    } catch (...) {
        failure = errorMessage(std::current_exception());
    }
    if (!failure.isEmpty()) {
        auto reporting = reportFailure(failure);
        co_await reporting;
        auto stopping = stopCore(EXIT_FAILURE);
        co_await stopping;
        co_return;
    }
    g_started = true;
    if (g_stopRequested) {
        auto stopping = stopCore(EXIT_SUCCESS);
        co_await stopping;
    }
}

QCoro::Task<> reportStarted(HostCore& core)
{
    QTextStream out(stdout);
    out << "data: " << dataDirectory() << Qt::endl;
    out << "recovery: " << recoveryState(core) << Qt::endl;
    out << "started: promotions, menu day watch, backups, retention, social, music scan, local player, printing"
        << Qt::endl;
    co_return;
}

QCoro::Task<> nothingToStop()
{
    co_return;
}

// The guest server of `serve`, on the one port asked for.
std::unique_ptr<HostServer> g_server;
quint16 g_port = 0;
QString g_seedFile;

QCoro::Task<> startServer(HostCore& core)
{
    if (!g_seedFile.isEmpty()) {
        auto seeding = seedCore(core, g_seedFile);
        co_await seeding;
    }
    auto printing = printCodes(core);
    co_await printing;
    HostServer::Options options;
    options.port = g_port;
    options.fallbackPort = std::nullopt;
    options.oldCardsPort = std::nullopt;
    g_server = std::make_unique<HostServer>(core.serverServices(), options);
    QString failure;
    try {
        auto starting = g_server->start();
        co_await starting;
    } catch (...) {
        failure = errorMessage(std::current_exception());
    }
    if (!failure.isEmpty())
        throw std::runtime_error(utf8(QStringLiteral("The guest server did not start on port %1: %2").arg(g_port).arg(failure)));
    QTextStream(stdout) << "listening on " << *g_server->boundPort() << Qt::endl;
}

QCoro::Task<> stopServer()
{
    if (!g_server)
        co_return;
    auto stopping = g_server->stop();
    co_await stopping;
    g_server.reset();
}

int runCoreCommand(QCoreApplication& app, CoreCommand command)
{
    g_command = command;
    const StopSignals stop([] {
        g_stopRequested = true;
        if (g_started)
            spawn(stopCore(EXIT_SUCCESS));
    });

    // As the host does: the earlier product's data first, then the error log, then the core.
    QString copyFailure;
    try {
        copyDataFromBeforeRename();
    } catch (const std::exception& error) {
        copyFailure = QString::fromUtf8(error.what());
    }
    ErrorLog::open(dataDirectory()).echoToStandardError();
    if (!copyFailure.isEmpty())
        ErrorLog::report(copyFailure);
    routeUncaughtErrorsToLog();
    QTimer::singleShot(0, &app, [] { spawn(runCore()); });
    const int status = QCoreApplication::exec();
    // The services go while the loop's objects still exist.
    g_server.reset();
    g_core.reset();
    return status;
}

int usage()
{
    QTextStream(stderr) << "usage: ostrel-dev open-db | core | serve --port P [--seed FILE]\n"
                           "       ostrel-dev ticket KIND --lang L --width 384|576 OUT.png\n"
                           "       ostrel-dev screenshot QML_ITEM --lang L --size WxH [--dark] [--alert] [--wheel N] [--hover X,Y] OUT.png\n"
                           "       ostrel-dev window --port P [--seed FILE] [--size WxH]"
                        << Qt::endl;
    return kUsageError;
}

int screenshot(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("lang"), QStringLiteral("staff language"), QStringLiteral("L"), QStringLiteral("en")},
                       {QStringLiteral("size"), QStringLiteral("window size"), QStringLiteral("WxH"), QStringLiteral("1280x800")},
                       {QStringLiteral("dark"), QStringLiteral("dark theme")},
                       {QStringLiteral("alert"), QStringLiteral("a new order's alert and a snack bar over the shell")},
                       {QStringLiteral("wheel"), QStringLiteral("notches the wheel turns down"), QStringLiteral("N"), QStringLiteral("0")},
                       {QStringLiteral("hover"), QStringLiteral("where the pointer rests until a tooltip shows"), QStringLiteral("X,Y")}});
    parser.addPositionalArgument(QStringLiteral("item"), QStringLiteral("QML type"));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file"));
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 2)
        return usage();
    const auto size = QRegularExpression(QStringLiteral(R"(^(\d+)x(\d+)$)")).match(parser.value(QStringLiteral("size")));
    if (!size.hasMatch())
        return usage();
    const auto hover = QRegularExpression(QStringLiteral(R"(^(\d+),(\d+)$)")).match(parser.value(QStringLiteral("hover")));
    bool notches = false;
    const int wheel = parser.value(QStringLiteral("wheel")).toInt(&notches);
    if ((parser.isSet(QStringLiteral("hover")) && !hover.hasMatch()) || !notches || wheel < 0)
        return usage();

    // A data folder of its own, seeded with a new database, so screens read real data.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QTimer::singleShot(0, [] { spawn(openDatabase(false)); });
    if (QCoreApplication::exec() != EXIT_SUCCESS)
        return EXIT_FAILURE;

    ScreenshotRequest request;
    request.item = qualifiedItem(parser.positionalArguments().at(0));
    request.language = parser.value(QStringLiteral("lang"));
    request.size = {size.captured(1).toInt(), size.captured(2).toInt()};
    request.dark = parser.isSet(QStringLiteral("dark"));
    request.alert = parser.isSet(QStringLiteral("alert"));
    request.wheelNotches = wheel;
    if (hover.hasMatch())
        request.hover = QPoint(hover.captured(1).toInt(), hover.captured(2).toInt());
    // The host's own screens read a real host on the new data folder.
    const bool reportScreen = request.item.startsWith(QStringLiteral("Ostrel.Reports."));
    const bool hostScreen = reportScreen || request.item.startsWith(QStringLiteral("Ostrel.Host."))
        || request.item.startsWith(QStringLiteral("Ostrel.Shell."))
        || request.item.startsWith(QStringLiteral("Ostrel.Orders.")) || request.item.startsWith(QStringLiteral("Ostrel.Tables."))
        || request.item.startsWith(QStringLiteral("Ostrel.Table."))
        || request.item.startsWith(QStringLiteral("Ostrel.Menu."))
        || request.item.startsWith(QStringLiteral("Ostrel.Social."))
        || request.item.startsWith(QStringLiteral("Ostrel.Printers."))
        || request.item.startsWith(QStringLiteral("Ostrel.Floor."))
        || request.item.startsWith(QStringLiteral("Ostrel.Settings."))
        || request.item.startsWith(QStringLiteral("Ostrel.System."));
    request.waitForData = hostScreen;
    if (hostScreen)
        openHostForScreens(dataDirectory());
    // The reports read a signed-in owner's day and a month of sales.
    if (reportScreen) {
        fillSampleActivity(HostProviders::instance());
        fillSampleSales(HostProviders::instance());
    }
    // The Tables page, the table detail and the Orders page read sample tables and their orders.
    // The shell under an alert shows them too.
    if (request.item.startsWith(QStringLiteral("Ostrel.Table.")) || request.item.startsWith(QStringLiteral("Ostrel.Tables."))
        || request.item.startsWith(QStringLiteral("Ostrel.Orders.")) || (hostScreen && request.alert))
        fillSampleTables(HostProviders::instance());
    // The floor editor edits a sample floor.
    if (request.item.startsWith(QStringLiteral("Ostrel.Floor.")))
        fillSampleFloor(HostProviders::instance());
    // The Menu page shows a signed-in owner's sample menu; its QR codes tab, and the printers,
    // show sample printers, tables and Wi-Fi.
    const bool qrTab = request.item == QStringLiteral("Ostrel.Menu.MenuQr");
    if (request.item.startsWith(QStringLiteral("Ostrel.Menu.")) && !qrTab)
        fillSampleMenu(HostProviders::instance());
    if (request.item.startsWith(QStringLiteral("Ostrel.Printers.")) || qrTab)
        fillSamplePrinters(HostProviders::instance());
    // The Music and Trivia tabs show sample songs, questions and a game.
    static const QRegularExpression socialFun(QStringLiteral(R"(^Ostrel\.Social\.(Music|Trivia|SongRequests|LocalPlayer|StartTrivia|QuestionEditor))"));
    if (socialFun.match(request.item).hasMatch())
        fillSampleSocialFun(HostProviders::instance());
    // The Settings page shows a signed-in owner's restaurant, tables and staff.
    if (request.item.startsWith(QStringLiteral("Ostrel.Settings.")))
        fillSampleSettings(HostProviders::instance());
    // The backups card shows a signed-in owner's backups with one staged to be put back.
    if (request.item.startsWith(QStringLiteral("Ostrel.System.")))
        fillSampleSystem(HostProviders::instance());
    const Screenshot shot = renderScreenshot(request);
    if (hostScreen)
        closeHostForScreens();
    for (const auto& warning : shot.warnings)
        QTextStream(stderr) << warning << Qt::endl;
    const QString out = parser.positionalArguments().at(1);
    if (shot.image.isNull() || !shot.image.save(out)) {
        QTextStream(stderr) << "could not render " << request.item << " to " << out << Qt::endl;
        return EXIT_FAILURE;
    }
    return shot.warnings.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace
} // namespace ostrel

int main(int argc, char* argv[])
{
    ostrel::readLocalZoneOnce();
    const QByteArray command = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (command == "ticket" || command == "core" || command == "serve") {
        // Drawing text (tickets, the core's printing) needs the GUI application's fonts, not a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        if (command == "ticket")
            return ostrel::ticketCommand(QCoreApplication::arguments());
        const QStringList arguments = QCoreApplication::arguments();
        if (command == "core" && arguments.size() == 2)
            return ostrel::runCoreCommand(app, {&ostrel::reportStarted, &ostrel::nothingToStop});
        bool valid = false;
        const bool seeded = arguments.size() == 6 && arguments[4] == QStringLiteral("--seed");
        const quint16 port = (arguments.size() == 4 || seeded) && arguments[2] == QStringLiteral("--port") ? arguments[3].toUShort(&valid) : 0;
        if (command == "serve" && valid && port > 0) {
            ostrel::g_port = port;
            if (seeded)
                ostrel::g_seedFile = arguments[5];
            return ostrel::runCoreCommand(app, {&ostrel::startServer, &ostrel::stopServer});
        }
        return ostrel::usage();
    }
    if (command == "screenshot" || command == "window") {
        // The window draws on the platform it is given (a virtual X server for the load benchmark),
        // off screen when none is named.
        if (command == "screenshot" || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ostrel::useKitStyle();
        QGuiApplication app(argc, argv);
        QStringList rest = QCoreApplication::arguments();
        rest.removeAt(1);
        return command == "window" ? ostrel::windowCommand(rest) : ostrel::screenshot(rest);
    }
    QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().mid(1) != QStringList{QStringLiteral("open-db")})
        return ostrel::usage();
    // The database answers on the event loop, so the work starts once the loop runs.
    QTimer::singleShot(0, &app, [] { ostrel::spawn(ostrel::openDatabase(true)); });
    return QCoreApplication::exec();
}
