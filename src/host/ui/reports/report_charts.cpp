// The arithmetic of the report charts: axis ceilings, label steps, compact amounts, the donut's
// arcs and the month calendar's grid.
#include "host/ui/reports/report_charts.h"

#include "host/texts/host_texts.h"

#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numbers>

namespace ostrel {

namespace {

// Works out the numbers behind the report charts, from axis tops, label spacing and bar lengths to
// donut arcs and the month grid. The functions take plain values and draw nothing, leaving that to
// the chart controls. Only the compact number formatters are kept between calls, one per staff
// language behind a lock.
constexpr double kAxisWidth = 52;

// ICU falls back to its root data for languages it has no numbers for; those read in English.
icu::Locale compactLocale(const QString& code)
{
    const icu::Locale wanted(code.toLatin1().constData());
    std::int32_t count = 0;
    const icu::Locale* known = icu::NumberFormat::getAvailableLocales(count);
    for (std::int32_t i = 0; i < count; ++i) {
        // Only the language is compared, so a known language with an unlisted region still keeps
        // the wanted locale.
        if (!wanted.isBogus() && std::strcmp(known[i].getLanguage(), wanted.getLanguage()) == 0)
            return wanted;
    }
    return icu::Locale::getEnglish();
}

// Formatters are costly to build: one per staff language, kept for the life of the program.
const icu::number::LocalizedNumberFormatter& compactFormat()
{
    static std::mutex lock;
    static std::map<QString, icu::number::LocalizedNumberFormatter> formats;
    // The lock covers both the lookup and the insertion. The reference returned outlives it
    // because map entries do not move and none is erased.
    const std::scoped_lock locked(lock);
    const QString& language = currentStaffLanguage();
    auto found = formats.find(language);
    if (found == formats.end()) {
        auto format = icu::number::NumberFormatter::withLocale(compactLocale(language))
                          .notation(icu::number::Notation::compactShort());
        found = formats.emplace(language, std::move(format)).first;
    }
    return found->second;
}

} // namespace

std::int64_t niceCeiling(std::int64_t value)
{
    if (value < 1)
        return 0;
    // Rounding can put the logarithm of an exact power of ten just below the whole number. For
    // 1000, k may then be 2, and the loop runs through to 10 * 100, which is still 1000.
    const int k = int(std::floor(std::log(double(value)) / 2.302585092994046));
    std::int64_t p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    // Takes the first step that reaches the value: 350 has p = 100, so 100 and 200 fail and 400 is
    // returned. 850 passes 800 and ends at 1000.
    for (const std::int64_t m : {1, 2, 4, 6, 8}) {
        if (m * p >= value)
            return m * p;
    }
    return 10 * p;
}

int labelStep(double width, int bars)
{
    const double slot = (width - kAxisWidth) / std::max(bars, 1);
    // The slot is the width left for one bar beside the axis. At width 412 with 24 bars it is 15,
    // so every second label shows.
    return slot >= 20 ? 1 : slot >= 10 ? 2 : 5;
}

double barFraction(std::int64_t value, std::int64_t ceiling)
{
    if (ceiling == 0 || value <= 0)
        return 0;
    // The floor keeps a tiny value visible: 1 of 1000 is drawn as 0.015. There is no upper limit,
    // so the ceiling must not be below the value.
    return std::max(double(value) / double(ceiling), 0.015);
}

double rankedFraction(std::int64_t value, std::int64_t max)
{
    if (max <= 0 || value <= 0)
        return 0;
    return std::max(double(value) / double(max), 0.01);
}

QString compactNumber(double value)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString text = compactFormat().formatDouble(value, status).toString(status);
    if (U_FAILURE(status))
        return QString::number(value);
    // The length is passed because ICU's buffer need not end in a zero, and the text is copied
    // before the ICU string goes.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length());
}

QString compactMoney(std::int64_t amount, const MoneyFormat& money)
{
    // Amounts are in the smallest unit: with 2 decimals, 12345 becomes 123.45.
    double scale = 1;
    for (int i = 0; i < money.decimals; ++i)
        scale *= 10;
    return compactNumber(double(amount) / scale);
}

std::vector<DonutArc> donutArcs(const std::vector<std::int64_t>& values)
{
    double total = 0;
    int positive = 0;
    for (const std::int64_t value : values) {
        if (value > 0) {
            total += double(value);
            ++positive;
        }
    }
    std::vector<DonutArc> arcs;
    if (total == 0)
        return arcs;
    // A lone slice gets no gap, so its ring closes.
    const double gap = positive >= 2 ? 0.03 : 0;
    double start = -std::numbers::pi / 2;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] <= 0)
            continue;
        const double angle = 2 * std::numbers::pi * double(values[i]) / total;
        // Half the gap is cut from each end, and the floor keeps a slice narrower than the gap
        // from getting a negative sweep. The start then moves on by the full angle, so the slices
        // still add up to one turn.
        arcs.push_back({start + gap / 2, std::max(angle - gap, 0.002), i});
        start += angle;
    }
    return arcs;
}

std::vector<QString> donutShares(const std::vector<std::int64_t>& values)
{
    std::int64_t total = 0;
    for (const std::int64_t value : values)
        total += value;
    std::vector<QString> shares;
    // There is one share per value, so positions match the input. Each is rounded on its own:
    // three equal values read 33% and add up to 99.
    for (const std::int64_t value : values)
        shares.push_back(total > 0 ? QString::number(std::llround(double(value) * 100 / double(total))) + u'%' : QString());
    return shares;
}

int CalendarGrid::dayAt(int row, int column) const
{
    // Column 0 is Monday. In a month that starts on a Wednesday, weekday 3, row 0 and column 2
    // give day 1, while column 0 gives -1 and so 0, an empty cell.
    const int day = row * 7 + column - firstWeekday + 2;
    return day >= 1 && day <= days ? day : 0;
}

CalendarGrid calendarGrid(QDate month)
{
    const QDate first(month.year(), month.month(), 1);
    const int days = first.daysInMonth();
    const int weekday = first.dayOfWeek();
    // Adding 6 rounds the division up: 31 days from a Saturday fill 42 / 7 = 6 rows, and 28 days
    // from a Monday fill 4.
    return {days, weekday, (days + weekday - 1 + 6) / 7};
}

double calendarShade(std::int64_t value, std::int64_t max)
{
    if (value <= 0 || max <= 0)
        return 0;
    // Shades run from just above 0.14 to 0.9 at the maximum, so even a small value stands apart
    // from a day with none.
    return 0.14 + 0.76 * double(value) / double(max);
}

} // namespace ostrel
