// ostrel-dev: developer commands, not part of the product.
//   ostrel-dev open-db   opens, creates or upgrades the database in the application data
//                        folder as the host does and prints the file's path.
//   ostrel-dev screenshot QML_ITEM --lang L --size WxH [--dark] OUT.png
//                        renders a screen or control off screen over a new data folder.

#include "core/async/task.h"
#include "host/db/database.h"
#include "host/ui/kit/kit_setup.h"
#include "screenshot.h"

#include <QCommandLineParser>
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

int usage()
{
    QTextStream(stderr) << "usage: ostrel-dev open-db\n"
                           "       ostrel-dev screenshot QML_ITEM --lang L --size WxH [--dark] OUT.png"
                        << Qt::endl;
    return kUsageError;
}

int screenshot(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("lang"), QStringLiteral("staff language"), QStringLiteral("L"), QStringLiteral("en")},
                       {QStringLiteral("size"), QStringLiteral("window size"), QStringLiteral("WxH"), QStringLiteral("1280x800")},
                       {QStringLiteral("dark"), QStringLiteral("dark theme")}});
    parser.addPositionalArgument(QStringLiteral("item"), QStringLiteral("QML type"));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("PNG file"));
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 2)
        return usage();
    const auto size = QRegularExpression(QStringLiteral(R"(^(\d+)x(\d+)$)")).match(parser.value(QStringLiteral("size")));
    if (!size.hasMatch())
        return usage();

    // A data folder of its own, seeded with a new database, so screens read real data.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QTimer::singleShot(0, [] { spawn(openDatabase(false)); });
    if (QCoreApplication::exec() != EXIT_SUCCESS)
        return EXIT_FAILURE;

    ScreenshotRequest request;
    request.item = parser.positionalArguments().at(0);
    request.language = parser.value(QStringLiteral("lang"));
    request.size = {size.captured(1).toInt(), size.captured(2).toInt()};
    request.dark = parser.isSet(QStringLiteral("dark"));
    const Screenshot shot = renderScreenshot(request);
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
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 0; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (arguments.value(1) == u"screenshot") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        ostrel::useKitStyle();
        QGuiApplication app(argc, argv);
        QStringList rest = arguments;
        rest.removeAt(1);
        return ostrel::screenshot(rest);
    }
    QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().mid(1) != QStringList{QStringLiteral("open-db")})
        return ostrel::usage();
    // The database answers on the event loop, so the work starts once the loop runs.
    QTimer::singleShot(0, &app, [] { ostrel::spawn(ostrel::openDatabase(true)); });
    return QCoreApplication::exec();
}
