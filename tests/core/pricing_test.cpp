/*
 * Checks the money side of a bill: totals with discount and tip, the split between guests, and the
 * prices of chosen modifiers. Small builders make orders and payments that carry just the fields
 * the pricing functions need. Shares are first derived from orders, totals and payments, then
 * flattened into a short text, so a whole split is compared in one line. Amounts are whole numbers
 * throughout, which is why rounding and the place of the remainder matter in nearly every table.
 */
#include "core/pricing.h"

#include "core/models/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace ostrel {
namespace {

// One line with quantity 1 makes the items total of the order equal to the given total.
Order orderOf(std::int64_t guestNo, std::int64_t total, const QString& guestName = {})
{
    return {.lines = {{.unitPrice = total, .qty = 1}}, .guestNo = guestNo, .guestName = guestName};
}

// Leaving out settledItems makes a part payment: money came in, but it does not mark the guest's
// items as settled.
Payment paymentOf(std::optional<std::int64_t> guestNo, std::int64_t amount,
                  std::optional<std::int64_t> settledItems = std::nullopt)
{
    return {.amount = amount, .guestNo = guestNo, .settledItems = settledItems};
}

// guestNo:amount/paid, in the order given.
std::string sharesText(const std::vector<GuestShare>& shares)
{
    // Every share ends with a blank, the last one too, so expected texts need that trailing blank;
    // no shares give an empty text.
    std::string out;
    for (const auto& s : shares)
        out += std::to_string(s.guestNo) + ":" + std::to_string(s.amount) + "/" + std::to_string(s.paid) + " ";
    return out;
}

std::vector<GuestShare> sharesFor(const std::vector<Order>& orders, std::int64_t total,
                                  const std::vector<Payment>& payments = {})
{
    // A total below the items comes from a discount, one above them from a tip.
    const std::int64_t items = totalsForOrders(orders, 0, 0).itemsTotal;
    // Just one of the two differences can be above zero. Items of 4000 with a total of 4400 give a
    // tip of 400; items of 5000 with a total of 1000 give a discount of 4000.
    const BillTotals totals = computeTotals(items, std::max<std::int64_t>(items - total, 0),
                                            std::max<std::int64_t>(total - items, 0));
    return guestShares(orders, totals, payments);
}

TEST(BillTotals, ToJson)
{
    // Comparing the dumped text fixes the order of the keys as well as their values.
    EXPECT_EQ(computeTotals(5000, 1000, 300).toJson().dump(),
              R"({"itemsTotal":5000,"discount":1000,"tip":300,"total":4300})");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((GuestShare{.guestNo = 2, .name = QStringLiteral("Ану"), .amount = 3300, .paid = 100}.toJson().dump()),
              R"({"guestNo":2,"name":"Ану","amount":3300,"paid":100})");
}

TEST(Pricing, ComputeTotals)
{
    // A discount of 7000 on items of 5000 is cut to 5000, and the tip of 300 is still owed. A
    // negative tip counts as zero, so it cannot work as a second discount.
    struct Case {
        std::int64_t items, discount, tip;
        std::int64_t storedDiscount, storedTip, total;
    } cases[] = {
        {5000, 1000, 300, 1000, 300, 4300},
        {5000, 7000, 300, 5000, 300, 300},
        {5000, 0, -200, 0, 0, 5000},
        {5000, 5000, 0, 5000, 0, 0},
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const BillTotals t = computeTotals(c.items, c.discount, c.tip);
        EXPECT_EQ(t.itemsTotal, c.items);
        EXPECT_EQ(t.discount, c.storedDiscount) << c.items << " " << c.discount;
        EXPECT_EQ(t.tip, c.storedTip);
        EXPECT_EQ(t.total, c.total);
    }
}

TEST(Pricing, BillDiscountRoundsHalvesAwayFromZeroAndStopsAtTheItems)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    // Percentage and fixed amount add up: 10% of 1000 plus 50 is 150, and plus 950 would be 1050
    // but stops at 1000. 5% of 1050 is 52.5 and gives 53, where rounding halves to even would give
    // 52. The rows with the maximum show that the sum must not overflow before it is capped.
    struct Case {
        std::int64_t items, percent, amount, expected;
    } cases[] = {
        {1050, 5, 0, 53},     {1030, 5, 0, 52},     {1070, 5, 0, 54},   {1000, 10, 950, 1000},
        {1000, 10, 50, 150},  {0, 10, 0, 0},        {4000, 0, 0, 0},    {4000, 100, 0, 4000},
        {999, 50, 0, 500},    {3, 50, 0, 2},        {1, 50, 0, 1},      {0, 0, 500, 0},
        {1000, 10, max, 1000}, {max, 100, 0, max},  {max, 50, max, max},
    };
    for (const auto& c : cases)
        EXPECT_EQ(billDiscount(c.items, c.percent, c.amount), c.expected)
            << c.items << " " << c.percent << "% +" << c.amount;
}

