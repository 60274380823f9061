#pragma once

#include "core/models/tables.h"
#include "core/money.h"

#include <QString>

#include <cstdint>

namespace ostrel {

// The discount dialog's fields and checks, free of any screen.
struct DiscountDraft {
    bool byPercent = true;
    QString value;
    QString reason;

    // Starts from the visit's discount: its fixed amount, else its percent.
    [[nodiscard]] static DiscountDraft of(const Visit& visit, const MoneyFormat& money);

    // The value as typed: whole per cent, or minor units; 0 when it can't be read.
    [[nodiscard]] std::int64_t amount(const MoneyFormat& money) const;
    [[nodiscard]] bool valid(const MoneyFormat& money) const;
    // Switching sides empties the value and keeps the reason.
    void setByPercent(bool percent);
};

[[nodiscard]] bool hasDiscount(const Visit& visit);

} // namespace ostrel
