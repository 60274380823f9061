/*
 * Checks that a watched count arrives once at the start and then once more for each committed
 * write to its tables, using a database file in a temporary directory. listen() watches two tables
 * with a load that counts the floors, and its callbacks fill the fixture's results, error and
 * done. Each load passes the gate before it counts, so a test can hold it there, write meanwhile,
 * and open the gate again. Expected counts build on the one floor that a new file holds.
 */
#include "host/db/watch.h"

#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/settings_staff_tables.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

#include "support/run_task.h"

namespace ostrel {
namespace {

// Holds a load until the test opens it, so that writes can be made while a load runs.
struct Gate {
    bool held = false;
    // Loads inside the wait loop. Tests wait for 1 to know that a load has begun, and for 0 to
    // know that it has left, which happens a little after open(), when the sleep next ends.
    int waiting = 0;
    void open() { held = false; }
    QCoro::Task<> pass()
    {
        if (!held)
            co_return;
        ++waiting;
        while (held)
            co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        --waiting;
    }
};

class WatchTest : public ::testing::Test {
protected:
    // Stands before db so that the directory outlives the database whose file is in it.
    QTemporaryDir dir;
    AppDatabase db{dir.filePath(QStringLiteral("menu_host.sqlite"))};
    Gate gate;
    int loads = 0;
    // Number of the load that throws. Loads count from 1, so 0 lets them all succeed.
    int failOnLoad = 0;
    std::vector<std::int64_t> results;
    std::exception_ptr error;
    bool done = false;

    static QCoro::Task<std::int64_t> countFloors(AppDatabase& db)
    {
        auto job = db.run([](Connection& c) { return static_cast<std::int64_t>(selectRows<FloorRow>(c).size()); });
        co_return co_await job;
    }

    Subscription listen()
    {
        auto stream = watchTables<std::int64_t>(db, {&FloorRow::table(), &DiningTableRow::table()},
                                                [this]() -> QCoro::Task<std::int64_t> {
                                                    // Counted before the gate, so a load that is still
                                                    // held is included.
                                                    const int n = ++loads;
                                                    auto held = gate.pass();
                                                    co_await held;
                                                    if (n == failOnLoad)
                                                        throw std::runtime_error("load failed");
                                                    // Read only after the gate, so a held load also sees
                                                    // the floors added while it waited.
                                                    auto counted = countFloors(db);
                                                    co_return co_await counted;
                                                });
        return stream.listen([this](const std::int64_t& v) { results.push_back(v); },
                             [this](std::exception_ptr e) { error = e; }, [this] { done = true; });
    }

    void addFloor()
    {
        // Waits for the insert to finish, so two calls are two separate writes.
        test::runTask(db.run([](Connection& c) { insertRow(c, FloorsCompanion().set<&FloorRow::name>(QStringLiteral("F"))); }));
    }
    // Lets every report and load that is under way arrive.
    void settle()
    {
        test::runTask(db.run([](Connection&) {}));
        for (int i = 0; i < 5; ++i)
            test::processEvents();
    }
};

TEST_F(WatchTest, OneResultWithoutWritesAndNoneForOtherTables)
{
    auto sub = listen();
    EXPECT_TRUE(test::runUntil([&] { return results.size() == 1; }));
    test::runTask(db.run([](Connection& c) {
        insertRow(c, SettingsCompanion().set<&SettingRow::key>(QStringLiteral("k")).set<&SettingRow::value>(QStringLiteral("v")));
    }));
    // A wrong extra result would come late, so the exact comparison has to wait for it.
    settle();
    EXPECT_EQ(results, std::vector<std::int64_t>{1}); // the new file's first floor
}

TEST_F(WatchTest, TransactionOverTwoWatchedTablesGivesOneMoreResult)
{
    auto sub = listen();
    EXPECT_TRUE(test::runUntil([&] { return results.size() == 1; }));
    // Two floors join the first, 1 + 2 = 3, and the three inserts report as one change, not three.
    test::runTask(db.transaction([](Connection& c) {
        for (const auto* name : {"A", "B"})
            insertRow(c, FloorsCompanion().set<&FloorRow::name>(QString::fromLatin1(name)));
        insertRow(c, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T1")));
    }));
    EXPECT_TRUE(test::runUntil([&] { return results.size() == 2; }));
    settle();
    EXPECT_EQ(results, (std::vector<std::int64_t>{1, 3}));
}

TEST_F(WatchTest, WritesDuringALoadEachGiveOneMoreResultAfterIt)
{
    gate.held = true;
    auto sub = listen();
    ASSERT_TRUE(test::runUntil([&] { return gate.waiting == 1; }));
    addFloor();
    addFloor();
    settle();
    EXPECT_TRUE(results.empty()) << "loads never overlap";
    gate.open();
    // The held load counts after both inserts and finds 1 + 2 = 3. Each insert then gets its own
    // load, which finds 3 again.
    EXPECT_TRUE(test::runUntil([&] { return results.size() == 3; }));
    settle();
    EXPECT_EQ(results, (std::vector<std::int64_t>{3, 3, 3}));
    EXPECT_EQ(loads, 3);
}

TEST_F(WatchTest, NoLoadRunsWhilePausedAndWhatCameMeanwhileIsServedOnResume)
{
    gate.held = true;
    auto sub = listen();
    ASSERT_TRUE(test::runUntil([&] { return gate.waiting == 1; }));
    sub.pause();
    addFloor(); // during the load
    gate.open();
    ASSERT_TRUE(test::runUntil([&] { return gate.waiting == 0; }));
    // An empty gate doesn't yet mean that the floors are counted. Settling lets this load read 1 +
    // 1 = 2 before the next floor goes in.
    settle();
    addFloor(); // after it
    settle();
    EXPECT_TRUE(results.empty()) << "the running load's result waits for the resume";
    EXPECT_EQ(loads, 1);

    sub.resume();
    // The kept result 2 comes first, then one load for each of the two writes, both run when there
    // are three floors.
    EXPECT_TRUE(test::runUntil([&] { return results.size() == 3; }));
    settle();
    EXPECT_EQ(results, (std::vector<std::int64_t>{2, 3, 3}));
    EXPECT_EQ(loads, 3);
}

TEST_F(WatchTest, FailingLoadEndsTheStreamWithItsError)
{
    failOnLoad = 3;
    auto sub = listen();
    settle();
    // Waiting for each result before the next write keeps writes and loads in step, so the second
    // addFloor() is what sets off load 3, the failing one.
    EXPECT_TRUE(test::runUntil([&] { return results.size() == 1; }));
    addFloor();
    EXPECT_TRUE(test::runUntil([&] { return results.size() == 2; }));
    addFloor();
    EXPECT_TRUE(test::runUntil([&] { return done; }));
    addFloor();
    settle();
    EXPECT_EQ(results, (std::vector<std::int64_t>{1, 2}));
    ASSERT_TRUE(error);
    EXPECT_TRUE(done);
    EXPECT_EQ(loads, 3);
}

TEST_F(WatchTest, CancellingDuringALoadDropsItsResult)
{
    gate.held = true;
    auto sub = listen();
    ASSERT_TRUE(test::runUntil([&] { return gate.waiting == 1; }));
    // The held load is not broken off: it still leaves the gate, but its count is not delivered.
    // The floor added afterwards starts no load, so loads stays at 1.
    sub.cancel();
    gate.open();
    addFloor();
    EXPECT_TRUE(test::runUntil([&] { return gate.waiting == 0; }));
    settle();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace ostrel