TEST(Pricing, TotalsForOrders)
{
    const std::vector<Order> orders{orderOf(1, 2500), orderOf(2, 1500)};
    // The arguments after the orders are fixed discount, percentage and tip: 10% of 4000 takes off
    // 400, and 500 is added on top.
    const BillTotals t = totalsForOrders(orders, 0, 10, 500);
    EXPECT_EQ(t.toJson().dump(), R"({"itemsTotal":4000,"discount":400,"tip":500,"total":4100})");

    // The fixed 300 and the 400 from the percentage are both taken off.
    EXPECT_EQ(totalsForOrders(orders, 300, 10).toJson().dump(),
              R"({"itemsTotal":4000,"discount":700,"tip":0,"total":3300})");
    // With no items the discount shrinks to zero, but the tip stays payable.
    EXPECT_EQ(totalsForOrders({}, 300, 10, 200).toJson().dump(),
              R"({"itemsTotal":0,"discount":0,"tip":200,"total":200})");

    // Refused, cancelled and free lines cost nothing.
    Order mixed = orderOf(1, 1000);
    // Counting these two lines would add 1400 and 900 to the items.
    mixed.lines.push_back({.unitPrice = 700, .qty = 2, .status = LineStatus::rejected});
    mixed.lines.push_back({.unitPrice = 900, .qty = 1, .freeReason = QStringLiteral("Birthday")});
    EXPECT_EQ(totalsForOrders({mixed}, 0, 0).itemsTotal, 1000);
}

TEST(Pricing, GuestSharesSplitByItems)
{
    // A share is the total times the guest's items over all items: 4400 x 3000 / 4000 is 3300. The
    // last guest gets what is left, so three equal guests split 1000 into 333, 333 and 334, and a
    // total of 5 splits into 3 and 2. Guest 0 takes part like any other number. Fewer than two
    // guests with items give no shares at all.
    struct Case {
        const char* what;
        std::vector<Order> orders;
        std::int64_t total;
        std::string expected;
    } cases[] = {
        {"by items", {orderOf(1, 3000), orderOf(2, 1000)}, 4400, "1:3300/0 2:1100/0 "},
        {"last carries the rest", {orderOf(1, 1), orderOf(2, 1), orderOf(3, 1)}, 1000, "1:333/0 2:333/0 3:334/0 "},
        {"half rounds up", {orderOf(1, 1), orderOf(2, 1)}, 5, "1:3/0 2:2/0 "},
        {"ascending guest numbers", {orderOf(3, 1000), orderOf(1, 1000), orderOf(3, 2000)}, 4000,
         "1:1000/0 3:3000/0 "},
        {"staff and gifts beside phones", {orderOf(0, 500), orderOf(1, 1500)}, 2000, "0:500/0 1:1500/0 "},
        {"one guest", {orderOf(1, 1000), orderOf(1, 2000)}, 3000, ""},
        {"empty orders count for nobody", {orderOf(1, 1000), orderOf(2, 0)}, 1000, ""},
        {"no orders", {}, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sharesText(sharesFor(c.orders, c.total)), c.expected) << c.what;
}

TEST(Pricing, GuestSharesNeedItemsToSplit)
{
    const std::vector<Order> orders{orderOf(1, 1000), orderOf(2, 1000)};
    // The totals say zero items although the orders hold some, so there is nothing to divide by,
    // even with a tip of 500.
    EXPECT_TRUE(guestShares(orders, computeTotals(0, 0, 500), {}).empty());
}

TEST(Pricing, GuestSharesTakeTheLatestName)
{
    // The last order of guest 1 has no name and must not wipe out the one given just before it.
    const auto shares = sharesFor({orderOf(1, 1000, QStringLiteral("Ану")), orderOf(2, 1000),
                                   orderOf(1, 500, QStringLiteral("Anu")), orderOf(1, 500)},
                                  3000);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].name, QStringLiteral("Anu"));
    EXPECT_EQ(shares[1].name, QString());
}

