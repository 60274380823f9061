/*
 * Builds tickets from constants, with ticket() choosing the ticket builder by kind and feeding it
 * from order(), restaurant() and day(). Those helpers return a new value on each call, so a caller
 * may change its copy, as tenLineKitchenTicket() does. Times are literals and no clock is read,
 * which keeps the input for a kind and language the same from run to run. Changing a text or an
 * amount that a checked-in picture shows makes the golden test differ.
 */
#pragma once

#include "host/printing/bill_tickets.h"
#include "host/printing/kitchen_tickets.h"
#include "host/printing/prepared_tickets.h"

#include <QStringList>

#include <optional>

// A fixed sample restaurant, order and day, to look at every ticket as a printer draws it (the
// developer tool), to compare drawings with the checked-in pictures and to time the drawing.
namespace ostrel::sample {

// Twelve minutes after the creation time in order(). No time zone is given, so both are local
// times and print the same clock on any machine.
inline const QDateTime kPrintedAt(QDate(2026, 3, 6), QTime(19, 42));

inline LText dish(const char* en, const char* mn, const char* zh, const char* ko)
{
    // The names hold Cyrillic, Chinese and Korean letters, so the literals must be decoded as
    // UTF-8.
    return LText({{QStringLiteral("en"), QString::fromUtf8(en)},
                  {QStringLiteral("mn"), QString::fromUtf8(mn)},
                  {QStringLiteral("zh"), QString::fromUtf8(zh)},
                  {QStringLiteral("ko"), QString::fromUtf8(ko)}});
}

inline OrderLine line(std::int64_t id, LText name, std::int64_t qty, std::int64_t price)
{
    // One number serves as both line id and item id, so lines with different ids are also
    // different dishes.
    return OrderLine{.id = id, .itemId = id, .name = std::move(name), .unitPrice = price, .qty = qty};
}

inline Order order()
{
    // The four lines come to 2 × 9,000 + 12,000 + 3 × 2,500 + 15,000 = 52,500. The bill in
    // ticket() states that sum as a literal, so a change of price or quantity here has to be made
    // there too.
    OrderLine buuz = line(1, dish("Buuz", "Бууз", "蒸包子", "부즈 만두"), 2, 9000);
    buuz.modifiers = {SelectedModifier{.name = dish("Extra garlic", "Нэмэлт сармис", "多加蒜", "마늘 추가")}};
    OrderLine khuushuur = line(2, dish("Khuushuur", "Хуушуур", "羊肉馅饼", "호쇼르"), 1, 12000);
    khuushuur.note = QStringLiteral("no onion");
    return Order{.id = QStringLiteral("4f9c2a1e-77b0-4c1e-9d5a-0c6f1e2b3a4d"),
                 .tableLabel = QStringLiteral("7"),
                 .createdAt = QDateTime(QDate(2026, 3, 6), QTime(19, 30)),
                 .lines = {buuz, khuushuur, line(3, dish("Milk tea", "Сүүтэй цай", "奶茶", "밀크티"), 3, 2500),
                           line(4, dish("Tsuivan", "Цуйван", "炒面", "초이왕"), 1, 15000)},
                 .note = QStringLiteral("Birthday: bring the cake last"),
                 .source = QStringLiteral("table")};
}

// The kitchen ticket of an order of ten lines, as a busy table sends it.
inline Ticket tenLineKitchenTicket()
{
    // The copy keeps the table, times and order note; the loop then gives the lines ids and
    // quantities from 1 to 10.
    Order big = order();
    big.lines.clear();
    for (int i = 1; i <= 10; ++i)
        big.lines.push_back(line(i, dish("Buuz", "Бууз", "蒸包子", "부즈 만두"), i, 9000));
    return kitchenTicket(big, big.lines, QStringLiteral("en"), QStringLiteral("Kitchen"), false);
}

inline RestaurantSettings restaurant()
{
    RestaurantSettings r;
    r.name = QStringLiteral("Steppe Grill");
    r.billFooter = QStringLiteral("Wi-Fi: Steppe Guests");
    return r;
}

inline DailyReport day()
{
    DailyReport report{.date = QDate(2026, 3, 6), .sales = 1'254'000, .orders = 48, .visits = 21, .guests = 63};
    report.paidByMethod = {{QStringLiteral("cash"), 420'000}, {QStringLiteral("card"), 690'000}, {QStringLiteral("qr"), 110'000}};
    report.tips = 35'000;
    report.discounts = 24'000;
    report.freeLines = 2;
    report.freeAmount = 11'500;
    report.cancelledLines = 3;
    report.cancelledAmount = 19'000;
    report.ratings = {GuestRating{.stars = 5}, GuestRating{.stars = 4}, GuestRating{.stars = 5}};
    report.openVisits = 2;
    // Amounts follow the unit prices in order(), for example 64 Buuz at 9,000 make 576,000. The
    // list runs from the highest amount down, not by quantity: Milk tea with 40 sold stands after
    // Tsuivan with 11.
    report.dishes = {{QStringLiteral("Buuz"), 64, 576'000}, {QStringLiteral("Khuushuur"), 22, 264'000},
                     {QStringLiteral("Tsuivan"), 11, 165'000}, {QStringLiteral("Milk tea"), 40, 100'000},
                     {QStringLiteral("Airag"), 9, 81'000}, {QStringLiteral("Salad"), 3, 27'000}};
    return report;
}

inline const QStringList& kinds()
{
    // Each name needs a matching branch in ticket(). A name added here alone would yield no
    // ticket.
    static const QStringList all{"kitchen", "change", "bill", "summary", "test", "card", "wifi"};
    return all;
}

// The sample ticket of a kind in the language; none for an unknown kind.
inline std::optional<Ticket> ticket(const QString& kind, const QString& language)
{
    const Order o = order();
    if (kind == u"kitchen")
        return kitchenTicket(o, o.lines, language, QStringLiteral("Kitchen"), false);
    // The first number of each entry equals that line's quantity in order(): 2 for Buuz and 1 for
    // Khuushuur.
    if (kind == u"change")
        return changeTicket(o, {{2, o.lines[0], 3}, {1, o.lines[1], 0}}, language, QStringLiteral("Kitchen"), kPrintedAt);
    // The totals are literals that must agree with each other and with order(): 52,500 less 2,500
    // discount plus 5,000 tip is 55,000. With 20,000 paid, the bill is a partly paid one.
    if (kind == u"bill")
        return billTicket(BillContent{.guests = 4,
                                      .orders = {o},
                                      .paid = 20'000,
                                      .tableLabel = QStringLiteral("7"),
                                      .totals = {.itemsTotal = 52'500, .discount = 2'500, .tip = 5'000, .total = 55'000}},
                          language, restaurant(), kPrintedAt);
    if (kind == u"summary")
        return closeReportTicket(language, day(), restaurant(), kPrintedAt);
    // Port and paper width are left at their defaults, 9100 and 80 mm.
    if (kind == u"test")
        return testTicket(PrinterConfig{.id = QStringLiteral("k"), .name = QStringLiteral("Kitchen"),
                                        .address = QStringLiteral("192.168.1.50"), .bills = true},
                          language, kPrintedAt);
    if (kind == u"card")
        return qrCardTicket(language, QStringLiteral("http://192.168.1.20:8080/t/Xk3mP9qLwZ"), restaurant().name,
                            QStringLiteral("7"));
    if (kind == u"wifi")
        return wifiSignTicket(language, restaurant().name,
                              GuestWifi{.name = QStringLiteral("Steppe Guests"), .password = QStringLiteral("buuz2026")});
    return std::nullopt;
}

} // namespace ostrel::sample
