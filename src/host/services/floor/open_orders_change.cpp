// A change of the open orders applied to a list that holds them: only the touched orders are copied.
#include "host/services/floor/open_orders_change.h"

#include <QSet>

#include <algorithm>

namespace ostrel {

bool OpenOrdersChange::applyTo(std::vector<Order>& list) const
{
    if (whole) {
        list.clear();
        list.reserve(placed.size());
        for (const PlacedOrder& open : placed)
            list.push_back(open.order);
        return false;
    }
    // Most changes leave every order in its place: the touched ones are replaced there.
    const bool inPlace = placed.size() == touched.size() && std::ranges::all_of(placed, [&list](const PlacedOrder& open) {
                             return open.place < list.size() && list[open.place].id == open.order.id;
                         });
    if (inPlace) {
        for (const PlacedOrder& open : placed)
            list[open.place] = open.order;
        return true;
    }
    const QSet<QString> leaving(touched.begin(), touched.end());
    std::vector<Order> next;
    next.reserve(list.size() + placed.size());
    auto coming = placed.begin();
    const auto arrive = [&] {
        while (coming != placed.end() && coming->place <= next.size())
            next.push_back((coming++)->order);
    };
    for (Order& order : list) {
        if (leaving.contains(order.id))
            continue;
        arrive();
        next.push_back(std::move(order));
    }
    for (; coming != placed.end(); ++coming)
        next.push_back(coming->order);
    list = std::move(next);
    return false;
}

} // namespace ostrel
