// The day details dialog's contents: the menu, the tables and the service speed of one day.
#include "host/ui/reports/day_details.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"
#include "host/ui/reports/report_charts.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Turns one day's report into a map of finished texts and rows for the dialog. Small helpers
// format label and value pairs, amounts and bar rows, and dayDetails gathers their results under
// the keys the dialog reads. Money and minutes become text here, so the dialog receives only bar
// fractions and star counts as numbers.
constexpr std::size_t kShownRatings = 20;
constexpr std::size_t kLeastSold = 5;

QVariantMap keyValue(const QString& label, const QString& value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QString quantityAndAmount(const ItemSales& item, const MoneyFormat& money)
{
    return QString::number(item.count) + QStringLiteral("×   ") + money(item.amount);
}

QString itemsAndAmount(std::int64_t n, std::int64_t amount, const MoneyFormat& money)
{
    // The message picks its wording by n: 1 gives "1 item" and 3 gives "3 items", followed by the
    // amount.
    return hs(QStringLiteral("{n, plural, one{# item} other{# items}} · {amount}"), {{"n", n}, {"amount", money(amount)}});
}

// Builds bar rows in the order given, without sorting. A first pass finds the largest amount,
// since each bar is measured against it: amounts of 400 and 100 get fractions of 1 and 0.25. If no
// amount is above zero, max stays 0 and each fraction is 0.
QVariantList ranked(const std::vector<ItemSales>& items, const std::function<QString(const ItemSales&)>& label,
                    const std::function<QString(const ItemSales&)>& trailing)
{
    std::int64_t max = 0;
    for (const ItemSales& item : items)
        max = std::max(max, item.amount);
    QVariantList rows;
    for (const ItemSales& item : items)
        rows << QVariantMap{{QStringLiteral("label"), label(item)},
                            {QStringLiteral("fraction"), rankedFraction(item.amount, max)},
                            {QStringLiteral("trailing"), trailing(item)}};
    return rows;
}

QString tableText(const QString& label)
{
    // The label is passed as an argument, so a translation can place it where its language needs
    // it.
    return hs(QStringLiteral("Table {table}"), {{"table", label}});
}

} // namespace

QString minutesText(const std::optional<double>& minutes)
{
    // A missing time differs from a short one: none reads as a dash, while 0.4 minutes reads as "0
    // min".
    if (!minutes)
        return QStringLiteral("–");
    return hs(QStringLiteral("{n} min"), {{"n", std::llround(*minutes)}});
}

QVariantMap dayDetails(const DailyReport& report, const MoneyFormat& money)
{
    const auto name = [](const ItemSales& item) { return item.name; };
    const auto quantity = [&](const ItemSales& item) { return quantityAndAmount(item, money); };

    QVariantList leastSold;
    // The size is compared before subtracting because an unsigned difference would wrap round for
    // a short list. Eight dishes give 3, and three dishes give 0, which takes them all.
    const std::size_t from = report.dishes.size() > kLeastSold ? report.dishes.size() - kLeastSold : 0;
    // Walks from the end, so the last dish comes first; this counts on the report listing its best
    // sellers first. The counter stays one above the index, since an unsigned index could not go
    // below zero to end the loop.
    for (std::size_t i = report.dishes.size(); i > from; --i)
        leastSold << keyValue(report.dishes[i - 1].name, quantity(report.dishes[i - 1]));

    QVariantList speed;
    // One known time is enough to show all three rows, with a dash for those not known. With none,
    // the list stays empty.
    if (report.minutesToReady || report.minutesToServe || report.minutesToAnswer)
        speed = {keyValue(hs(QStringLiteral("Order to ready")), minutesText(report.minutesToReady)),
                 keyValue(hs(QStringLiteral("Order to served")), minutesText(report.minutesToServe)),
                 keyValue(hs(QStringLiteral("Waiter calls answered in")), minutesText(report.minutesToAnswer))};
    QVariantList slowest;
    for (const SlowDish& dish : report.slowest)
        slowest << keyValue(dish.name, minutesText(dish.minutes));

    QString rating;
    // Without an average the text stays empty. Otherwise an average of 4.3 from 25 ratings reads
    // "4.3 / 5 · 25": the number counts all ratings, though the list below stops at 20.
    if (const auto average = report.averageRating())
        rating = QString::number(*average, 'f', 1) + QStringLiteral(" / 5 · ") + QString::number(report.ratings.size());
    QVariantList ratings;
    // Takes the first ratings in the report's own order, and fewer when the day has fewer.
    for (std::size_t i = 0; i < std::min(kShownRatings, report.ratings.size()); ++i) {
        const GuestRating& r = report.ratings[i];
        ratings << QVariantMap{{QStringLiteral("stars"), int(r.stars)},
                               {QStringLiteral("feedback"), r.feedback.isEmpty() ? QStringLiteral("–") : r.feedback},
                               {QStringLiteral("table"), tableText(r.tableLabel)}};
    }

    // Categories and tables share the ranked() rows but differ in their texts: a category shows
    // its plain name, a table goes through tableText().
    return {
        {QStringLiteral("title"), hs(QStringLiteral("Day details")) + QStringLiteral(" · ") + weekdayLabel(report.date.dayOfWeek())
                                      + u' ' + report.date.toString(QLatin1StringView(kDateFormat))},
        {QStringLiteral("free"), itemsAndAmount(report.freeLines, report.freeAmount, money)},
        {QStringLiteral("cancelled"), itemsAndAmount(report.cancelledLines, report.cancelledAmount, money)},
        {QStringLiteral("categories"), ranked(report.categories, name, quantity)},
        {QStringLiteral("leastSold"), leastSold},
        {QStringLiteral("unsold"), QVariant(report.unsold)},
        {QStringLiteral("visits"), QString::number(report.visits)},
        {QStringLiteral("guests"), QString::number(report.guests)},
        {QStringLiteral("averagePerVisit"), money(report.averagePerVisit())},
        {QStringLiteral("tables"), ranked(
                                       report.tables, [](const ItemSales& item) { return tableText(item.name); },
                                       [&](const ItemSales& item) {
                                           // For a table the count is worded as orders, not as a
                                           // quantity of items, so it does not use the quantity
                                           // text of the dishes and categories.
                                           return hs(QStringLiteral("{n, plural, one{# order} other{# orders}}"), {{"n", item.count}})
                                                  + QStringLiteral("   ") + money(item.amount);
                                       })},
        {QStringLiteral("speed"), speed},
        {QStringLiteral("slowest"), slowest},
        {QStringLiteral("rating"), rating},
        {QStringLiteral("ratings"), ratings},
    };
}

} // namespace ostrel
