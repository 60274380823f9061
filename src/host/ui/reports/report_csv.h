#pragma once

#include "core/money.h"
#include "host/ui/kit/csv.h"
#include "host/ui/reports/report_load.h"

namespace ostrel {

// "menu-report-2025-03-10.csv" for a day, "menu-report-2025-03-10_2025-03-16.csv" for a range.
[[nodiscard]] QString reportFileName(const LoadedReport& loaded);
// The last day a period report covers: the day before its end.
[[nodiscard]] QDate reportLastDay(const PeriodReport& report);
[[nodiscard]] CsvRows dayRows(const DailyReport& report, const MoneyFormat& money);
[[nodiscard]] CsvRows periodRows(const PeriodReport& report, const MoneyFormat& money);
// The rows of whichever period was loaded.
[[nodiscard]] CsvRows reportRows(const LoadedReport& loaded, const MoneyFormat& money);

} // namespace ostrel
