/*
 * Checks what is printed on a bill and on the day summary, by turning each ticket into a list of
 * text lines, one per printed element, and comparing them in order. Small builders supply order
 * lines, a restaurant and a day's figures, and each test then changes what it is about. A fixed
 * print time keeps the expected dates constant.
 */
#include "host/printing/bill_tickets.h"

#include "printing_support.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::describe;

const QDateTime kNow(QDate(2026, 3, 6), QTime(21, 30));

OrderLine line(const char* name, std::int64_t qty, std::int64_t price)
{
    return OrderLine{.name = LText::single(QStringLiteral("en"), QString::fromUtf8(name)), .unitPrice = price, .qty = qty};
}

// The default currency matters beyond the amounts: with MNT the bill ends with an extra note about
// e-barimt receipts, which the USD bill does not have.
RestaurantSettings restaurant(const char* currency = "MNT")
{
    RestaurantSettings r;
    r.name = QStringLiteral("Steppe Grill");
    r.currencyCode = QString::fromLatin1(currency);
    return r;
}

TEST(BillTicket, EqualLinesGroupAndFreeOrRefusedLinesShowAsSuch)
{
    OrderLine free = line("Soup", 1, 5000);
    // A free line prints with the amount 0, so it cannot join the paid Soup lines although name
    // and price are equal.
    free.freeReason = QStringLiteral("late");
    OrderLine refused = line("Tea", 1, 2000);
    // The refused Tea is left out of the ticket altogether.
    refused.status = LineStatus::rejected;
    // Delivered to another table, so the line of its dish is followed by an arrow and that table's
    // label.
    Order gift{.tableLabel = QStringLiteral("3"), .lines = {line("Cake", 1, 9000)}, .deliverToTableId = 7,
               .deliverToLabel = QStringLiteral("7")};
    // The two paid Soup lines come from different orders and still print as one row, 2 × 5,000 =
    // 10,000. With the Cake at 9,000 that makes the 19,000 in the totals.
    const BillContent bill{.guests = 2,
                           .orders = {Order{.lines = {line("Soup", 1, 5000), refused}}, Order{.lines = {line("Soup", 1, 5000), free}}, gift},
                           .tableLabel = QStringLiteral("3+4"),
                           .totals = {.itemsTotal = 19000, .total = 19000}};
    EXPECT_EQ(describe(billTicket(bill, QStringLiteral("en"), restaurant("USD"), kNow)),
              (QStringList{"text large bold center: Steppe Grill", "text normal bold center: BILL", "gap 8",
                           "row normal regular: Table 3+4 | 2026-03-06 21:30", "text normal regular left: Guests: 2",
                           "divider dashed", "row normal regular: 2 × Soup | 10,000₮", "row normal regular: 1 × Soup | 0₮",
                           "row normal regular: 1 × Cake | 9,000₮", "text normal regular left:     → Table 7",
                           "divider dashed", "row normal regular: Items | 19,000₮", "divider solid",
                           "row large bold: TOTAL | 19,000₮", "gap 24", "text large regular center: Thank you!",
                           "text normal regular center: Pre-bill. Not a tax receipt.", "gap 16"}));
}

TEST(BillTicket, AdjustmentsPaymentsFooterAndTheMongolianReceiptNote)
{
    RestaurantSettings r = restaurant();
    // The footer is split at line breaks, its lines are trimmed and the blank ones are dropped, so
    // this text prints as two lines.
    r.billFooter = QStringLiteral("\n  Wi-Fi: steppe  \n Open 10-22 \n");
    const BillContent bill{.orders = {Order{.lines = {line("Soup", 1, 5000)}}},
                           .paid = 9000,
                           .tableLabel = QStringLiteral("1"),
                           .totals = {.itemsTotal = 5000, .discount = 500, .tip = 1000, .total = 5500}};
    const QStringList lines = describe(billTicket(bill, QStringLiteral("en"), r, kNow));
    // Skips the six elements down to the Soup row. There is no guest row among them, because this
    // bill sets no number of guests.
    EXPECT_EQ(lines.mid(6), (QStringList{"divider dashed", "row normal regular: Items | 5,000₮",
                                         "row normal regular: Discount | -500₮", "row normal regular: Tip | 1,000₮",
                                         "divider solid", "row large bold: TOTAL | 5,500₮", "row normal regular: Paid | 9,000₮",
                                         "row normal bold: To pay | 0₮", "gap 24", "text large regular center: Thank you!",
                                         "gap 8", "text normal regular center: Wi-Fi: steppe", "gap 8",
                                         "text normal regular center: Open 10-22", "gap 8",
                                         "text normal regular center: Pre-bill. Not a tax receipt.",
                                         "text normal regular center: This is not an e-barimt receipt.", "gap 16"}));
}

