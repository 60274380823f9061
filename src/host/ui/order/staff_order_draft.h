#pragma once

#include "core/models/menu.h"
#include "core/models/orders.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// One dish with one set of options in an order staff are putting together.
struct DraftLine {
    MenuItem dish;
    // In the order the options dialog gave them; compared as a set.
    std::vector<std::int64_t> optionIds;
    int quantity = 1;
};

// The lines of a staff order before it is sent, in the order they were first added.
class StaffOrderDraft {
public:
    static constexpr int kMinQuantity = 1;
    static constexpr int kMaxQuantity = 99;

    // One more of the dish with these options: the line with the same dish and the same set of
    // options grows (never beyond kMaxQuantity), else a new line is appended. Gives the line's index.
    std::size_t add(const MenuItem& dish, std::vector<std::int64_t> optionIds);
    // The line of this dish with this set of options.
    [[nodiscard]] std::optional<std::size_t> lineOf(std::int64_t dishId, const std::vector<std::int64_t>& optionIds) const;
    // Kept within kMinQuantity to kMaxQuantity.
    void setQuantity(std::size_t index, int quantity);
    void remove(std::size_t index);

    [[nodiscard]] const std::vector<DraftLine>& lines() const { return m_lines; }
    [[nodiscard]] bool isEmpty() const { return m_lines.empty(); }
    // The request for the kitchen under the given id, one line per draft line in draft order.
    [[nodiscard]] OrderRequest request(const QString& orderId) const;

private:
    std::vector<DraftLine> m_lines;
};

} // namespace ostrel
