#pragma once

#include "core/money.h"
#include "host/services/reports/report_records.h"

#include <QVariantMap>

#include <optional>

namespace ostrel {

// "–" for none, else "{n} min" rounded half away from zero.
[[nodiscard]] QString minutesText(const std::optional<double>& minutes);

// What the day details dialog shows of a day's report, as finished texts and rows.
[[nodiscard]] QVariantMap dayDetails(const DailyReport& report, const MoneyFormat& money);

} // namespace ostrel