TEST(Pricing, GuestSharesWithPayments)
{
    const auto g1 = orderOf(1, 2000);
    const auto g2 = orderOf(2, 3000);
    // A guest whose settledItems match their present items owes what they paid, and the others
    // carry the rest. With a total of 5600 a plain split would ask 2240 of guest 1, but the
    // settled 2000 stands and the last guest takes 3600. Once guest 1 orders 500 more, the items
    // are 2500 against 2000 settled, and the split by items applies again. The paid column sums
    // all payments of the guest, settling or not.
    struct Case {
        const char* what;
        std::vector<Order> orders;
        std::int64_t total;
        std::vector<Payment> payments;
        std::string expected;
    } cases[] = {
        {"settled guest owes what was paid", {g1, g2}, 5000, {paymentOf(1, 2000, 2000)}, "1:2000/2000 2:3000/0 "},
        {"ordering more reopens the guest",
         {g1, g2, orderOf(1, 500)},
         5500,
         {paymentOf(1, 2000, 2000)},
         "1:2500/2000 2:3000/0 "},
        {"everyone settled: the last carries the rest",
         {g1, g2},
         5000,
         {paymentOf(1, 2000, 2000), paymentOf(2, 3000, 3000)},
         "1:2000/2000 2:3000/3000 "},
        {"everyone settled after a tip",
         {g1, g2},
         5600,
         {paymentOf(1, 2000, 2000), paymentOf(2, 3000, 3000)},
         "1:2000/2000 2:3600/3000 "},
        {"a later discount unsettles", {g1, g2}, 1000, {paymentOf(1, 2000, 2000)}, "1:400/2000 2:600/0 "},
        {"a part payment settles nobody", {g1, g2}, 5000, {paymentOf(1, 1500)}, "1:2000/1500 2:3000/0 "},
        {"settled by any of the guest's payments",
         {g1, g2},
         5000,
         {paymentOf(1, 500), paymentOf(1, 1500, 2000)},
         "1:2000/2000 2:3000/0 "},
        {"payments without a guest change nothing", {g1, g2}, 5000, {paymentOf(std::nullopt, 2000, 2000)},
         "1:2000/0 2:3000/0 "},
        {"payments of a guest without items count nowhere", {g1, g2}, 5000, {paymentOf(3, 700, 0)},
         "1:2000/0 2:3000/0 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sharesText(sharesFor(c.orders, c.total, c.payments)), c.expected) << c.what;
}

TEST(Pricing, GuestSharesAddUpToTheTotal)
{
    std::vector<Order> orders;
    for (std::int64_t guest = 1; guest <= 7; ++guest)
        orders.push_back(orderOf(guest, 137 * guest + 11));
    // Guest 2 has items of 137 x 2 + 11 = 285, so this payment settles them exactly.
    const std::vector<Payment> payments{paymentOf(2, 285, 285)};
    // The items come to 3913, so the first two totals need a discount and the others a tip. A
    // total of 1 is even below what guest 2 has paid, and the shares must still add up.
    for (std::int64_t total : {1, 999, 4096, 100'003}) {
        std::int64_t sum = 0;
        for (const auto& share : sharesFor(orders, total, payments))
            sum += share.amount;
        EXPECT_EQ(sum, total) << total;
    }
}

// The name exists in a single language, which is enough for the JSON compared further down.
ModifierOption optionOf(std::int64_t id, const char* name, std::int64_t priceDelta = 0)
{
    return {.id = id, .name = LText::single(QStringLiteral("en"), QLatin1String(name)), .priceDelta = priceDelta};
}

// A size to pick (Small, Large) and up to two extras (Cheese, Bacon, Egg).
const std::vector<ModifierGroup> burgerGroups{
    {.id = 1, .minSelect = 1, .maxSelect = 1, .options = {optionOf(11, "Small"), optionOf(12, "Large", 400)}},
    {.id = 2,
     .minSelect = 0,
     .maxSelect = 2,
     .options = {optionOf(21, "Cheese", 200), optionOf(22, "Bacon", 300), optionOf(23, "Egg", 150)}},
};

// group:option per selected modifier, or the error's message.
std::string resolved(const std::vector<ModifierGroup>& groups, const std::vector<std::int64_t>& chosen)
{
    // Turning the error into text lets good and refused choices share one table. Another type of
    // exception is not caught and fails the test.
    try {
        std::string out;
        for (const auto& m : resolveModifiers(groups, chosen))
            out += std::to_string(m.groupId) + ":" + std::to_string(m.optionId) + " ";
        return out;
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
}

TEST(Pricing, ResolveModifiers)
{
    // Results follow the order of groups and options, not that of the choice. A repeated id counts
    // once, so 12 chosen twice still fits a limit of one. Choosing just 21 fails because the size
    // group has a minimum of one.
    struct Case {
        std::vector<std::int64_t> chosen;
        std::string expected;
    } cases[] = {
        {{23, 12}, "1:12 2:23 "},
        {{12, 12, 21}, "1:12 2:21 "},
        {{22, 21, 11}, "1:11 2:21 2:22 "},
        {{12, 11}, "Too many options chosen"},
        {{12, 21, 22, 23}, "Too many options chosen"},
        {{}, "Choose the required options"},
        {{21}, "Choose the required options"},
        {{12, 99}, "Unknown option"},
        // A group's count is checked before ids that belong to no group.
        {{99}, "Choose the required options"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolved(burgerGroups, c.chosen), c.expected) << testing::PrintToString(c.chosen);

    EXPECT_EQ(resolved({}, {}), "");
    // Without groups no count can fail, so the unknown id itself is reported.
    EXPECT_EQ(resolved({}, {11}), "Unknown option");
}

TEST(Pricing, ResolveModifiersFreezesNameAndPrice)
{
    // Group and option ids are kept next to the copied name and price, so a line can still be
    // traced to its option.
    const auto selected = resolveModifiers(burgerGroups, {12, 23});
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].toJson().dump(), R"({"groupId":1,"optionId":12,"name":{"en":"Large"},"priceDelta":400})");
    EXPECT_EQ(selected[1].toJson().dump(), R"({"groupId":2,"optionId":23,"name":{"en":"Egg"},"priceDelta":150})");
}

} // namespace
} // namespace ostrel
