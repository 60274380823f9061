// The host core's start on a year of orders left by a kill with a write-ahead log whose one
// transaction SQLite drops (its rows are taken back from the log's pages), against the same
// start without the log. The aim: the ratio under 1.3. Also the start on the year whose one
// order line holds a value that does not read, set aside by the start check.

#include "host/core/host_core.h"
#include "host/db/backup_files.h"
#include "host/music/recording_output.h"
#include "host/services/staff/error_log.h"
#include "support/run_task.h"

#include "ratio_reporter.h"
#include "year_of_orders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <iostream>

namespace ostrel::bench {
namespace {

constexpr qint64 kLogHeader = 32;
constexpr qint64 kFrameHeader = 24;

// The year of orders with a log of two transactions, a one-page change and one order, as a
// kill leaves them; the first frame's page is damaged, so SQLite drops both.
struct KilledFiles {
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("menu_host.sqlite"));
    QString log = database + QStringLiteral("-wal");

    KilledFiles()
    {
        const QString work = dir.filePath(QStringLiteral("work.sqlite"));
        QFile::copy(yearOfOrdersFile(), work);
        {
            Connection db(work);
            db.execute("PRAGMA journal_mode = WAL");
            db.execute("PRAGMA wal_autocheckpoint = 0");
            db.execute("INSERT INTO settings (key, value) VALUES ('probe', 'one page')");
            db.execute("INSERT INTO orders (id, visit_id, table_id, created_at) SELECT 'order-from-log', id, table_id, "
                       "opened_at FROM visits ORDER BY id DESC LIMIT 1");
            QFile::copy(work, database);
            QFile::copy(work + QStringLiteral("-wal"), log);
        }
        QFile file(log);
        file.open(QIODevice::ReadWrite);
        file.seek(kLogHeader + kFrameHeader + 200);
        file.write(QByteArray(40, '\x5A'));
    }
};

KilledFiles& killed()
{
    static KilledFiles files;
    return files;
}

// The year of orders, sound, with one order line's options no longer JSON.
struct DamagedValueFile {
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("menu_host.sqlite"));

    DamagedValueFile()
    {
        QFile::copy(yearOfOrdersFile(), database);
        Connection(database).execute("UPDATE order_lines SET modifiers = char(27) || substr(modifiers, 2) "
                                     "WHERE id = (SELECT MAX(id) FROM order_lines)");
    }
};

DamagedValueFile& damagedValue()
{
    static DamagedValueFile file;
    return file;
}

enum class Start { plain, droppedLog, damagedValue };

void startCore(benchmark::State& state, Start start)
{
    const bool withLog = start == Start::droppedLog;
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    ErrorLog::open(data);
    for (auto _ : state) {
        state.PauseTiming();
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        QFile::copy(start == Start::damagedValue ? damagedValue().database : killed().database, liveDatabase(data));
        if (withLog)
            QFile::copy(killed().log, liveDatabase(data) + QStringLiteral("-wal"));
        state.ResumeTiming();
        auto core = test::runTask(HostCore::open(data, [] { return std::make_unique<test::RecordingOutput>(); }));
        state.PauseTiming();
        test::runTask(core->dispose());
        core.reset();
        test::processEvents();
        std::int64_t fromLog = 0;
        Connection(liveDatabase(data)).query("SELECT COUNT(*) FROM orders WHERE id = 'order-from-log'", {},
                                             [&](const ResultRow& row) { fromLog = row.integer(0); });
        if (withLog && fromLog != 1)
            state.SkipWithError("the log's order was not taken back");
        state.ResumeTiming();
    }
}

void withoutLog(benchmark::State& state)
{
    startCore(state, Start::plain);
}

void withDroppedLog(benchmark::State& state)
{
    startCore(state, Start::droppedLog);
}

void withDamagedValue(benchmark::State& state)
{
    startCore(state, Start::damagedValue);
}

BENCHMARK(withoutLog)->Name("core_start/without_log")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(withDroppedLog)->Name("core_start/dropped_log")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(withDamagedValue)->Name("core_start/one_damaged_value")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace ostrel::bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ostrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.times["core_start/without_log"];
    const double log = reporter.times["core_start/dropped_log"];
    const double damaged = reporter.times["core_start/one_damaged_value"];
    if (plain > 0 && log > 0)
        std::cout << "start with a dropped log / without: " << log / plain << "\n";
    if (plain > 0 && damaged > 0)
        std::cout << "start with one damaged value / without: " << damaged / plain << "\n";
    benchmark::Shutdown();
    return 0;
}
