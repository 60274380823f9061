#pragma once

#include "core/models/orders.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The guest's name when given, else "Whole table" below guest 1, else "Guest {n}".
[[nodiscard]] QString guestLabel(std::int64_t guestNo, const QString& guestName);

// A button that moves a whole order on from the status its card shows.
struct OrderStep {
    QString label;
    LineStatus target = LineStatus::pending;
    bool outlined = false;

    friend bool operator==(const OrderStep&, const OrderStep&) = default;
};

// Left to right; none once the order needs nobody.
[[nodiscard]] std::vector<OrderStep> orderSteps(LineStatus shown);

// Still to be prepared or served: neither refused, cancelled nor served.
[[nodiscard]] bool isToDo(const Order& order);

// The board's lanes, left to right.
enum class OrderLane { fresh, kitchen, ready };
[[nodiscard]] std::optional<OrderLane> laneOf(LineStatus status);

// Below this width the to-do view is columns of cards instead of the board.
inline constexpr double kBoardMinWidth = 900;
inline constexpr double kColumnWidth = 420;
inline constexpr int kMaxColumns = 3;
// floor(width / 420), from 1 to 3.
[[nodiscard]] int columnCount(double width);

} // namespace ostrel
