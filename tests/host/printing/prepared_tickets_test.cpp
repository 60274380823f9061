/*
 * Checks the tickets made from settings rather than from an order: the printer's test ticket, the
 * QR card for a table and the Wi-Fi sign. Each is turned into a list of texts and compared in
 * order, in English and, for the first two, partly in Mongolian. The cases centre on elements that
 * come and go with the input, such as a printer's roles, the second language and the password.
 */
#include "host/printing/prepared_tickets.h"

#include "printing_support.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using test::describe;

TEST(TestTicket, ShowsTheSettingsAndEveryScript)
{
    PrinterConfig printer{.id = QStringLiteral("p1"), .name = QStringLiteral("Bar"), .address = QStringLiteral("10.0.0.5"),
                          .port = 9100, .paperMm = 58, .kitchenTickets = false, .bills = false};
    const QDateTime now(QDate(2026, 3, 6), QTime(9, 5));
    // With both roles off, the second divider follows the paper row directly.
    EXPECT_EQ(describe(testTicket(printer, QStringLiteral("en"), now)),
              (QStringList{"text huge bold center: TEST PRINT", "text large regular center: Bar", "divider dashed",
                           "row normal regular: Address | 10.0.0.5:9100", "row normal regular: Paper | 58 mm",
                           "divider dashed", "text normal regular left: Монгол: Өө Үү Ёё · English · 中文 · 한국어",
                           "row normal regular: 2026-03-06 09:05 | 123,450₮", "gap 8",
                           "text normal bold center: This printer works.", "gap 16"}));
    printer.kitchenTickets = printer.bills = true;
    // The two roles now take positions 5 and 6, right after the paper row, where the divider stood
    // before.
    EXPECT_EQ(describe(testTicket(printer, QStringLiteral("mn"), now)).mid(5, 2),
              (QStringList{"text normal regular left: Гал тогоо, барын хуудас", "text normal regular left: Тооцоо"}));
}

TEST(QrCard, EnglishOnceOtherLanguagesWithEnglishBelow)
{
    const QString link = QStringLiteral("http://192.168.1.20/t/abcdefghij");
    // The link appears twice, as the QR code and as text below it, so it can also be typed by
    // hand.
    EXPECT_EQ(describe(qrCardTicket(QStringLiteral("en"), link, QStringLiteral("Steppe Grill"), QStringLiteral("4"))),
              (QStringList{"text large bold center: Steppe Grill", "text huge bold center: TABLE 4", "divider dashed",
                           "text normal regular center: 1. Join our Wi-Fi (see the Wi-Fi sign)", "gap 12",
                           "text normal bold center: 2. Open the menu", "qr 300: " + link,
                           "text normal regular center: " + link, "gap 8",
                           "text normal regular center: Scan with your phone camera", "gap 16"}));
    // The slice skips the restaurant name and ends within step 2. The English repeat is set
    // smaller or lighter than the line above it: the table heading drops from huge to normal, step
    // 2 from bold to regular.
    EXPECT_EQ(describe(qrCardTicket(QStringLiteral("mn"), link, QStringLiteral("Steppe Grill"), QStringLiteral("4"))).mid(1, 8),
              (QStringList{"text huge bold center: ШИРЭЭ 4", "text normal bold center: TABLE 4", "divider dashed",
                           "text normal regular center: 1. Манай Wi-Fi-д холбогдоно уу (Wi-Fi-н хуудсыг харна уу)",
                           "text normal regular center: 1. Join our Wi-Fi (see the Wi-Fi sign)", "gap 12",
                           "text normal bold center: 2. Цэсээ нээнэ үү", "text normal regular center: 2. Open the menu"}));
}

TEST(WifiSign, PasswordLineOnlyWithAPasswordAndNoSignWithoutAName)
{
    const GuestWifi open{.name = QStringLiteral("Steppe Guests")};
    const auto sign = wifiSignTicket(QStringLiteral("en"), QStringLiteral("Steppe Grill"), open);
    // Ends the test here when there is no sign, because the next line dereferences it.
    ASSERT_TRUE(sign);
    const QStringList lines = describe(*sign);
    EXPECT_EQ(lines.mid(0, 7), (QStringList{"text large bold center: Steppe Grill", "text huge bold center: Wi-Fi",
                                            "divider dashed", "text normal bold center: 1. Join the Wi-Fi",
                                            "qr 300: " + *open.qrData(), "text normal regular center: Wi-Fi: Steppe Guests",
                                            "gap 12"}));
    GuestWifi locked = open;
    locked.password = QStringLiteral("dumpling{s}");
    // Position 6 held the gap on the open network's sign; the password line now comes first. Its
    // braces must print as typed.
    EXPECT_EQ(describe(*wifiSignTicket(QStringLiteral("en"), {}, locked)).at(6), "text normal regular center: Password: dumpling{s}");
    // A name of nothing but spaces counts as no name, so no ticket comes back.
    EXPECT_FALSE(wifiSignTicket(QStringLiteral("en"), {}, GuestWifi{.name = QStringLiteral("  ")}));
}

} // namespace
} // namespace ostrel
