#pragma once

#include "core/models/tables.h"
#include "host/db/sql/companion.h"
#include "host/db/sql/table.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

// Payments taken on a visit; one stands while voided_at is NULL. Rows are never deleted.
template <>
const Table<Payment>& tableOf<Payment>();
using PaymentsCompanion = Companion<Payment>;

} // namespace ostrel
