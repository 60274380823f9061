#pragma once

#include "core/models/orders.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace ostrel {

struct ChatMessage;
struct Gift;
struct Promotion;

// What just happened on the host. Records an event carries are shared read-only with every
// listener, hence the pointers to const.

struct TableChanged {
    std::int64_t tableId = 0;
};
struct TableClosed {
    std::int64_t tableId = 0;
};
struct TableMoved {
    std::int64_t fromTableId = 0;
    QString toLabel;
    std::int64_t toTableId = 0;
    // The party's visit, which moved with it.
    std::int64_t visitId = 0;
};
struct TableArchived {
    std::int64_t tableId = 0;
};
struct MenuChanged {
    std::int64_t version = 0;
};
struct BroadcastMessage {
    QString text;
};
struct PromotionStarted {
    std::shared_ptr<const Promotion> promotion;
};
struct SocialChanged {};
struct ChatPosted {
    std::shared_ptr<const ChatMessage> message;
};
struct ChatDeleted {
    std::int64_t messageId = 0;
};
struct ChatCleared {
    std::int64_t tableId = 0;
};
struct GiftChanged {
    std::shared_ptr<const Gift> gift;
};
struct KitchenCodeRenewed {};
struct MusicCodeRenewed {};
struct GuestCodeRenewed {
    std::int64_t tableId = 0;
};
struct OrderPlaced {
    std::shared_ptr<const Order> order;
};
struct OrderStatusChanged {};

// One changed order line: a status change keeps the quantity, a quantity change keeps the
// status, a removed line goes to cancelled with its old quantity on both sides.
struct LineChange {
    std::int64_t fromQty = 0;
    LineStatus fromStatus = LineStatus::pending;
    std::int64_t lineId = 0;
    std::int64_t toQty = 0;
    LineStatus toStatus = LineStatus::pending;

    friend bool operator==(const LineChange&, const LineChange&) = default;
};
struct OrderLinesChanged {
    QString orderId;
    std::vector<LineChange> changes;
};
struct CelebrationStarted {
    std::int64_t tableId = 0;
    QString label;
    QString occasion;
    QString name;
    bool announce = false;
};
struct SongsChanged {};
struct TriviaChanged {};

enum class AlertKind { message, order, printer, report, request };
struct StaffAlert {
    AlertKind kind = AlertKind::message;
    QString table;
    QString text;
};

using HostEvent =
    std::variant<TableChanged, TableClosed, TableMoved, TableArchived, MenuChanged, BroadcastMessage,
                 PromotionStarted, SocialChanged, ChatPosted, ChatDeleted, ChatCleared, GiftChanged,
                 KitchenCodeRenewed, MusicCodeRenewed, GuestCodeRenewed, OrderPlaced, OrderStatusChanged,
                 OrderLinesChanged, CelebrationStarted, SongsChanged, TriviaChanged, StaffAlert>;

} // namespace ostrel
