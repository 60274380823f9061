#pragma once

#include "core/models/orders.h"

#include <QString>

#include <string>
#include <unordered_map>
#include <vector>

namespace ostrel {

// Each kitchen order's JSON text, kept while the order stays as it is: in a rush the kitchen's
// whole state goes out after every change, and a change encodes only the orders it touched.
class KitchenOrderTexts {
public:
    // The orders as the text of a JSON list, in their order. Orders left out are forgotten.
    [[nodiscard]] std::string listText(const std::vector<Order>& orders);

private:
    struct Kept {
        Order order;
        std::string text;
    };
    std::unordered_map<QString, Kept> m_kept;
};

} // namespace ostrel
