#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using S = LineStatus;

class OrderListsTest : public test::FloorFixture {
protected:
    std::int64_t table = addTable("T1");
    std::int64_t dish = addItem("Dumplings", 1000);

    static std::vector<QString> ids(const std::vector<Order>& orders)
    {
        std::vector<QString> out;
        for (const Order& o : orders)
            out.push_back(o.id);
        return out;
    }
    static std::vector<S> statuses(const Order& order)
    {
        std::vector<S> out;
        for (const OrderLine& l : order.lines)
            out.push_back(l.status);
        return out;
    }
};

TEST_F(OrderListsTest, TheKitchenSeesOnlyWhatItStillHasToDo)
{
    const auto visit = openVisit(table);
    storeOrder("done", visit, table, {{dish, 1, S::served}, {dish, 1, S::rejected}, {dish, 1, S::cancelled}}, now);
    storeOrder("mixed", visit, table, {{dish, 1, S::served}, {dish, 2, S::ready}, {dish, 1, S::served}},
               now.addSecs(-60));
    onDb([](Connection& c) {
        updateRows(c, OrdersCompanion().set<&OrderRow::rejectReason>(QStringLiteral("late")), "id = ?",
                   {std::string("mixed")});
    });
    const auto kitchen = test::runTask(floor.kitchenOrders());
    ASSERT_EQ(ids(kitchen), std::vector<QString>{QStringLiteral("mixed")});
    EXPECT_EQ(statuses(kitchen[0]), std::vector<S>{S::ready});
    EXPECT_EQ(kitchen[0].lines[0].qty, 2);
    EXPECT_EQ(kitchen[0].rejectReason, std::nullopt);
    EXPECT_EQ(kitchen[0].tableLabel, QStringLiteral("T1"));
}

TEST_F(OrderListsTest, AClosedVisitsUnfinishedLinesStayForSixHours)
{
    const auto visit = openVisit(table);
    storeOrder("late", visit, table, {{dish, 1, S::pending}}, now);
    closeVisit(visit, now);
    struct Case {
        std::int64_t secondsLater;
        std::size_t listed;
    };
    const QDateTime closedAt = now;
    for (const Case& c : {Case{5 * 3600 + 59 * 60, 1}, Case{6 * 3600, 0}}) {
        now = closedAt.addSecs(c.secondsLater);
        EXPECT_EQ(test::runTask(floor.kitchenOrders()).size(), c.listed) << c.secondsLater;
    }
    EXPECT_TRUE(test::runTask(floor.openOrders()).empty());
}

TEST_F(OrderListsTest, OpenOrdersAreNewestFirstAndAVisitsOrdersOldestFirst)
{
    const auto other = addTable("T2");
    const auto visit = openVisit(table);
    const auto closed = openVisit(other);
    storeOrder("first", visit, table, {{dish, 1, S::served}}, now);
    storeOrder("second", visit, table, {{dish, 1, S::pending}, {dish, 3, S::ready}}, now); // same second
    storeOrder("third", visit, other, {{dish, 1, S::pending}}, now.addSecs(5));
    storeOrder("elsewhere", closed, other, {{dish, 1, S::pending}}, now);
    closeVisit(closed, now);

    const auto open = test::runTask(floor.openOrders());
    EXPECT_EQ(ids(open), (std::vector<QString>{QStringLiteral("third"), QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_EQ(open[0].tableLabel, QStringLiteral("T2"));
    EXPECT_EQ(statuses(open[1]), (std::vector<S>{S::pending, S::ready}));

    EXPECT_EQ(ids(test::runTask(floor.ordersForVisit(visit))),
              (std::vector<QString>{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    EXPECT_TRUE(test::runTask(floor.ordersForVisit(openVisit(addTable("T3")))).empty());
}

TEST_F(OrderListsTest, TheOpenOrdersAreWatched)
{
    const auto visit = openVisit(table);
    std::vector<std::size_t> sizes;
    auto watching = floor.watchOpenOrders().listen([&](const std::vector<Order>& list) { sizes.push_back(list.size()); });
    ASSERT_TRUE(test::runUntil([&] { return sizes.size() == 1; }));
    storeOrder("o1", visit, table, {{dish, 1, S::pending}}, now);
    ASSERT_TRUE(test::runUntil([&] { return !sizes.empty() && sizes.back() == 1; }));
    closeVisit(visit, now);
    ASSERT_TRUE(test::runUntil([&] { return sizes.back() == 0; }));
}

TEST_F(OrderListsTest, NewOrdersCountOpenOnesWithALinePendingAndNoLongerOnceEveryLineLeftIt)
{
    const auto other = addTable("T2");
    const auto visit = openVisit(table);
    const auto closed = openVisit(other);
    storeOrder("a", visit, table, {{dish, 1, S::pending}, {dish, 1, S::accepted}}, now);
    storeOrder("b", visit, table, {{dish, 1, S::ready}, {dish, 1, S::pending}}, now);
    storeOrder("c", visit, table, {{dish, 1, S::pending}}, now);
    storeOrder("done", visit, table, {{dish, 1, S::cancelled}, {dish, 1, S::served}}, now);
    storeOrder("elsewhere", closed, other, {{dish, 1, S::pending}}, now);
    closeVisit(closed, now);
    std::vector<int> counts;
    auto watching = floor.watchNewOrderCount().listen([&](int count) { counts.push_back(count); });
    ASSERT_TRUE(test::runUntil([&] { return counts.size() == 1; }));
    EXPECT_EQ(counts[0], 3);
    onDb([](Connection& c) {
        updateRows(c, OrderLinesCompanion().set<&OrderLine::status>(S::accepted), "order_id = ?", {std::string("c")});
    });
    ASSERT_TRUE(test::runUntil([&] { return counts.size() == 2; }));
    EXPECT_EQ(counts[1], 2);
}

TEST_F(OrderListsTest, AnOrderIsReadBackWithItsLabels)
{
    const auto other = addTable("T2");
    const auto visit = openVisit(table);
    storeOrder("gift-1", visit, table, {{dish, 2, S::pending}}, now);
    onDb([=](Connection& c) {
        updateRows(c, OrdersCompanion().set<&OrderRow::deliverTo>(other).set<&OrderRow::guestNo>(2),
                   "id = ?", {std::string("gift-1")});
    });
    const auto order = test::runTask(floor.order(QStringLiteral("gift-1")));
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->tableLabel, QStringLiteral("T1"));
    EXPECT_EQ(order->deliverToTableId, other);
    EXPECT_EQ(order->deliverToLabel, QStringLiteral("T2"));
    EXPECT_EQ(order->guestNo, 2);
    EXPECT_EQ(order->lines.size(), 1u);
    EXPECT_EQ(order->lines[0].name, test::kDumplings);
    EXPECT_FALSE(test::runTask(floor.order(QStringLiteral("nothing"))).has_value());

    onDb([=](Connection& c) { // the receiving table's row is gone
        updateRows(c, OrdersCompanion().set<&OrderRow::deliverTo>(99), "id = ?", {std::string("gift-1")});
    });
    EXPECT_EQ(test::runTask(floor.order(QStringLiteral("gift-1")))->deliverToLabel, std::nullopt);
}

} // namespace
} // namespace ostrel
