#pragma once

#include "core/models/orders.h"
#include "host/printing/ticket.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

namespace ostrel {

// One changed line on a change ticket: effective quantities before and after (0 for a
// refused or cancelled side).
struct ChangeEntry {
    std::int64_t from = 0;
    OrderLine line;
    std::int64_t to = 0;
};

// What one kitchen or bar printer makes of an order: the given lines only.
[[nodiscard]] Ticket kitchenTicket(const Order& order, const std::vector<OrderLine>& lines, const QString& language,
                                   const QString& printerName, bool reprint);

// Quantities of printed lines that changed; "VOID" when every entry went to 0. `now` is the
// printed time.
[[nodiscard]] Ticket changeTicket(const Order& order, const std::vector<ChangeEntry>& entries, const QString& language,
                                  const QString& printerName, const QDateTime& now);

// The names of a line's chosen options in the language, joined by ", ".
[[nodiscard]] QString optionNames(const OrderLine& line, const QString& language);

} // namespace ostrel
