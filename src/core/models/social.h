#pragma once

#include "core/i18n.h"
#include "core/json.h"
#include "core/models/orders.h"

#include <QDateTime>
#include <QString>
#include <QAnyStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

struct ChatMessage {
    std::int64_t id = 0;
    // The sending table; the thread's table for a staff reply; 0 for a staff post to everyone.
    std::int64_t fromTableId = 0;
    QString fromLabel;
    QString fromNickname;
    // The receiver of a private message; none for everyone and in a staff thread.
    std::optional<std::int64_t> toTableId;
    std::optional<QString> toLabel;
    // Already filtered for blocked words; may be empty when a sticker is sent.
    QString text;
    QDateTime createdAt;
    bool reported = false;
    // Belongs to the table's thread with staff.
    bool staff = false;
    bool fromStaff = false;
    QString sticker;
    bool seen = false;

    // A message to everyone.
    [[nodiscard]] bool isPublic() const { return !toTableId && !staff; }
    [[nodiscard]] Json toJson() const;
};

// Stored and sent by name.
enum class GiftStatus { pending, accepted, declined, expired, failed };

[[nodiscard]] QString giftStatusName(GiftStatus status);
[[nodiscard]] std::optional<GiftStatus> giftStatusFromName(QAnyStringView name);

// A dish sent from one table to another.
struct Gift {
    QString id;
    std::int64_t fromTableId = 0;
    QString fromLabel;
    QString fromNickname;
    std::int64_t toTableId = 0;
    QString toLabel;
    LText itemName;
    std::vector<LText> optionNames;
    std::int64_t qty = 0;
    // qty × the unit price with options when sent.
    std::int64_t total = 0;
    QString message;
    GiftStatus status = GiftStatus::pending;
    QDateTime createdAt;

    [[nodiscard]] Json toJson() const;
};

// A phone's request to send a gift.
struct GiftRequest {
    QString id;
    std::int64_t toTableId = 0;
    OrderRequestLine line;
    QString message;

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static GiftRequest fromJson(const Json& value);
};

// One table in the social view.
struct TablePresence {
    std::int64_t tableId = 0;
    QString label;
    // A phone of the table is active now.
    bool active = false;
    QString nickname;
    bool muted = false;

    [[nodiscard]] Json toJson() const;
};

// Everything one phone needs to draw its social view.
struct SocialState {
    std::vector<TablePresence> tables;
    bool chatEnabled = false;
    bool privateChatEnabled = false;
    bool giftsEnabled = false;
    bool staffChatEnabled = false;
    bool songsEnabled = false;
    // This table is muted.
    bool muted = false;
    // The tables this table has blocked.
    std::vector<std::int64_t> blocked;

    // Ends with the sticker table.
    [[nodiscard]] Json toJson() const;
};

struct Sticker {
    QString name;
    QString emoji;
};

inline constexpr int kStickerCount = 16;
// The only stickers a message may carry, in the order phones show them.
[[nodiscard]] const std::array<Sticker, kStickerCount>& stickers();

} // namespace ostrel
