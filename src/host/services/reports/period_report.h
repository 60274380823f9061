#pragma once

#include "host/db/sql/connection.h"
#include "host/services/reports/report_records.h"

#include <QDateTime>
#include <QString>

namespace ostrel::reports {

// Both run on the database worker; range bounds follow the business-day rule.

// The report of the range, dish names in `language`.
[[nodiscard]] PeriodReport readPeriodReport(Connection& db, const QDateTime& from, const QDateTime& to,
                                            const QString& language);

// Sales per report day, every date of the range present.
[[nodiscard]] SalesByDay readSalesByDay(Connection& db, const QDateTime& from, const QDateTime& to);

} // namespace ostrel::reports
