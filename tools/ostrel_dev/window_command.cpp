// The staff window over a seeded host for the load benchmark: the host opens as the program opens
// it, the seed fills it, the sample owner signs in, and standard input picks the page shown.
//   page NAME [TABLE]   tables, orders-todo, orders-all, table (its detail), menu-items,
//                       menu-today, reports or settings; answered "opened NAME" once drawn
//   today DISH_ID STATE a dish's mark for today (available, special, off, sold-out), set through
//                       the Menu page shown
//   import FILE         a menu file added after the menu through the Menu page shown, as its
//                       import does once the file is chosen; answered "imported N"
//   move FROM TO        the party at table FROM moved to table TO (labels), as staff do;
//                       answered "moved FROM TO"
//   join MAIN OTHER     table OTHER joined to table MAIN, as staff do; answered "joined MAIN OTHER"
//   tickets             every sample ticket drawn in every language at both paper widths, as
//                       printing draws them while the window runs; answered "drew N tickets"
// SIGTERM or SIGINT closes the window as its close button does.
#include "window_command.h"

#include "app/root/exit_request.h"
#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "core/i18n.h"
#include "core/json.h"
#include "host/music/recording_output.h"
#include "host/printing/sample_tickets.h"
#include "host/printing/ticket_renderer.h"
#include "host/services/staff/error_log.h"
#include "host/ui/kit/kit_setup.h"
#include "host/ui/kit/theme_object.h"
#include "host/ui/menu/menu_page_model.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/shell_model.h"
#include "platform/data_folder.h"
#include "platform/fatal_signals.h"
#include "platform/renderer/quick_renderer.h"
#include "platform/stop_signals.h"
#include "sample_fill.h"
#include "seed.h"

#include <QCommandLineParser>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

