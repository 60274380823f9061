#include "host/services/floor/order_checks.h"

#include "core/protocol.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

LText english(const char* text)
{
    return LText::single(QStringLiteral("en"), QString::fromUtf8(text));
}

OrderRequestLine line(std::int64_t itemId, std::int64_t qty, std::vector<std::int64_t> options = {},
                      std::optional<std::int64_t> price = std::nullopt)
{
    return {.itemId = itemId, .qty = qty, .optionIds = std::move(options), .price = price};
}

// "code: message" of the refusal, empty when the lines pass.
std::string refusalOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const ProtocolException& e) {
        return utf8(e.toString());
    }
    return {};
}

// A Friday evening's menu: dumplings with a required size, a few dishes that cannot be ordered
// now, a counted dish and one on promotion.
class OrderChecksTest : public ::testing::Test {
protected:
    QDateTime evening{QDate(2026, 3, 6), QTime(19, 30)};
    MenuSnapshot menu = [] {
        MenuSnapshot m;
        m.categories = {{.id = 1, .name = english("Food")},
                        {.id = 2, .name = english("Secret"), .visible = false},
                        {.id = 3, .name = english("Lunch"), .availableFrom = 660, .availableTo = 840}};
        m.modifierGroups = {{.id = 5,
                             .name = english("Size"),
                             .minSelect = 1,
                             .maxSelect = 1,
                             .options = {{.id = 51, .name = english("Large"), .priceDelta = 500},
                                         {.id = 52, .name = english("Small"), .priceDelta = 0}}}};
        m.items = {{.id = 10, .categoryId = 1, .name = english("Dumplings"), .price = 1000, .modifierGroupIds = {5}},
                   {.id = 11, .categoryId = 1, .name = english("Hidden"), .price = 100, .visible = false},
                   {.id = 12, .categoryId = 2, .name = english("Tucked"), .price = 100},
                   {.id = 13, .categoryId = 1, .name = english("Gone"), .price = 100, .soldOut = true},
                   {.id = 14, .categoryId = 1, .name = english("Rested"), .price = 100, .offDate = QStringLiteral("2026-03-06")},
                   {.id = 15, .categoryId = 3, .name = english("Noodles"), .price = 100},
                   {.id = 16, .categoryId = 1, .name = english("Pie"), .price = 800, .stock = 6},
                   {.id = 17, .categoryId = 1, .name = english("Tea"), .price = 500},
                   {.id = 18, .categoryId = 9, .name = english("Stray"), .price = 300}};
        m.promotions = {{.id = QStringLiteral("p"), .percentOff = 20, .itemIds = {17}}};
        return m;
    }();

    PricedOrder priced(const std::vector<OrderRequestLine>& lines, MenuCheck check = {})
    {
        if (!check.now.isValid())
            check.now = evening;
        return priceOrder(lines, menu, check);
    }
    std::string refused(const std::vector<OrderRequestLine>& lines, MenuCheck check = {})
    {
        return refusalOf([&] { (void)priced(lines, check); });
    }
};

TEST_F(OrderChecksTest, LinesArePricedWithTheirOptionsAndTheRunningPromotions)
{
    auto request = std::vector{line(10, 2, {51}), line(17, 1), line(16, 3), line(10, 1, {52}), line(16, 3), line(18, 1)};
    request[0].note = QStringLiteral("  no onion  ");
    request[1].note = QString(210, u'n');
    const PricedOrder order = priced(request);
    ASSERT_EQ(order.lines.size(), 6u);
    EXPECT_EQ(order.lines[0].unitPrice, 1500);
    EXPECT_EQ(order.lines[0].qty, 2);
    ASSERT_EQ(order.lines[0].modifiers.size(), 1u);
    EXPECT_EQ(order.lines[0].modifiers[0].optionId, 51);
    EXPECT_EQ(order.lines[0].note, QStringLiteral("no onion"));
    EXPECT_EQ(order.lines[0].status, LineStatus::pending);
    EXPECT_EQ(order.lines[1].unitPrice, 400);
    EXPECT_EQ(order.lines[1].note.size(), 200);
    EXPECT_EQ(order.lines[3].unitPrice, 1000);
    EXPECT_EQ(order.lines[5].unitPrice, 300) << "a dish whose category is gone is still on the menu";
    ASSERT_EQ(order.portions.size(), 1u);
    EXPECT_EQ(order.portions[0].itemId, 16);
    EXPECT_EQ(order.portions[0].qty, 6);
    EXPECT_EQ(order.portions[0].name.of(QStringLiteral("en")), QStringLiteral("Pie"));
}

