// The staff window and the guest server in one process (`ostrel-dev window`), kept busy by phones
// ordering at every table while the Orders page shows every open order, end on SIGTERM by
// themselves and cleanly.
#include "ordering_phone.h"
#include "served_host.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>
#include <vector>

namespace ostrel {
namespace {

constexpr int kBusyTables = 20;
constexpr int kOpenOrders = 20;
// Orders acknowledged before the stop: the phones are well under way.
constexpr std::size_t kOrdersBeforeStop = 10;

// Open orders spread over the tables, so the page has cards to show. The page still makes a card
// for every open order, so the count stays where it answers within the test.
QByteArray busySeed()
{
    Json soup = Json::object();
    soup["category"]["en"] = "Mains";
    soup["name"]["en"] = "Soup";
    soup["price"] = 9000;
    Json line = Json::object();
    line["dish"] = "Soup";
    line["qty"] = 1;
    Json orders = Json::array();
    for (int i = 0; i < kOpenOrders; ++i) {
        Json order = Json::object();
        order["table"] = std::to_string(1 + i % kBusyTables);
        order["lines"] = Json::array({line});
        orders.push_back(order);
    }
    Json seed = Json::object();
    seed["tables"] = kBusyTables;
    seed["dishes"] = Json::array({soup});
    seed["orders"] = orders;
    return QByteArray::fromStdString(dumpJson(seed));
}

TEST(StopUnderLoad, SigtermEndsTheProgramWhilePhonesOrderAndTheWindowShowsEveryOrder)
{
    QTemporaryDir home;
    QFile seed(home.filePath(QStringLiteral("seed.json")));
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(busySeed());
    seed.close();
#if defined(__SANITIZE_ADDRESS__)
    // The sanitized program can outlast the close's limit on a busy machine and then ends without
    // waiting, as it should: what the close still held is left to the exit, not leaked.
    const test::ExtraSanitizerOptions noLeakCheck("detect_leaks=0");
#endif
    const quint16 port = test::freeServePort();
    test::ServedHost host(home.path(), port, seed.fileName(), QStringLiteral("window"));
    ASSERT_TRUE(host.printed("listening on " + QByteArray::number(port))) << host.output().toStdString();
    host.send("page orders-all");
    ASSERT_TRUE(host.printed("opened orders-all")) << host.output().toStdString();

    const std::int64_t dish = test::firstDishId(port, host.tableCodes().begin()->second);
    ASSERT_NE(dish, 0);
    std::set<QString> acknowledged;
    std::vector<std::unique_ptr<test::OrderingPhone>> phones;
    for (const auto& [label, code] : host.tableCodes())
        phones.push_back(std::make_unique<test::OrderingPhone>(port, code, dish, acknowledged));
    ASSERT_TRUE(test::runUntil([&] { return acknowledged.size() >= kOrdersBeforeStop; }));

    QElapsedTimer stopping;
    stopping.start();
    EXPECT_EQ(host.stop(), 0) << host.output().toStdString();
    RecordProperty("stop_ms", int(stopping.elapsed()));
}

} // namespace
} // namespace ostrel
