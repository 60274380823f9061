#pragma once

#include "core/models/orders.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace ostrel {

enum class WaitLevel { ok, soon, late };

// From `soon` the wait clock turns orange, from `late` red.
struct WaitLimits {
    std::chrono::seconds soon;
    std::chrono::seconds late;

    [[nodiscard]] WaitLevel levelOf(std::chrono::seconds elapsed) const;
};

inline constexpr WaitLimits kRequestWait{std::chrono::seconds(180), std::chrono::seconds(300)};
inline constexpr WaitLimits kKitchenWait{std::chrono::seconds(600), std::chrono::seconds(900)};

// "0:07", "12:45", "1:02:03"; a negative wait reads as none.
[[nodiscard]] QString waitClock(std::chrono::seconds elapsed);

struct OrderWait {
    QDateTime since;
    WaitLimits limits;
};

// The wait clock that applies to an order in its current status; none once it needs nobody.
[[nodiscard]] std::optional<OrderWait> orderWait(const Order& order);

} // namespace ostrel
