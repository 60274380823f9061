// The kitchen orders' JSON texts, encoded once per change of each order.
#include "host/server/kitchen_order_texts.h"

namespace ostrel {

// Joins the orders' texts into a JSON list, reusing a kept text while its stored order still
// equals the given one and encoding it anew otherwise. The texts in use move to a new map that
// replaces the old, so it holds just the listed orders.
std::string KitchenOrderTexts::listText(const std::vector<Order>& orders)
{
    std::unordered_map<QString, Kept> next;
    next.reserve(orders.size());
    std::string text = "[";
    for (const Order& order : orders) {
        const auto found = m_kept.find(order.id);
        Kept kept = found != m_kept.end() && found->second.order == order ? std::move(found->second)
                                                                          : Kept{order, dumpJson(order.toJson())};
        if (text.size() > 1)
            text += ',';
        text += kept.text;
        next.insert_or_assign(order.id, std::move(kept));
    }
    text += ']';
    m_kept = std::move(next);
    return text;
}

} // namespace ostrel
