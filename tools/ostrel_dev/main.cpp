// ostrel-dev: developer commands, not part of the product.
//   ostrel-dev open-db   opens, creates or upgrades the database in the application data
//                        folder as the host does and prints the file's path.
//   ostrel-dev ticket KIND --lang L --width 384|576 OUT.png
//                        draws a sample ticket as the printer would.

#include "core/async/task.h"
#include "host/db/database.h"
#include "ticket_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>
#include <exception>

namespace ostrel {
namespace {

constexpr int kUsageError = 2;

QCoro::Task<> openDatabase()
{
    int status = EXIT_SUCCESS;
    AppDatabase db;
    try {
        auto opening = db.run([](Connection&) {});
        co_await opening;
        auto closing = db.close();
        co_await closing;
        QTextStream(stdout) << db.path() << Qt::endl;
    } catch (const std::exception& error) {
        QTextStream(stderr) << db.path() << ": " << error.what() << Qt::endl;
        status = EXIT_FAILURE;
    }
    QCoreApplication::exit(status);
}

} // namespace
} // namespace ostrel

int main(int argc, char* argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "ticket") {
        // Drawing text needs the GUI application's fonts, not a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return ostrel::ticketCommand(QCoreApplication::arguments());
    }
    QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().mid(1) != QStringList{QStringLiteral("open-db")}) {
        QTextStream(stderr) << "usage: ostrel-dev open-db | ticket KIND --lang L --width 384|576 OUT.png" << Qt::endl;
        return ostrel::kUsageError;
    }
    // The database answers on the event loop, so the work starts once the loop runs.
    QTimer::singleShot(0, &app, [] { ostrel::spawn(ostrel::openDatabase()); });
    return QCoreApplication::exec();
}
