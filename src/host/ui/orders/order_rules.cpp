// What the orders page decides without a screen: guest labels, step buttons, to-do, lanes, columns.
#include "host/ui/orders/order_rules.h"

#include "host/texts/host_texts.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

QString guestLabel(std::int64_t guestNo, const QString& guestName)
{
    if (!guestName.isEmpty())
        return guestName;
    // A name wins even here; without one, guest 0 gives "Whole table" and guest 3 gives "Guest 3".
    if (guestNo < 1)
        return hs(QStringLiteral("Whole table"));
    return hs(QStringLiteral("Guest {n}"), {{QStringLiteral("n"), qint64(guestNo)}});
}

std::vector<OrderStep> orderSteps(LineStatus shown)
{
    switch (shown) {
    case LineStatus::pending:
        return {{hs(QStringLiteral("Reject")), LineStatus::rejected, true},
                {hs(QStringLiteral("Accept")), LineStatus::accepted, false}};
    // Both statuses share one step, straight to ready. No step leads to preparing, yet an order
    // found in it can still be moved on.
    case LineStatus::accepted:
    case LineStatus::preparing:
        return {{hs(QStringLiteral("Ready")), LineStatus::ready, false}};
    case LineStatus::ready:
        return {{hs(QStringLiteral("Served")), LineStatus::served, false}};
    case LineStatus::served:
    case LineStatus::rejected:
    case LineStatus::cancelled:
        break;
    }
    return {};
}

bool isToDo(const Order& order)
{
    // Ready still counts as to do, because the order has yet to be served.
    const LineStatus status = order.status();
    return status != LineStatus::rejected && status != LineStatus::cancelled && status != LineStatus::served;
}

std::optional<OrderLane> laneOf(LineStatus status)
{
    switch (status) {
    case LineStatus::pending:
        return OrderLane::fresh;
    case LineStatus::accepted:
    case LineStatus::preparing:
        return OrderLane::kitchen;
    case LineStatus::ready:
        return OrderLane::ready;
    // Served, rejected and cancelled orders sit in no lane.
    default:
        return std::nullopt;
    }
}

int columnCount(double width)
{
    // A width of 1000 gives 2.38, so 2 columns; 300 gives 0, raised to 1; 1700 gives 4, cut to 3.
    return std::clamp(int(std::floor(width / kColumnWidth)), 1, kMaxColumns);
}

} // namespace ostrel
