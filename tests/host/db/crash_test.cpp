/*
 * Kills a process that is writing orders, again and again on the same data folder, and checks that
 * no order it announced is ever lost. Each round first does the start-up housekeeping, then
 * compares the stored and backed-up orders with the ids collected so far, and then starts and
 * kills a new writer. The set of committed ids grows over all rounds, so an order from the first
 * round is still looked for in the last.
 */
#include "host/db/backup_files.h"
#include "host/db/database_health.h"
#include "host/db/recovery.h"
#include "host/db/sql/connection.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "support/run_task.h"

namespace ostrel {
namespace {

// The loop makes one pass more than this, which checks the result of the last kill and starts no
// writer.
constexpr int kRounds = 30;
constexpr int kMaxOrdersBeforeKill = 60;
constexpr int kMaxExtraMicroseconds = 4000;
// Keeps the ids of different rounds apart: round 0 starts at 1 and round 2 at 2,000,001, while a
// writer makes at most 100,000 orders.
constexpr int kNumbersPerRound = 1'000'000;

// The ids of the committed orders that the writer printed.
void takeLines(QProcess& writer, QByteArray& pending, std::set<QString>& committed)
{
    // A read can end in the middle of a line, so the tail waits for the next read:
    // "order-1\norder-" yields order-1 and keeps "order-".
    pending += writer.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = pending.indexOf('\n')) >= 0) {
        committed.insert(QString::fromUtf8(pending.first(end)));
        pending.remove(0, end + 1);
    }
}

[[nodiscard]] std::set<QString> storedOrders(const QString& live)
{
    std::set<QString> ids;
    Connection db(live, Connection::OpenMode::existingOnly);
    db.query("SELECT id FROM orders", {}, [&](const ResultRow& row) { ids.insert(row.text(0)); });
    return ids;
}

TEST(CrashTest, AWriterKilledMidWorkLeavesAHealthyFileWithEveryCommittedOrder)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString live = liveDatabase(data);
    // The fixed seed repeats the same choices in each run; the exact moment of a kill still varies
    // with the machine.
    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> ordersBeforeKill(1, kMaxOrdersBeforeKill);
    std::uniform_int_distribution<int> extraWait(0, kMaxExtraMicroseconds);
    std::set<QString> committed;
    int killsLeavingALog = 0;

    for (int round = 0; round <= kRounds; ++round) {
        // The start-up housekeeping, as the host runs it before opening the file.
        sweepLeftovers(data);
        ASSERT_EQ(test::runTask(recoverIfDamaged(data)), std::nullopt) << "round " << round;
        if (round > 0) {
            const std::set<QString> stored = storedOrders(live);
            // Checked in one direction only: the file may hold an order that was committed but not
            // yet printed when the kill came.
            for (const QString& id : committed)
                ASSERT_TRUE(stored.contains(id)) << id.toStdString() << " lost in round " << round;
            test::runTask(backupDatabase({data}));
            const std::set<QString> backedUp = storedOrders(listBackups(data).front().filePath());
            for (const QString& id : committed)
                ASSERT_TRUE(backedUp.contains(id)) << id.toStdString() << " missing from the backup of round " << round;
        }
        if (round == kRounds)
            break;

        QProcess writer;
        writer.start(QStringLiteral(ORDER_WRITER), {data, QString::number(round * kNumbersPerRound + 1)});
        ASSERT_TRUE(writer.waitForStarted());
        QByteArray pending;
        // Counts on from the ids of earlier rounds, so each round waits for 1 to 60 new orders.
        const std::size_t target = committed.size() + static_cast<std::size_t>(ordersBeforeKill(random));
        while (committed.size() < target && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(100);
            takeLines(writer, pending, committed);
        }
        // A writer that stopped by itself has failed, and its error output says why.
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
        // Shifts the kill by up to 4 ms after the last read, so that it can land at different
        // points of the writer's work.
        std::this_thread::sleep_for(std::chrono::microseconds(extraWait(random)));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished());
        // Ids still in the pipe were printed after their commits, so they count too. An unfinished
        // line stays in pending and is dropped with it.
        takeLines(writer, pending, committed);
        // Must be looked at before the next round opens the database, which can fold the log into
        // the file.
        if (QFileInfo(live + "-wal").size() > 0)
            ++killsLeavingALog;
    }

    for (const QFileInfo& backup : listBackups(data))
        EXPECT_TRUE(databaseIsHealthy(backup.filePath())) << backup.fileName().toStdString();
    EXPECT_GT(committed.size(), static_cast<std::size_t>(kRounds));
    EXPECT_GT(killsLeavingALog, 0) << "the kills are meant to leave committed orders in the log";
}

} // namespace
} // namespace ostrel
