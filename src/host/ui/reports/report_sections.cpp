// The Sales tab's sections as finished values for the chart controls.
#include "host/ui/reports/report_sections.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/activity_labels.h"
#include "host/ui/kit/labels.h"
#include "host/ui/reports/report_charts.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Turns report figures into nested QVariant maps and lists that QML can draw without further
// arithmetic. reportView assembles the sections of one loaded report, while calendarCells is built
// separately from sales by day. Both bar charts follow the same path: find the largest value,
// round it up with niceCeiling, then measure bars and axis labels against that one ceiling. The
// map keys are the contract with the QML side, so renaming one here breaks its reader there. The
// limit below applies to the short list in reportView; dishCount tells how many dishes there are
// in all.
constexpr std::size_t kBestSellers = 8;

// The change arrives finished from reportChange; its text and trend are split into two keys so
// that the trend can be styled apart from the wording.
QVariantMap card(const char* icon, const char16_t* label, const QString& value, const ReportChange& change, bool highlight)
{
    return {{QStringLiteral("icon"), QString::fromLatin1(icon)},
            {QStringLiteral("label"), hs(QString::fromUtf16(label))},
            {QStringLiteral("value"), value},
            {QStringLiteral("change"), change.text},
            {QStringLiteral("trend"), change.trend},
            {QStringLiteral("highlight"), highlight}};
}

// The theme role a payment method's slice is drawn in.
QString sliceRole(const QString& method)
{
    // Compares the stored method name, not the translated label, so the roles don't depend on the
    // staff language.
    if (method == u"cash")
        return QStringLiteral("primary");
    if (method == u"card")
        return QStringLiteral("tertiary");
    if (method == u"qr")
        return QStringLiteral("secondary");
    // A method not named above still gets a slice, in a neutral role.
    return QStringLiteral("outline");
}

QString dayTooltip(QDate day, std::int64_t amount, const MoneyFormat& money)
{
    return weekdayLabel(day.dayOfWeek()) + u' ' + dateText(day) + QStringLiteral(" · ") + money(amount);
}

QVariantMap bar(const QString& label, double fraction, const QString& tooltip, const QString& day, bool highlight)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("fraction"), fraction},
            {QStringLiteral("tooltip"), tooltip},
            {QStringLiteral("date"), day},
            {QStringLiteral("highlight"), highlight}};
}

// The left axis bottom up: the ceiling's quarters in compact form.
QVariantList axis(std::int64_t ceiling, const MoneyFormat& money)
{
    // Gives five labels, the first for zero: a ceiling of 2000 is labelled at 0, 500, 1000, 1500
    // and 2000. Quarters are rounded to whole units, so a very small ceiling repeats labels.
    QVariantList labels;
    for (int i = 0; i <= 4; ++i)
        labels << compactMoney(std::llround(double(ceiling) * i / 4), money);
    return labels;
}

std::int64_t largest(const auto& values)
{
    // Starting from zero makes an empty map give 0, which niceCeiling turns into a ceiling of 0
    // and the charts report as empty.
    std::int64_t max = 0;
    for (const auto& [key, value] : values)
        max = std::max(max, value);
    return max;
}

} // namespace

QVariantMap reportView(const LoadedReport& loaded, const MoneyFormat& money, QDate today)
{
    const PeriodReport& report = loaded.current;
    return {{QStringLiteral("period"), int(loaded.period)},
            {QStringLiteral("cards"), reportCards(loaded, money)},
            {QStringLiteral("dayChart"), dayChart(report, loaded.period, money, today)},
            {QStringLiteral("hourChart"), hourChart(report.byHour, money)},
            {QStringLiteral("payments"), paymentSlices(report.paidByMethod, money)},
            {QStringLiteral("bestSellers"), bestSellerRows(report.dishes, money, kBestSellers)},
            {QStringLiteral("dishCount"), int(report.dishes.size())}};
}