DailyReport day()
{
    DailyReport report{.date = QDate(2024, 3, 7), .sales = 120000, .orders = 9, .visits = 4, .guests = 11};
    // Cash is a known method and prints under its translated name; "voucher" prints just as it is
    // stored. Together they make the 70,000 paid in total.
    report.paidByMethod = {{QStringLiteral("cash"), 50000}, {QStringLiteral("voucher"), 20000}};
    report.freeLines = 1;
    report.freeAmount = 3000;
    report.cancelledLines = 2;
    report.cancelledAmount = 8000;
    // Dish 1 sold 8 for 8,000 and Dish 8 sold 1 for 1,000, so the list is already in falling order
    // and is longer than the five the ticket shows.
    for (int i = 1; i <= 8; ++i)
        report.dishes.push_back({QStringLiteral("Dish %1").arg(i), 9 - i, 1000 * (9 - i)});
    return report;
}

TEST(CloseReportTicket, FiguresRatingsOpenTablesAndFiveBestSellers)
{
    DailyReport report = day();
    // The average of 5 and 4 prints as 4.5, with the number of ratings in brackets.
    report.ratings = {GuestRating{.stars = 5}, GuestRating{.stars = 4}};
    report.openVisits = 2;
    const QStringList lines = describe(closeReportTicket(QStringLiteral("en"), report, restaurant(), kNow));
    // Starts after the restaurant's name. The average per table is sales by tables served, 120,000
    // / 4 = 30,000.
    EXPECT_EQ(lines.mid(1, 18),
              (QStringList{"text normal bold center: DAY SUMMARY", "text normal regular center: 2024-03-07",
                           "text normal regular center: Printed 2026-03-06 21:30",
                           "text normal regular center: For your own records. Not a fiscal report.", "divider dashed",
                           "row normal bold: Sales | 120,000₮", "row normal regular: Orders | 9",
                           "row normal regular: Tables served | 4", "row normal regular: Guests | 11",
                           "row normal regular: Average per table | 30,000₮", "divider dashed",
                           "text normal bold left: PAYMENTS", "row normal regular: Cash | 50,000₮",
                           "row normal regular: voucher | 20,000₮", "row normal bold: Paid in total | 70,000₮",
                           "divider dashed", "row normal regular: Discounts | 0₮",
                           "row normal regular: Free dishes | 1 · 3,000₮"}));
    EXPECT_TRUE(lines.contains("row normal regular: Guest rating | 4.5 / 5 (2)"));
    EXPECT_TRUE(lines.contains("text normal bold left: Tables still open: 2"));
    // The last seven elements are the heading, five dishes and the closing gap, so a sixth dish
    // would push the heading out of this slice.
    EXPECT_EQ(lines.mid(lines.size() - 7), (QStringList{"text normal bold left: BEST SELLERS", "row normal regular: 8 × Dish 1 | 8,000₮",
                                                        "row normal regular: 7 × Dish 2 | 7,000₮", "row normal regular: 6 × Dish 3 | 6,000₮",
                                                        "row normal regular: 5 × Dish 4 | 5,000₮", "row normal regular: 4 × Dish 5 | 4,000₮",
                                                        "gap 16"}));
}

TEST(CloseReportTicket, NoRatingsNoRowAndWholeAveragesKeepOneDecimal)
{
    // The plain day has no ratings and no open tables, and both rows are left out instead of
    // showing a zero.
    const QStringList quiet = describe(closeReportTicket(QStringLiteral("en"), day(), restaurant(), kNow));
    EXPECT_FALSE(quiet.join(u'\n').contains(QStringLiteral("Guest rating")));
    EXPECT_FALSE(quiet.join(u'\n').contains(QStringLiteral("still open")));
    DailyReport report = day();
    report.ratings = {GuestRating{.stars = 4}};
    EXPECT_TRUE(describe(closeReportTicket(QStringLiteral("en"), report, restaurant(), kNow))
                    .contains("row normal regular: Guest rating | 4.0 / 5 (1)"));
}

} // namespace
} // namespace ostrel
