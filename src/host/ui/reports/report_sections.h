#pragma once

#include "core/money.h"
#include "host/ui/reports/report_load.h"

#include <QVariantList>
#include <QVariantMap>

#include <utility>

namespace ostrel {

// The sections of the Sales tab as the QML controls draw them: finished texts, bar shares and
// dates in ISO form for the taps.

// Every section of a loaded report: {period, cards, dayChart, hourChart, payments, bestSellers,
// dishCount}.
[[nodiscard]] QVariantMap reportView(const LoadedReport& loaded, const MoneyFormat& money, QDate today);
// The six key-figure cards with their change against the comparison.
[[nodiscard]] QVariantList reportCards(const LoadedReport& loaded, const MoneyFormat& money);
// Ranked rows {label, fraction, trailing} of the dishes, the first `limit` of them.
[[nodiscard]] QVariantList bestSellerRows(const std::vector<ItemSales>& dishes, const MoneyFormat& money,
                                          std::size_t limit);
// {slices: [{label, role, share, amount, value}], total}; methods by amount, largest first.
[[nodiscard]] QVariantMap paymentSlices(const MethodTotals& methods, const MoneyFormat& money);
// The hours a day chart shows: every hour with sales, widened to at least eight.
[[nodiscard]] std::pair<int, int> hourRange(const SalesByHour& hours);
// {bars: [{label, fraction, tooltip, date, highlight}], axis: five labels bottom up, empty}.
[[nodiscard]] QVariantMap dayChart(const PeriodReport& report, ReportPeriod period, const MoneyFormat& money, QDate today);
[[nodiscard]] QVariantMap hourChart(const SalesByHour& hours, const MoneyFormat& money);
// The calendar's cells, row by row from Monday: {day (0 for none), shade, amount, tooltip, date,
// future, today, selected}.
[[nodiscard]] QVariantList calendarCells(QDate month, const SalesByDay& sales, const MoneyFormat& money,
                                         const std::function<bool(QDate)>& selected, QDate today);

} // namespace ostrel
