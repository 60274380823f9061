/*
 * Checks the wording printed on tickets. ticketText finds a phrase by language and English text
 * and fills its {name} placeholders from the arguments. The other tests cover the language a
 * restaurant's tickets start with and the forms of times and dates.
 */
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
    // A phrase with no wording in the language prints in English with its placeholders still
    // filled: "Seat {n}" in "mn" gives "Seat 3", and "fr" gives "TABLE 5". Argument values may be
    // numbers or strings, as 12 and "5" show.
    const Case cases[] = {
        {"mn", "TABLE {table}", {{"table", 12}}, "ШИРЭЭ 12"},
        {"mn", "Password: {password}", {{"password", "x"}}, "Нууц үг: x"},
        {"mn", "Seat {n}", {{"n", 3}}, "Seat 3"},
        {"en", "TABLE {table}", {{"table", "5"}}, "TABLE 5"},
        {"fr", "TABLE {table}", {{"table", "5"}}, "TABLE 5"},
        {"ko", "TABLE {table}", {{"table", "5"}}, "테이블 5"},
        {"de", "VOID", {}, "STORNO"},
        // Only Mongolian tickets word the bill's lines apart from the staff screens.
        {"mn", "Items", {}, "Захиалгын дүн"},
        {"mn", "Tip", {}, "Тип"},
        {"mn", "Tips", {}, "Тип"},
        {"en", "Items", {}, "Items"},
        {"ko", "Items", {}, "메뉴 항목"},
        {"ja", "Items", {}, "料理"},
        {"zh", "Items", {}, "菜品"},
        {"ru", "Items", {}, "Блюда"},
        {"de", "Items", {}, "Gerichte"},
        {"es", "Items", {}, "Platos"},
        {"it", "Items", {}, "Piatti"},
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
    // French falls back to English, in line with the "fr" row above, which prints the English
    // text.
    EXPECT_EQ(defaultTicketLanguage(QStringLiteral("fr")), "en");
}

TEST(TicketText, ClockAndDateForms)
{
    // Hours and minutes are padded to two digits on a 24-hour clock. No language is passed, so
    // these forms are the same on tickets in any language.
    EXPECT_EQ(ticketClock(QDateTime(QDate(2024, 3, 7), QTime(9, 5))), "09:05");
    EXPECT_EQ(ticketClock(QDateTime(QDate(2024, 3, 7), QTime(21, 30))), "21:30");
    EXPECT_EQ(ticketDate(QDate(2024, 3, 7)), "2024-03-07");
}

} // namespace
} // namespace ostrel
