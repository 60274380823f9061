#pragma once

#include "core/models/orders.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace ostrel {

// One open order and its place in the list of open orders, newest first.
struct PlacedOrder {
    std::size_t place = 0;
    Order order;
    friend bool operator==(const PlacedOrder&, const PlacedOrder&) = default;
};

// What a change did to the open orders, newest first: the orders it touched leave their places,
// and those still open take their new ones. A follower that holds the list copies and compares
// only those.
struct OpenOrdersChange {
    // The list was read whole: `placed` holds every open order and `touched` is empty.
    bool whole = false;
    // The orders the change touched, each once, whether open before, after or both.
    std::vector<QString> touched;
    // The touched orders open after the change, by place.
    std::vector<PlacedOrder> placed;

    // Brings a list that held the open orders before the change up to date. Gives whether every
    // order kept its place.
    bool applyTo(std::vector<Order>& list) const;
    friend bool operator==(const OpenOrdersChange&, const OpenOrdersChange&) = default;
};

} // namespace ostrel
