#pragma once

#include "core/models/orders.h"
#include "core/models/settings.h"

#include <QString>

namespace ostrel {

// An order in one line for the activity log: "2× Dumplings, 1× Tea · 12,500₮". The amount
// counts every line at its unit price, whatever its status, so the entry names what was ordered.
[[nodiscard]] QString orderSummary(const Order& order, const RestaurantSettings& settings);

} // namespace ostrel
