#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace ostrel {

// The chart axis maximum: the smallest of 1, 2, 4, 6, 8 and 10 times a power of ten that is not
// below the value; 0 for a value below 1.
[[nodiscard]] std::int64_t niceCeiling(std::int64_t value);
// Which bar labels a chart of `bars` slots in `width` px shows: every 1st, 2nd or 5th.
[[nodiscard]] int labelStep(double width, int bars);
// A bar's height as a share of the plot; a positive value never draws thinner than 1.5 %.
[[nodiscard]] double barFraction(std::int64_t value, std::int64_t ceiling);
// A ranked bar's length as a share of its area; at least 1 % for a positive value.
[[nodiscard]] double rankedFraction(std::int64_t value, std::int64_t max);

// An amount in the staff language's short compact notation, without symbol ("1.2K").
[[nodiscard]] QString compactMoney(std::int64_t amount, const MoneyFormat& money);
// The compact form of a plain number in the staff language.
[[nodiscard]] QString compactNumber(double value);

// One arc of the donut ring, in radians, clockwise from three o'clock as QPainter counts
// negatively; `start` begins at twelve o'clock (−π/2).
struct DonutArc {
    double start = 0;
    double sweep = 0;
    std::size_t slice = 0;

    friend bool operator==(const DonutArc&, const DonutArc&) = default;
};
[[nodiscard]] std::vector<DonutArc> donutArcs(const std::vector<std::int64_t>& values);
// Each slice's share of the total as "50%", or empty texts when the total is 0 or less.
[[nodiscard]] std::vector<QString> donutShares(const std::vector<std::int64_t>& values);

// The month calendar's grid: weekday of the 1st (1 Monday … 7 Sunday) and the rows it needs.
struct CalendarGrid {
    int days = 0;
    int firstWeekday = 1;
    int rows = 0;

    // The day of month in row i, column j (0 Monday), or 0 for an empty cell.
    [[nodiscard]] int dayAt(int row, int column) const;
};
[[nodiscard]] CalendarGrid calendarGrid(QDate month);
// A day's shade: 0.14 for the smallest sales up to 0.90 for the best day, 0 without sales.
[[nodiscard]] double calendarShade(std::int64_t value, std::int64_t max);

} // namespace ostrel
