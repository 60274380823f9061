/*
 * Pins down the layout of order tickets and change tickets, element by element. Each test builds
 * an order in memory, hands it to a ticket function with a language and a printer name, and
 * compares the result as a list of texts, so the order of the elements counts too. Nothing is
 * drawn or sent.
 */
#include "host/printing/kitchen_tickets.h"

#include "printing_support.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::describe;

LText en(const char* text)
{
    return LText::single(QStringLiteral("en"), QString::fromUtf8(text));
}

// The dish has an English and a Mongolian name, so the printed name shows which language the
// ticket took.
OrderLine soup(std::int64_t qty)
{
    OrderLine line{.id = 11, .itemId = 1, .name = en("Soup"), .unitPrice = 1000, .qty = qty};
    line.name = line.name.withText(QStringLiteral("mn"), QStringLiteral("Шөл"));
    return line;
}

// An order ticket prints this 09:05, while a change ticket prints the time passed to it.
Order order(QString id)
{
    return Order{.id = std::move(id), .tableLabel = QStringLiteral("5"), .createdAt = QDateTime(QDate(2026, 3, 6), QTime(9, 5))};
}

TEST(KitchenTicket, StaffReprintWithOptionsAndANote)
{
    Order o = order(QStringLiteral("0123456789abcdef"));
    o.source = QStringLiteral("staff");
    OrderLine line = soup(2);
    line.modifiers = {SelectedModifier{.name = en("Extra spicy")}};
    line.note = QStringLiteral("no onions");
    // The id is cut to its first eight characters, 0123456789abcdef to 01234567. The option and
    // the note are indented under their dish.
    EXPECT_EQ(describe(kitchenTicket(o, {line}, QStringLiteral("en"), QStringLiteral("Kitchen"), true)),
              (QStringList{"text normal bold center: REPRINT", "text huge bold center: TABLE 5",
                           "row normal regular: Kitchen | 09:05", "text normal regular left: Entered by staff",
                           "divider dashed", "text large bold left: 2 × Soup",
                           "text normal regular left:     Extra spicy", "text normal bold left:     “no onions”",
                           "divider solid", "text normal regular right: #01234567", "gap 16"}));
}

TEST(KitchenTicket, GiftsShowTheSendingTableAndOrderNotesComeLast)
{
    Order o = order(QStringLiteral("ab12c"));
    o.tableLabel = QStringLiteral("3");
    // With a receiving table set, the heading names table 7, and the order's own table 3 moves to
    // the line about the sender.
    o.deliverToTableId = 7;
    o.deliverToLabel = QStringLiteral("7");
    // Looks like a placeholder on purpose: guest text has to come out as typed, not filled in with
    // a table.
    o.note = QStringLiteral("{table} birthday");
    EXPECT_EQ(describe(kitchenTicket(o, {soup(1)}, QStringLiteral("mn"), QStringLiteral("Bar"), false)),
              (QStringList{"text huge bold center: ШИРЭЭ 7", "row normal regular: Bar | 09:05",
                           "text normal bold left: Бэлэг, илгээсэн ширээ 3", "divider dashed",
                           "text large bold left: 1 × Шөл", "divider dashed",
                           "text normal bold left: Тэмдэглэл: {table} birthday", "divider solid",
                           "text normal regular right: #ab12c", "gap 16"}));
}

TEST(KitchenTicket, TheShortIdNeverSplitsACharacter)
{
    // The eighth unit is the first half of an emoji: the cut keeps seven.
    const Ticket ticket = kitchenTicket(order(QStringLiteral("abcdefg😀xyz")), {}, QStringLiteral("en"), {}, false);
    // The id stands second from the end, just above the closing gap.
    EXPECT_EQ(describe(ticket).at(ticket.lines.size() - 2), "text normal regular right: #abcdefg");
}

TEST(ChangeTicket, VoidChangedAndRevivedLines)
{
    const QDateTime now(QDate(2026, 3, 6), QTime(21, 30));
    const Order o = order(QStringLiteral("order-1"));
    const auto heading = [&](std::vector<ChangeEntry> entries) {
        return describe(changeTicket(o, entries, QStringLiteral("en"), QStringLiteral("Kitchen"), now)).mid(0, 6);
    };
    // An entry holds the old quantity, the line and the new quantity; a new quantity of 0 prints
    // as a void.
    EXPECT_EQ(heading({{2, soup(2), 0}}),
              (QStringList{"text large bold center: VOID", "text huge bold center: TABLE 5",
                           "row normal regular: Kitchen | 21:30", "divider dashed", "text large bold left: VOID: 2 × Soup",
                           "divider solid"}));
    EXPECT_EQ(heading({{2, soup(3), 3}}).mid(0, 1), QStringList{"text large bold center: CHANGED"});
    EXPECT_EQ(heading({{2, soup(3), 3}}).at(4), "text large bold left: 2 → 3 × Soup");
    EXPECT_EQ(heading({{0, soup(2), 2}}).at(4), "text large bold left: 0 → 2 × Soup");
    // A void beside a revived line takes the CHANGED heading, since the ticket does more than
    // cancel.
    EXPECT_EQ(heading({{2, soup(2), 0}, {1, soup(2), 2}}).at(0), "text large bold center: CHANGED");
    EXPECT_EQ(describe(changeTicket(o, {{2, soup(2), 0}}, QStringLiteral("mn"), QStringLiteral("K"), now)).at(4),
              "text large bold left: ЦУЦЛАСАН: 2 × Шөл");
}

} // namespace
} // namespace ostrel
