// A table's overview status and label on the floor.
#include "host/services/floor/table_overview.h"

#include <QStringList>

#include <algorithm>

namespace ostrel {
namespace {

// Ranks a table's state and builds its label from data the overview already holds, with no
// database read. status() returns at the first condition that holds, so the order of its checks is
// the order of urgency, and moving one changes what staff see.
bool anyLine(const std::vector<Order>& orders, const auto& holds)
{
    return std::any_of(orders.begin(), orders.end(), [&](const Order& order) {
        return std::any_of(order.lines.begin(), order.lines.end(), holds);
    });
}

} // namespace

TableStatus TableOverview::status() const
{
    const auto isBill = [](const ServiceRequest& r) { return r.type == QLatin1String(kBillRequestType); };
    // all_of holds for an empty list, so a table without open requests passes on; one request of
    // another type outranks a bill request beside it.
    if (!std::all_of(openRequests.begin(), openRequests.end(), isBill))
        return TableStatus::needsHelp;
    // Any request still here is a bill request, so a non-empty list is enough.
    if ((visit && visit->billRequested) || !openRequests.empty())
        return TableStatus::wantsBill;
    if (anyLine(orders, [](const OrderLine& l) { return l.status == LineStatus::ready; }))
        return TableStatus::foodReady;
    // Ready lines have returned above; what counts here is a line neither served, rejected nor
    // cancelled.
    if (anyLine(orders, [](const OrderLine& l) {
            return l.status != LineStatus::served && l.status != LineStatus::rejected
                   && l.status != LineStatus::cancelled;
        }))
        return TableStatus::ordered;
    return visit ? TableStatus::seated : TableStatus::free;
}

QString TableOverview::label() const
{
    QStringList labels{table.label};
    for (const DiningTable& other : joined)
        labels.push_back(other.label);
    return labels.join(u'+');
}

} // namespace ostrel