namespace ostrel {
namespace {

constexpr int kUsage = 2;
constexpr std::chrono::milliseconds kDrawnWithin{30'000};

QCoro::Task<> fillHost(QString seedFile, quint16 port)
{
    HostProviders& host = HostProviders::instance();
    while (host.phase() != HostProviders::StartPhase::running) {
        if (host.phase() == HostProviders::StartPhase::failed)
            throw std::runtime_error(utf8(host.startError()));
        auto changing = qCoro(&host, &HostProviders::phaseChanged);
        co_await changing;
    }
    HostCore& core = host.core();
    if (!seedFile.isEmpty()) {
        auto seeding = seedCore(core, seedFile);
        co_await seeding;
    }
    auto marking = core.settings.markSetUp();
    co_await marking;
    host.refreshSetupDone();
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    auto printing = printCodes(core);
    co_await printing;
    QTextStream(stdout) << "listening on " << port << Qt::endl;
}

// Every object below `root`, items and their QObject children alike.
void collect(QObject* root, QList<QObject*>& out)
{
    out.push_back(root);
    for (QObject* child : root->children())
        collect(child, out);
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (child->parent() != root)
                collect(child, out);
}

QObject* findObject(QQuickWindow& window, const std::function<bool(QObject*)>& match)
{
    QList<QObject*> all;
    collect(window.contentItem(), all);
    const auto found = std::find_if(all.begin(), all.end(), match);
    return found == all.end() ? nullptr : *found;
}

QObject* named(QQuickWindow& window, const QString& name)
{
    return findObject(window, [&name](QObject* o) {
        auto* item = qobject_cast<QQuickItem*>(o);
        return o->objectName() == name && (!item || item->isVisible());
    });
}

// Lets the loop run until `ready` gives an object.
QCoro::Task<QObject*> waitFor(std::function<QObject*()> ready)
{
    QObject* found = ready();
    while (!found) {
        auto sleeping = QCoro::sleepFor(std::chrono::milliseconds(10));
        co_await sleeping;
        found = ready();
    }
    co_return found;
}

// Whether the window drew a frame within kDrawnWithin. frameSwapped comes from the scene graph's
// own thread where it has one, once a frame: a signal awaited directly would queue a resumption
// per frame, each after the first on an awaiter gone. One emission is taken and passed over.
QCoro::Task<bool> nextFrame(QQuickWindow* window)
{
    QTimer passed;
    passed.setSingleShot(true);
    QObject::connect(window, &QQuickWindow::frameSwapped, &passed, [&passed] { passed.start(0); },
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    window->update();
    auto drawing = qCoro(&passed, &QTimer::timeout, kDrawnWithin);
    co_return (co_await drawing).has_value();
}

QCoro::Task<> clickNamed(QQuickWindow* window, QString name)
{
    auto finding = waitFor([window, name] { return named(*window, name); });
    QObject* button = co_await finding;
    QMetaObject::invokeMethod(button, "clicked");
}

QCoro::Task<> showSection(QQuickWindow* window, ShellSection section)
{
    auto finding = waitFor([window] { return findObject(*window, [](QObject* o) { return qobject_cast<ShellModel*>(o) != nullptr; }); });
    auto* shell = qobject_cast<ShellModel*>(co_await finding);
    shell->select(int(section));
}

std::int64_t tableLabelled(const QString& label)
{
    const auto& tables = HostProviders::instance().tables().current();
    for (const DiningTable& table : tables ? *tables : std::vector<DiningTable>{})
        if (table.label == label)
            return table.id;
    throw std::runtime_error("no table " + utf8(label));
}

QCoro::Task<> openTable(QQuickWindow* window, QString label)
{
    const std::int64_t id = tableLabelled(label);
    auto finding = waitFor([window] {
        return findObject(*window, [](QObject* o) { return o->metaObject()->indexOfSignal("tableDetailAsked(QVariant)") >= 0; });
    });
    QObject* page = co_await finding;
    QMetaObject::invokeMethod(page, "tableDetailAsked", Q_ARG(QVariant, QVariant::fromValue(id)));
}

QCoro::Task<> openPage(QQuickWindow* window, QString page, QString table)
{
    if (page == u"tables" || page == u"table") {
        auto showing = showSection(window, ShellSection::tables);
        co_await showing;
        if (page == u"table") {
            auto opening = openTable(window, table);
            co_await opening;
        }
    } else if (page.startsWith(u"orders-")) {
        auto showing = showSection(window, ShellSection::orders);
        co_await showing;
        auto clicking = clickNamed(window, page == u"orders-all" ? QStringLiteral("allSegment") : QStringLiteral("toDoSegment"));
        co_await clicking;
    } else if (page.startsWith(u"menu-")) {
        auto showing = showSection(window, ShellSection::menu);
        co_await showing;
        // A tab bar follows its current index, not a click signal sent to one of its buttons.
        auto finding = waitFor([window] { return named(*window, QStringLiteral("menuTabs")); });
        QObject* tabs = co_await finding;
        tabs->setProperty("currentIndex", page == u"menu-today" ? 1 : 0);
    } else if (page == u"reports" || page == u"settings") {
        auto showing = showSection(window, page == u"reports" ? ShellSection::reports : ShellSection::settings);
        co_await showing;
    } else {
        throw std::runtime_error("no page " + utf8(page));
    }
    // Opened once the window has drawn it; a platform that draws nothing gets a note instead.
    auto drawing = nextFrame(window);
    if (!co_await drawing)
        QTextStream(stdout) << "not drawn within " << kDrawnWithin.count() << " ms" << Qt::endl;
    QTextStream(stdout) << "opened " << page << Qt::endl;
}

// The Menu page's model, which must be shown.
MenuPageModel& menuPage(QQuickWindow& window)
{
    auto* page = qobject_cast<MenuPageModel*>(findObject(window, [](QObject* o) { return qobject_cast<MenuPageModel*>(o) != nullptr; }));
    if (!page)
        throw std::runtime_error("the Menu page is not shown");
    return *page;
}

void markToday(QQuickWindow* window, std::int64_t dish, QString state)
{
    static const std::map<QString, DishToday> kStates{{QStringLiteral("available"), DishToday::available},
                                                      {QStringLiteral("special"), DishToday::special},
                                                      {QStringLiteral("off"), DishToday::off},
                                                      {QStringLiteral("sold-out"), DishToday::soldOut}};
    const auto found = kStates.find(state);
    if (found == kStates.end())
        throw std::runtime_error("no state " + utf8(state));
    MenuPageModel& page = menuPage(*window);
    page.setDishToday(window->contentItem(), dish, int(found->second));
    QTextStream(stdout) << "marked " << dish << ' ' << state << Qt::endl;
}

QCoro::Task<> importMenu(QQuickWindow* window, QString file)
{
    auto importing = menuPage(*window).importMenuFile(file, false);
    const std::int64_t added = co_await importing;
    QTextStream(stdout) << "imported " << added << Qt::endl;
}

// `join` joins `to` to `from`'s table; otherwise the party at `from` moves to `to`.
QCoro::Task<> regroup(bool join, QString from, QString to)
{
    HostProviders& host = HostProviders::instance();
    const std::int64_t fromId = tableLabelled(from);
    const std::int64_t toId = tableLabelled(to);
    if (join) {
        auto joining = host.core().floor.joinTables(fromId, {toId}, host.staffId());
        co_await joining;
    } else {
        auto moving = host.core().floor.moveTable(fromId, toId, host.staffId());
        co_await moving;
    }
    QTextStream(stdout) << (join ? "joined " : "moved ") << from << ' ' << to << Qt::endl;
}

void drawTickets()
{
    int drawn = 0;
    for (const Language& language : supportedLanguages())
        for (const QString& kind : sample::kinds())
            for (const int dots : {384, 576})
                if (const std::optional<Ticket> ticket = sample::ticket(kind, language.code)) {
                    [[maybe_unused]] const MonoBitmap bitmap = TicketRenderer().render(*ticket, dots);
                    ++drawn;
                }
    QTextStream(stdout) << "drew " << drawn << " tickets" << Qt::endl;
}

// The window as it is drawn next, into a PNG file.
QCoro::Task<> takeShot(QQuickWindow* window, QString file)
{
    auto drawing = nextFrame(window);
    co_await drawing;
    if (!window->grabWindow().save(file))
        throw std::runtime_error("cannot write " + utf8(file));
    QTextStream(stdout) << "shot " << file << Qt::endl;
}

QCoro::Task<> runCommand(QQuickWindow* window, QStringList words)
{
    try {
        if (words.size() >= 2 && words[0] == u"page") {
            auto opening = openPage(window, words[1], words.value(2));
            co_await opening;
        } else if (words.size() == 3 && words[0] == u"today") {
            markToday(window, words[1].toLongLong(), words[2]);
        } else if (words.size() == 2 && words[0] == u"import") {
            auto importing = importMenu(window, words[1]);
            co_await importing;
        } else if (words.size() == 3 && (words[0] == u"move" || words[0] == u"join")) {
            auto regrouping = regroup(words[0] == u"join", words[1], words[2]);
            co_await regrouping;
        } else if (words.size() == 2 && words[0] == u"shot") {
            auto shooting = takeShot(window, words[1]);
            co_await shooting;
        } else if (words.size() == 1 && words[0] == u"tickets") {
            drawTickets();
        } else if (words.size() == 2 && words[0] == u"theme") {
            Theme::instance().setDark(words[1] == u"dark");
            QTextStream(stdout) << "theme " << words[1] << Qt::endl;
        } else {
            throw std::runtime_error("unknown command: " + utf8(words.join(u' ')));
        }
    } catch (...) {
        reportError(std::current_exception());
    }
}

// Runs the host's shut-down as the window's close does, then ends the program.
QCoro::Task<> closeWindow()
{
    auto exiting = answerExitRequest([] { return HostProviders::instance().shutDown(); });
    co_await exiting;
    QCoreApplication::quit();
}

} // namespace

int windowCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("port"), QStringLiteral("guest server port"), QStringLiteral("P")},
                       {QStringLiteral("seed"), QStringLiteral("seed file"), QStringLiteral("FILE")},
                       {QStringLiteral("size"), QStringLiteral("window size"), QStringLiteral("WxH"), QStringLiteral("1366x768")}});
    bool validPort = false;
    const quint16 port = parser.parse(arguments) ? parser.value(QStringLiteral("port")).toUShort(&validPort) : 0;
    const auto size = QRegularExpression(QStringLiteral(R"(^(\d+)x(\d+)$)")).match(parser.value(QStringLiteral("size")));
    if (!validPort || port == 0 || !size.hasMatch()) {
        QTextStream(stderr) << "usage: ostrel-dev window --port P [--seed FILE] [--size WxH]" << Qt::endl;
        return kUsage;
    }

    ErrorLog& log = ErrorLog::open(dataDirectory());
    log.echoToStandardError();
    logFatalSignals(log.filePath());
    routeUncaughtErrorsToLog();
    // As the program does, before the window shows.
    TicketRenderer::registerFonts();
    HostProviders& host = HostProviders::instance();
    HostServer::Options server;
    server.port = port;
    server.fallbackPort.reset();
    server.oldCardsPort.reset();
    host.configure({.speakers = [] { return std::make_unique<test::RecordingOutput>(); }, .server = server});

    // As the program chooses it, before the window is made.
    const RendererChoice renderer = chooseQuickRenderer();
    QTextStream(stdout) << "renderer " << (renderer.renderer == QuickRenderer::software ? "software" : "opengl") << " ("
                        << renderer.reason << ')' << Qt::endl;

    QQmlEngine engine;
    setUpKit(engine);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport Ostrel.Shell\nWindow {\n width: %1; height: %2; visible: true\n"
                                     " title: \"Ostrel\"\n HostRoot { anchors.fill: parent }\n}\n")
                          .arg(size.captured(1), size.captured(2))
                          .toUtf8(),
                      QUrl(QStringLiteral("window.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        QTextStream(stderr) << component.errorString() << Qt::endl;
        return EXIT_FAILURE;
    }
    spawn(fillHost(parser.value(QStringLiteral("seed")), port));

    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&commands, &input, window] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            commands.setEnabled(false);
            return;
        }
        input.append(buffer, got);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            const QString line = QString::fromUtf8(input.left(end)).simplified();
            input.remove(0, end + 1);
            if (!line.isEmpty())
                spawn(runCommand(window, line.split(u' ')));
        }
    });
    const StopSignals stop([] { spawn(closeWindow()); });
    const int status = QGuiApplication::exec();
    root.reset();
    return status;
}

} // namespace ostrel
