#pragma once

#include "core/i18n.h"
#include "core/json.h"

#include <QDateTime>
#include <QString>
#include <QAnyStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// Where an order line stands in the kitchen, from the least to the most advanced; the two
// refusals come last. Stored and sent by name.
enum class LineStatus { pending, accepted, preparing, ready, served, rejected, cancelled };

[[nodiscard]] QString lineStatusName(LineStatus status);
[[nodiscard]] std::optional<LineStatus> lineStatusFromName(QAnyStringView name);
// The English staff label ("New", "Accepted", ...), for the staff text lookup to translate.
[[nodiscard]] QString lineStatusLabel(LineStatus status);

// One option chosen on an order line, with its name and price as they were when ordered.
struct SelectedModifier {
    std::int64_t groupId = 0;
    std::int64_t optionId = 0;
    LText name;
    std::int64_t priceDelta = 0;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static SelectedModifier fromJson(const Json& value);

    friend bool operator==(const SelectedModifier&, const SelectedModifier&) = default;
};

struct OrderLine {
    std::int64_t id = 0;
    QString orderId;
    std::int64_t itemId = 0;
    LText name;
    // One unit with its options, as fixed when ordered.
    std::int64_t unitPrice = 0;
    std::int64_t qty = 0;
    std::vector<SelectedModifier> modifiers;
    QString note;
    LineStatus status = LineStatus::pending;
    // Set when staff gave the line away; the reason stays on the host.
    std::optional<QString> freeReason;
    std::optional<QDateTime> readyAt;
    std::optional<QDateTime> servedAt;

    // Nothing for refused, cancelled and free lines.
    [[nodiscard]] std::int64_t total() const;
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const OrderLine&, const OrderLine&) = default;
};

struct Order {
    QString id;
    std::int64_t visitId = 0;
    std::int64_t tableId = 0;
    QString tableLabel;
    QDateTime createdAt;
    std::vector<OrderLine> lines;
    QString note;
    // "table", "staff" or "gift".
    QString source;
    std::optional<QString> rejectReason;
    // The table that receives the dishes when it is not the one that ordered (gifts).
    std::optional<std::int64_t> deliverToTableId;
    std::optional<QString> deliverToLabel;
    // The ordering phone's guest number within the visit; 0 for staff and gift orders.
    std::int64_t guestNo = 0;
    QString guestName;

    // The least advanced status of the live lines; without live lines, rejected if any line
    // was, else cancelled.
    [[nodiscard]] LineStatus status() const;
    [[nodiscard]] std::int64_t total() const;
    // When a ready order's last ready line became ready; none while any of them lacks a time.
    [[nodiscard]] std::optional<QDateTime> readyAt() const;
    // The label of the table the dishes go to.
    [[nodiscard]] QString serveAtLabel() const;
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const Order&, const Order&) = default;
};

struct OrderRequestLine {
    std::int64_t itemId = 0;
    std::int64_t qty = 0;
    std::vector<std::int64_t> optionIds;
    QString note;
    // The unit price the client showed; intake refuses the order when it has changed.
    std::optional<std::int64_t> price;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static OrderRequestLine fromJson(const Json& value);
};

// An order as submitted by a phone, the staff order dialog or an accepted gift.
struct OrderRequest {
    // Chosen by the client; becomes the order's id.
    QString id;
    std::vector<OrderRequestLine> lines;
    QString note;
    // The visit the client believes it orders for.
    std::optional<std::int64_t> visitId;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static OrderRequest fromJson(const Json& value);
};

} // namespace ostrel