TEST_F(OrderChecksTest, EachLineMeetsTheRulesInTheirOrder)
{
    struct Case {
        std::vector<OrderRequestLine> lines;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{line(17, 1), line(99, 0)}, "unknown_item: Item 99 is not on the menu"},
        {{line(11, 1)}, "unknown_item: Item 11 is not on the menu"},
        {{line(12, 1)}, "unknown_item: Item 12 is not on the menu"},
        {{line(13, 0)}, "sold_out: Gone"},
        {{line(14, 0)}, "not_available: Rested is not available today"},
        {{line(15, 0)}, "not_available: Noodles is not served now"},
        {{line(16, 3), line(16, 4)}, "sold_out: Only 6 left: Pie"},
        {{line(16, 0), line(16, 7)}, "sold_out: Only 6 left: Pie"},
        {{line(17, 100)}, "bad_request: Quantity must be 1–99"},
        {{line(17, 0)}, "bad_request: Quantity must be 1–99"},
        {{line(10, 1)}, "invalid_options: Dumplings: Choose the required options"},
        {{line(10, 1, {51, 52})}, "invalid_options: Dumplings: Too many options chosen"},
        {{line(10, 1, {51, 7})}, "invalid_options: Dumplings: Unknown option"},
        {{line(10, 1, {51}, 1), line(99, 1)}, "unknown_item: Item 99 is not on the menu"},
        {{line(17, 99), line(16, 6)}, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(refused(cases[i].lines), cases[i].expected) << "case " << i;
}

TEST_F(OrderChecksTest, StaffOrderOutsideServingHours)
{
    EXPECT_EQ(refused({line(15, 1)}, {.anyHour = true}), "");
    EXPECT_EQ(refused({line(15, 1)}, {.now = evening.addSecs(-7 * 3600)}), "") << "at 12:30";
    EXPECT_EQ(refused({line(14, 1)}, {.now = evening.addDays(1)}), "") << "off only for its day";
}

TEST_F(OrderChecksTest, ChangedPricesAreReportedTogether)
{
    try {
        (void)priced({line(10, 1, {51}, 1200), line(17, 1, {}, 400), line(16, 1), line(17, 2, {}, 500)});
        FAIL() << "no refusal";
    } catch (const ProtocolException& e) {
        EXPECT_EQ(e.code(), QStringLiteral("price_changed"));
        EXPECT_EQ(e.message(), QStringLiteral("The price of a dish changed"));
        ASSERT_TRUE(e.details().has_value());
        EXPECT_EQ(e.details()->dump(), R"({"lines":[{"index":0,"itemId":10,"price":1500,"quoted":1200},)"
                                       R"({"index":3,"itemId":17,"price":400,"quoted":500}]})");
    }
}

TEST_F(OrderChecksTest, AGiftIsChargedWhatTheSenderPaid)
{
    const PricedOrder order = priced({line(10, 2, {51}, 1), line(17, 1, {}, 3)}, {.giftUnitPrice = 900});
    EXPECT_EQ(order.lines[0].unitPrice, 900);
    EXPECT_EQ(order.lines[1].unitPrice, 900);
}

} // namespace
} // namespace ostrel