QVariantList reportCards(const LoadedReport& loaded, const MoneyFormat& money)
{
    const PeriodReport& a = loaded.current;
    const PeriodReport& b = loaded.comparison;
    const auto amount = [&](std::int64_t value) { return money(value); };
    const auto number = [](std::int64_t value) { return QString::number(value); };
    // An average of zero is shown as a dash. The same function formats the change, but
    // reportChange calls it only for a current value other than zero, so the dash can't appear
    // there.
    const auto perGuest = [&](std::int64_t value) { return value == 0 ? QStringLiteral("–") : money(value); };
    // Binds the loaded period, which selects the "vs the day before" wording for each card.
    const auto change = [&](std::int64_t x, std::int64_t y, const std::function<QString(std::int64_t)>& format) {
        return reportChange(loaded.period, x, y, format);
    };
    return {card("payments", u"Sales", money(a.sales), change(a.sales, b.sales, amount), true),
            card("receipt", u"Orders", number(a.orders), change(a.orders, b.orders, number), false),
            card("groups", u"Guests", number(a.guests), change(a.guests, b.guests, number), false),
            card("person", u"Average per guest", perGuest(a.averagePerGuest()),
                 change(a.averagePerGuest(), b.averagePerGuest(), perGuest), false),
            card("volunteer_activism", u"Tips", money(a.tips), change(a.tips, b.tips, amount), false),
            card("sell", u"Discounts", money(a.discounts), change(a.discounts, b.discounts, amount), false)};
}

QVariantList bestSellerRows(const std::vector<ItemSales>& dishes, const MoneyFormat& money, std::size_t limit)
{
    // The maximum is taken over all dishes, not just the first `limit`, so a dish has the same bar
    // length in the short and the full list.
    std::int64_t max = 0;
    for (const ItemSales& dish : dishes)
        max = std::max(max, dish.amount);
    QVariantList rows;
    // Rows keep the order of the report; nothing is sorted here. The smaller of limit and size
    // keeps the index in range when there are fewer dishes than asked for.
    for (std::size_t i = 0; i < std::min(limit, dishes.size()); ++i) {
        const ItemSales& dish = dishes[i];
        rows << QVariantMap{{QStringLiteral("label"), dish.name},
                            {QStringLiteral("fraction"), rankedFraction(dish.amount, max)},
                            {QStringLiteral("trailing"), QString::number(dish.count) + QStringLiteral("×   ") + money(dish.amount)}};
    }
    return rows;
}

QVariantMap paymentSlices(const MethodTotals& methods, const MoneyFormat& money)
{
    // Sorts a copy, since the report's own order is also used by the CSV. The stable sort keeps
    // methods with equal amounts in their given order, so slices don't swap places between
    // rebuilds.
    MethodTotals sorted = methods;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::int64_t> values;
    std::int64_t total = 0;
    for (const auto& [method, amount] : sorted) {
        values.push_back(amount);
        total += amount;
    }
    // Shares are matched to methods by index, so values must be filled from the sorted list, one
    // entry per method and none skipped.
    const std::vector<QString> shares = donutShares(values);
    QVariantList slices;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        slices << QVariantMap{{QStringLiteral("label"), paymentMethodLabel(sorted[i].first)},
                              {QStringLiteral("role"), sliceRole(sorted[i].first)},
                              {QStringLiteral("share"), shares[i]},
                              {QStringLiteral("amount"), money(values[i])},
                              {QStringLiteral("value"), qint64(values[i])}};
    }
    return {{QStringLiteral("slices"), slices}, {QStringLiteral("total"), money(total)}};
}

std::pair<int, int> hourRange(const SalesByHour& hours)
{
    int first = hours.empty() ? 0 : hours.begin()->first;
    int last = hours.empty() ? 0 : hours.rbegin()->first;
    // Widens by one hour on both sides until the span is 7, that is eight bars. Sales only at 12
    // grow to 8–16, nine bars, as both ends move in each pass. At the edge of the day one side
    // stands still: 22 alone becomes 16–23. Without sales the result is 0–7.
    while (last - first < 7) {
        if (first > 0)
            --first;
        if (last < 23)
            ++last;
    }
    return {first, last};
}

