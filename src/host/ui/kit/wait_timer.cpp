// Wait levels, the wait clock's text and the limits that apply to an order.
#include "host/ui/kit/wait_timer.h"

namespace ostrel {

WaitLevel WaitLimits::levelOf(std::chrono::seconds elapsed) const
{
    // Both limits count as reached when met exactly: with kKitchenWait, 599 seconds is ok, 600 and
    // 899 are soon, 900 is late.
    if (elapsed >= late)
        return WaitLevel::late;
    return elapsed < soon ? WaitLevel::ok : WaitLevel::soon;
}

QString waitClock(std::chrono::seconds elapsed)
{
    const qint64 total = std::max<qint64>(elapsed.count(), 0);
    const qint64 hours = total / 3600;
    // 3723 seconds gives 1 hour, 123 / 60 = 2 minutes and 3 seconds, shown as 1:02:03.
    const qint64 minutes = total % 3600 / 60;
    const qint64 seconds = total % 60;
    const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + twoDigits(seconds);
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

std::optional<OrderWait> orderWait(const Order& order)
{
    switch (order.status()) {
    case LineStatus::pending:
        return OrderWait{order.createdAt, kRequestWait};
    case LineStatus::accepted:
    case LineStatus::preparing:
        // Still counted from creation, so time spent pending uses up part of the kitchen's limits.
        return OrderWait{order.createdAt, kKitchenWait};
    case LineStatus::ready:
        // The clock starts afresh when the food is ready; without a ready time it runs from
        // creation.
        return OrderWait{order.readyAt().value_or(order.createdAt), kRequestWait};
    case LineStatus::served:
    case LineStatus::rejected:
    case LineStatus::cancelled:
        break;
    }
    return std::nullopt;
}

} // namespace ostrel
