#pragma once

#include "core/models/orders.h"
#include "core/models/settings.h"
#include "core/pricing.h"
#include "host/printing/ticket.h"
#include "host/services/reports/report_records.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// What a table's pre-bill shows.
struct BillContent {
    // None without a visit or when nobody counted the guests.
    std::optional<std::int64_t> guests;
    std::vector<Order> orders;
    std::int64_t paid = 0;
    QString tableLabel;
    BillTotals totals;
};

// A pre-bill for staff to hand over before paying; expressly not a tax receipt. `now` is the
// printed time.
[[nodiscard]] Ticket billTicket(const BillContent& bill, const QString& language, const RestaurantSettings& restaurant,
                                const QDateTime& now);

// The close-of-day summary of one business day.
[[nodiscard]] Ticket closeReportTicket(const QString& language, const DailyReport& report,
                                       const RestaurantSettings& restaurant, const QDateTime& now);

} // namespace ostrel
