// Writes orders through the database layer, one transaction each, with a live backup now and
// then, until it is killed; prints each order's id once its transaction has committed. The
// crash test kills it in the middle of its work.

#include "host/db/backup_files.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/visit_tables.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace {

using namespace ostrel;

// Enough to outlast any kill; the test never lets it finish.
constexpr int kMaxOrders = 100'000;
// Counted on the order number, not on the orders of this run: starting at 1, the backups follow
// orders 25, 50, 75 and so on.
constexpr int kOrdersPerBackup = 25;
constexpr int kLinesPerOrder = 3;

// The open visit of the first table, made when missing: (visit id, table id).
std::pair<std::int64_t, std::int64_t> openVisit(Connection& db)
{
    // Only the first run on a data folder has to insert; later runs find the same table and visit
    // again, as the writer never closes a visit.
    const auto tables = selectRows<DiningTableRow>(db, "ORDER BY id LIMIT 1");
    const std::int64_t tableId = tables.empty()
                                     ? insertRow(db, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T1")))
                                     : tables.front().id;
    const auto visits = selectRows<Visit>(db, "WHERE table_id = ? AND closed_at IS NULL", {tableId});
    const std::int64_t visitId = visits.empty() ? insertRow(db, VisitsCompanion()
                                                                    .set<&Visit::tableId>(tableId)
                                                                    .set<&Visit::openedAt>(QDateTime::currentDateTime()))
                                                : visits.front().id;
    return {visitId, tableId};
}

// Inserts an order and its three lines. It opens no transaction itself and relies on the caller's,
// so that a kill leaves either the whole order or nothing of it.
void writeOrder(Connection& db, const QString& id, std::int64_t visitId, std::int64_t tableId)
{
    insertRow(db, OrdersCompanion()
                      .set<&OrderRow::id>(id)
                      .set<&OrderRow::visitId>(visitId)
                      .set<&OrderRow::tableId>(tableId)
                      .set<&OrderRow::createdAt>(QDateTime::currentDateTime())
                      .set<&OrderRow::note>(QString(200, QLatin1Char('n'))));
    for (int line = 0; line < kLinesPerOrder; ++line)
        insertRow(db, OrderLinesCompanion()
                          .set<&OrderLine::orderId>(id)
                          .set<&OrderLine::itemId>(line)
                          .set<&OrderLine::name>(LText::single(QStringLiteral("en"), QStringLiteral("Tea")))
                          .set<&OrderLine::unitPrice>(300)
                          .set<&OrderLine::qty>(2)
                          .set<&OrderLine::status>(LineStatus::pending));
}

// Runs as a coroutine on the event loop, one order after another. The database is held by
// reference and must outlive the task, while the folder is taken by value and so lives in the
// coroutine's own frame.
QCoro::Task<> writeOrders(AppDatabase& db, QString data, int first)
{
    try {
        // Done once before the loop: all orders of a run share this visit and table.
        auto opening = db.transaction([](Connection& c) { return openVisit(c); });
        const auto [visitId, tableId] = co_await opening;
        for (int n = first; n < first + kMaxOrders; ++n) {
            const QString id = QStringLiteral("order-%1").arg(n);
            // The ids are captured by value, so the job holds its own copies wherever it is run.
            auto write = db.transaction([id, visitId, tableId](Connection& c) { writeOrder(c, id, visitId, tableId); });
            co_await write;
            // Comes after the await, so a printed id means a finished commit. Printed earlier, it
            // could name an order that the kill then undoes, and the crash test would call it
            // lost.
            std::printf("%s\n", qPrintable(id));
            // Output to a pipe is held back in a buffer. Without the flush the crash test would
            // get the ids late, and a kill would lose those still waiting.
            std::fflush(stdout);
            if (n % kOrdersPerBackup == 0) {
                // The loop waits for the backup before it writes the next order, so a kill can
                // also land while a backup is being made.
                auto backup = backupLive(db, data);
                co_await backup;
            }
        }
    } catch (const std::exception& e) {
        // The crash test notices that the process has ended and shows this text in its failure
        // message.
        std::fprintf(stderr, "order writer: %s\n", e.what());
        std::exit(EXIT_FAILURE);
    }
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The program name counts as the first argument, so two real ones make three.
    if (argc != 3) {
        std::fprintf(stderr, "usage: order_writer <data folder> <first order number>\n");
        return EXIT_FAILURE;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    // Declared before the task that refers to it, and so destroyed after it.
    AppDatabase db(liveDatabase(data));
    // The task is kept in a variable until the event loop returns. It needs that loop to resume
    // after each await.
    auto work = writeOrders(db, data, std::atoi(argv[2]));
    return app.exec();
}
