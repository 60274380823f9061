#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel {

// One row of a report list: a dish, a category or a table.
struct ItemSales {
    QString name;
    // Quantity sold for dishes and categories, number of orders for tables.
    std::int64_t count = 0;
    std::int64_t amount = 0;

    friend bool operator==(const ItemSales&, const ItemSales&) = default;
};

// A visit's rating as the reports list it.
struct GuestRating {
    std::int64_t stars = 0;
    // Empty when the guests wrote nothing.
    QString feedback;
    // "?" when no table has the visit's table id.
    QString tableLabel;
    // The closing time, or the opening time while the visit is open.
    QDateTime time;

    friend bool operator==(const GuestRating&, const GuestRating&) = default;
};

// A dish by its mean minutes from order to served.
struct SlowDish {
    double minutes = 0;
    QString name;

    friend bool operator==(const SlowDish&, const SlowDish&) = default;
};

// Payment sums per method ("cash", "card", "qr"), in the order the methods first occur.
using MethodTotals = std::vector<std::pair<QString, std::int64_t>>;
// Sales per report day, in date order.
using SalesByDay = std::map<QDate, std::int64_t>;
// Sales per local hour of the day (0 to 23).
using SalesByHour = std::map<int, std::int64_t>;

// The report of one business day, 04:00 of its date to 04:00 of the next date.
struct DailyReport {
    static constexpr std::size_t kSlowestDishes = 5;

    QDate date;
    std::int64_t sales = 0;
    // Every order of the day, whatever its lines' statuses.
    std::int64_t orders = 0;
    // Visits whose first order lies in the day.
    std::int64_t visits = 0;
    std::int64_t guests = 0;
    MethodTotals paidByMethod;
    // Of the visits closed in the day.
    std::int64_t tips = 0;
    std::vector<ItemSales> dishes;
    // Rejected and cancelled lines, and their full price.
    std::int64_t cancelledLines = 0;
    std::int64_t cancelledAmount = 0;
    std::vector<ItemSales> categories;
    std::vector<ItemSales> tables;
    // Visible dishes of which nothing counted was ordered.
    QStringList unsold;
    std::optional<double> minutesToServe;
    std::optional<double> minutesToReady;
    std::optional<double> minutesToAnswer;
    std::vector<SlowDish> slowest;
    // Of the visits closed in the day.
    std::int64_t discounts = 0;
    // Lines given away, and what they would have cost.
    std::int64_t freeLines = 0;
    std::int64_t freeAmount = 0;
    // Newest first.
    std::vector<GuestRating> ratings;
    // Visits open when the report was made, whenever they started.
    std::int64_t openVisits = 0;

    [[nodiscard]] std::int64_t paid() const;
    // Rounded half away from zero; 0 without visits.
    [[nodiscard]] std::int64_t averagePerVisit() const;
    // None without ratings.
    [[nodiscard]] std::optional<double> averageRating() const;

    friend bool operator==(const DailyReport&, const DailyReport&) = default;
};

// The report of a range of business days.
struct PeriodReport {
    // The range as the caller gave it, `to` excluded.
    QDateTime from;
    QDateTime to;
    std::int64_t sales = 0;
    std::int64_t orders = 0;
    // Visits whose first order lies in the range.
    std::int64_t visits = 0;
    std::int64_t guests = 0;
    // Of the visits closed in the range.
    std::int64_t tips = 0;
    std::int64_t discounts = 0;
    MethodTotals paidByMethod;
    std::vector<ItemSales> dishes;
    // Every date of the range, 0 when nothing sold.
    SalesByDay byDay;
    // Only hours with at least one counted line.
    SalesByHour byHour;

    [[nodiscard]] std::int64_t paid() const;
    // Rounded half away from zero; 0 without guests.
    [[nodiscard]] std::int64_t averagePerGuest() const;

    friend bool operator==(const PeriodReport&, const PeriodReport&) = default;
};

} // namespace ostrel
