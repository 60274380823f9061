// The staff order's lines before sending: merged by dish and option set.
#include "host/ui/order/staff_order_draft.h"

#include <algorithm>

namespace ostrel {

namespace {

// Holds the lines of an order until it is sent, with at most one line for each dish and set of
// options. Adding looks for such a line first and raises its quantity, or else appends a new one.
// The options are compared as sorted copies, so {9, 4} and {4, 9} are the same choice while each
// line keeps its own order.
[[nodiscard]] bool sameSet(std::vector<std::int64_t> a, std::vector<std::int64_t> b)
{
    std::ranges::sort(a);
    std::ranges::sort(b);
    return a == b;
}

} // namespace

std::optional<std::size_t> StaffOrderDraft::lineOf(std::int64_t dishId, const std::vector<std::int64_t>& optionIds) const
{
    const auto same = std::ranges::find_if(m_lines, [&](const DraftLine& line) {
        return line.dish.id == dishId && sameSet(line.optionIds, optionIds);
    });
    if (same == m_lines.end())
        return std::nullopt;
    return std::size_t(same - m_lines.begin());
}

std::size_t StaffOrderDraft::add(const MenuItem& dish, std::vector<std::int64_t> optionIds)
{
    if (const auto same = lineOf(dish.id, optionIds)) {
        auto& line = m_lines[*same];
        // At kMaxQuantity a further add changes nothing, yet the line's index is still returned.
        line.quantity = std::min(line.quantity + 1, kMaxQuantity);
        return *same;
    }
    m_lines.push_back({dish, std::move(optionIds), kMinQuantity});
    return m_lines.size() - 1;
}

void StaffOrderDraft::setQuantity(std::size_t index, int quantity)
{
    // An index past the end is ignored, and a quantity out of range is pulled to the nearest
    // limit.
    if (index < m_lines.size())
        m_lines[index].quantity = std::clamp(quantity, kMinQuantity, kMaxQuantity);
}

void StaffOrderDraft::remove(std::size_t index)
{
    if (index < m_lines.size())
        m_lines.erase(m_lines.begin() + std::ptrdiff_t(index));
}

// Copies only ids, quantities and options, without names or prices; an empty draft gives a request
// with no lines.
OrderRequest StaffOrderDraft::request(const QString& orderId) const
{
    OrderRequest request;
    request.id = orderId;
    for (const DraftLine& line : m_lines)
        request.lines.push_back({.itemId = line.dish.id, .qty = line.quantity, .optionIds = line.optionIds});
    return request;
}

} // namespace ostrel