QVariantMap dayChart(const PeriodReport& report, ReportPeriod period, const MoneyFormat& money, QDate today)
{
    const std::int64_t max = largest(report.byDay);
    const std::int64_t ceiling = niceCeiling(max);
    QVariantList bars;
    for (const auto& [day, sales] : report.byDay) {
        const QString number = QString::number(day.day());
        // A week's bars carry the weekday above the day number; otherwise the number stands alone
        // to save width.
        const QString label = period == ReportPeriod::week ? weekdayLabel(day.dayOfWeek()) + u'\n' + number : number;
        // A day after today gets an empty date, so its bar offers no day to open.
        bars << bar(label, barFraction(sales, ceiling), dayTooltip(day, sales, money), day <= today ? dateText(day) : QString(),
                    day == today);
    }
    // The smallest unit is 1, so a maximum below it means no day had sales.
    return {{QStringLiteral("bars"), bars}, {QStringLiteral("axis"), axis(ceiling, money)}, {QStringLiteral("empty"), max < 1}};
}

QVariantMap hourChart(const SalesByHour& hours, const MoneyFormat& money)
{
    const std::int64_t max = largest(hours);
    const std::int64_t ceiling = niceCeiling(max);
    const auto [first, last] = hourRange(hours);
    const auto clock = [](int hour) { return QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')); };
    QVariantList bars;
    for (int hour = first; hour <= last; ++hour) {
        // The map holds only some hours; those missing within the range are drawn as zero bars so
        // the time axis has no gaps.
        const auto found = hours.find(hour);
        const std::int64_t sales = found == hours.end() ? 0 : found->second;
        // The tooltip names the full hour, so the last bar of the day reads "23:00–24:00". Hours
        // have no date to open and no highlight.
        bars << bar(QString::number(hour), barFraction(sales, ceiling),
                    clock(hour) + u'–' + clock(hour + 1) + QStringLiteral(" · ") + money(sales), {}, false);
    }
    return {{QStringLiteral("bars"), bars}, {QStringLiteral("axis"), axis(ceiling, money)}, {QStringLiteral("empty"), max < 1}};
}

QVariantList calendarCells(QDate month, const SalesByDay& sales, const MoneyFormat& money,
                           const std::function<bool(QDate)>& selected, QDate today)
{
    const CalendarGrid grid = calendarGrid(month);
    const auto valueOf = [&](QDate day) {
        const auto found = sales.find(day);
        return found == sales.end() ? std::int64_t(0) : found->second;
    };
    // The best day is sought within this month only, so shades compare days of the shown month
    // even if the map holds others. It has to be known before the first cell is shaded.
    std::int64_t max = 0;
    for (int d = 1; d <= grid.days; ++d)
        max = std::max(max, valueOf(QDate(month.year(), month.month(), d)));
    QVariantList cells;
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < 7; ++column) {
            // Cells before the 1st and after the last day come back as 0. They carry the day key
            // alone, so a reader must check it before using the others.
            const int d = grid.dayAt(row, column);
            if (d == 0) {
                cells << QVariantMap{{QStringLiteral("day"), 0}};
                continue;
            }
            const QDate day(month.year(), month.month(), d);
            const std::int64_t value = valueOf(day);
            const bool future = day > today;
            // A future day keeps its date but has no tooltip, as its sales would read as zero; the
            // future flag lets the control treat it differently. The amount is left out for days
            // without sales.
            cells << QVariantMap{{QStringLiteral("day"), d},
                                 {QStringLiteral("shade"), calendarShade(value, max)},
                                 {QStringLiteral("amount"), value > 0 ? compactMoney(value, money) : QString()},
                                 {QStringLiteral("tooltip"), future ? QString() : dayTooltip(day, value, money)},
                                 {QStringLiteral("date"), dateText(day)},
                                 {QStringLiteral("future"), future},
                                 {QStringLiteral("today"), day == today},
                                 {QStringLiteral("selected"), selected(day)}};
        }
    }
    return cells;
}

} // namespace ostrel
