#pragma once

#include "host/db/sql/connection.h"
#include "host/services/reports/report_records.h"

#include <QDate>
#include <QString>

namespace ostrel::reports {

// The report of the business day of `date`, names in `language`; runs on the database worker.
[[nodiscard]] DailyReport readDailyReport(Connection& db, QDate date, const QString& language);

} // namespace ostrel::reports
