// `ostrel-dev serve` SIGKILLed at random moments while phones order over real WebSockets: after
// each restart on the same data folder, every order a phone saw acknowledged is in the file and
// the file is healthy.
#include "host/db/backup_files.h"
#include "host/db/database_health.h"
#include "host/db/sql/connection.h"
#include "ordering_phone.h"
#include "served_host.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace ostrel {
namespace {

using test::OrderingPhone;
using test::ServedHost;
using test::firstDishId;
using test::freeServePort;

constexpr int kKills = 10;
// One phone at each table, so each table's rate bucket serves one phone.
constexpr int kTables = 4;
constexpr int kMaxAcknowledgedBeforeKill = 40;
constexpr int kMaxExtraWaitMs = 30;
constexpr auto kOrderingLimit = std::chrono::minutes(1);
constexpr auto kClosingLimit = std::chrono::seconds(10);
constexpr const char* kServeCrashSeed = R"({"tables": 4, "dishes": [
    {"category": {"en": "Mains"}, "name": {"en": "Soup"}, "price": 9000}]})";

[[nodiscard]] std::set<QString> ordersInFile(const QString& live)
{
    std::set<QString> ids;
    Connection db(live, Connection::OpenMode::existingOnly);
    db.query("SELECT id FROM orders", {}, [&](const ResultRow& row) { ids.insert(row.text(0)); });
    return ids;
}

// The first refusal a phone met other than "slow down"; empty when there was none.
QString firstRefusal(const std::vector<std::unique_ptr<OrderingPhone>>& phones)
{
    for (const auto& phone : phones)
        if (!phone->refusal().isEmpty())
            return phone->refusal();
    return {};
}

TEST(ServeCrashTest, KillingTheServerWhilePhonesOrderLosesNoAcknowledgedOrder)
{
    QTemporaryDir home;
    QFile seed(home.filePath(QStringLiteral("seed.json")));
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(kServeCrashSeed);
    seed.close();
    const QString live = liveDatabase(home.filePath(QStringLiteral("Ostrel/Ostrel")));
    const quint16 port = freeServePort();
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> acknowledgedBeforeKill(1, kMaxAcknowledgedBeforeKill);
    std::uniform_int_distribution<int> extraWait(0, kMaxExtraWaitMs);
    std::set<QString> acknowledged;

    auto host = std::make_unique<ServedHost>(home.path(), port, seed.fileName());
    ASSERT_TRUE(host->listening()) << host->output().toStdString();
    ASSERT_EQ(host->tableCodes().size(), std::size_t(kTables)) << host->output().toStdString();
    const std::int64_t dish = firstDishId(port, host->tableCodes().begin()->second);
    ASSERT_NE(dish, 0);

    for (int kill = 1; kill <= kKills; ++kill) {
        std::vector<std::unique_ptr<OrderingPhone>> phones;
        for (const auto& [label, code] : host->tableCodes())
            phones.push_back(std::make_unique<OrderingPhone>(port, code, dish, acknowledged));
        const std::size_t target = acknowledged.size() + std::size_t(acknowledgedBeforeKill(random));
        test::runUntil([&] { return acknowledged.size() >= target || !firstRefusal(phones).isEmpty(); }, kOrderingLimit);
        ASSERT_EQ(firstRefusal(phones), QString()) << "before kill " << kill;
        ASSERT_GE(acknowledged.size(), target) << "before kill " << kill << ":\n" << host->output().toStdString();

        // A random moment, the phones still ordering.
        const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(extraWait(random));
        test::runUntil([&] { return std::chrono::steady_clock::now() >= at; });
        host->kill();
        // Acknowledgements already on their way count too.
        ASSERT_TRUE(test::runUntil([&] { return std::ranges::all_of(phones, [](const auto& p) { return p->closed(); }); },
                                   kClosingLimit));
        phones.clear();

        host = std::make_unique<ServedHost>(home.path(), port);
        ASSERT_TRUE(host->listening()) << "restart after kill " << kill << ":\n" << host->output().toStdString();
        const std::set<QString> stored = ordersInFile(live);
        for (const QString& id : acknowledged)
            ASSERT_TRUE(stored.contains(id)) << id.toStdString() << " acknowledged but lost by kill " << kill;
        ASSERT_TRUE(databaseIsHealthy(live)) << "after kill " << kill;
    }
    EXPECT_EQ(host->stop(), 0) << host->output().toStdString();
}

} // namespace
} // namespace ostrel
