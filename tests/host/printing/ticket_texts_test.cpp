#include "host/printing/ticket_texts.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(TicketText, MongolianHasItsOwnTableOtherLanguagesTheStaffTexts)
{
    struct Case {
        const char* language;
        const char* english;
        TextArgs args;
        const char* printed;
    };
    const Case cases[] = {
        {"mn", "TABLE {table}", {{"table", 12}}, "ШИРЭЭ 12"},
        {"mn", "Password: {password}", {{"password", "x"}}, "Нууц үг: x"},
        {"mn", "Seat {n}", {{"n", 3}}, "Seat 3"},
        {"en", "TABLE {table}", {{"table", "5"}}, "TABLE 5"},
        {"fr", "TABLE {table}", {{"table", "5"}}, "TABLE 5"},
        {"ko", "TABLE {table}", {{"table", "5"}}, "테이블 5"},
        {"de", "VOID", {}, "STORNO"},
        // A bill's "Items" is its subtotal, not the Menu page's tab.
        {"mn", "Items", {}, "Захиалгын дүн"},
        {"ja", "Items", {}, "注文金額"},
        {"es", "Items", {}, "Consumo"},
        {"en", "Items", {}, "Items"},
        // A value is inserted as it is, never read again as a placeholder.
        {"en", "Note: {note}", {{"note", "{note} and {table}"}, {"table", "9"}}, "Note: {note} and {table}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ticketText(QString::fromUtf8(c.language), QString::fromUtf8(c.english), c.args), QString::fromUtf8(c.printed))
            << c.language << " " << c.english;
}

TEST(TicketText, DefaultLanguageIsOneTicketsCanBeWrittenIn)
{
    EXPECT_EQ(defaultTicketLanguage(QStringLiteral("mn")), "mn");
    EXPECT_EQ(defaultTicketLanguage(QStringLiteral("en")), "en");
    EXPECT_EQ(defaultTicketLanguage(QStringLiteral("ja")), "ja");
    EXPECT_EQ(defaultTicketLanguage(QStringLiteral("fr")), "en");
}

TEST(TicketText, ClockAndDateForms)
{
    EXPECT_EQ(ticketClock(QDateTime(QDate(2024, 3, 7), QTime(9, 5))), "09:05");
    EXPECT_EQ(ticketClock(QDateTime(QDate(2024, 3, 7), QTime(21, 30))), "21:30");
    EXPECT_EQ(ticketDate(QDate(2024, 3, 7)), "2024-03-07");
}

} // namespace
} // namespace ostrel
