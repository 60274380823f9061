/*
 * Feeds one KitchenOrderTexts a series of order lists and expects each text to equal a plain
 * encoding of the same list made from scratch by freshList().
 */
#include "host/server/kitchen_order_texts.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

Order order(const QString& id, const QString& table, std::vector<LineStatus> statuses)
{
    Order o{.id = id, .tableId = 1, .tableLabel = table, .createdAt = QDateTime::fromMSecsSinceEpoch(1000), .source = "table"};
    std::int64_t lineId = 0;
    for (const LineStatus status : statuses)
        o.lines.push_back({.id = ++lineId, .orderId = id, .itemId = 7, .name = LText::single("en", "Soup"), .qty = 1, .status = status});
    return o;
}

std::string freshList(const std::vector<Order>& orders)
{
    Json list = Json::array();
    for (const Order& o : orders)
        list.push_back(o.toJson());
    return dumpJson(list);
}

TEST(KitchenOrderTexts, EveryListReadsAsIfEncodedAfreshWhileOrdersChangeComeAndGo)
{
    const Order a = order("a", "1", {LineStatus::pending});
    const Order b = order("b", "2", {LineStatus::pending, LineStatus::accepted});
    Order bStarted = b;
    bStarted.lines[1].status = LineStatus::preparing;
    Order bMoved = bStarted;
    bMoved.tableLabel = "Terrace";
    const Order c = order("c", "3", {LineStatus::ready});

    // Neighbouring steps differ in one respect or a few: a line's status, the table label, an
    // order gone or added. In the sixth step b returns in its first state after two changed ones,
    // so a text kept by id alone would be stale.
    const std::vector<std::vector<Order>> steps = {
        {},
        {a, b},
        {a, bStarted},
        {a, bMoved},
        {bMoved, c},
        {a, b, c},
        {c},
    };
    // Shared by all steps, so whatever it keeps from one list is put to the test by the next.
    KitchenOrderTexts texts;
    for (const auto& orders : steps)
        EXPECT_EQ(texts.listText(orders), freshList(orders)) << freshList(orders);
}

} // namespace
} // namespace ostrel
