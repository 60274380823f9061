#pragma once

#include "core/models/orders.h"
#include "core/models/social.h"
#include "core/models/tables.h"
#include "host/server/payload.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The phones' messages as read from their payloads, one record and one reader per message type.
// A reader reads the fields in the order the protocol lists them, with the checks that need
// nothing but the payload in their places, so the first bad field's refusal is the one sent.
namespace ostrel::guest_messages {

// A field read only when the handler comes to it, after the checks that are refused before it.
template <typename T>
using Later = std::function<T()>;

struct Nothing {
    static Nothing read(const Payload& payload);
};

struct OrderSubmit {
    // Carries the payload's "visitId" when the order names no visit of its own.
    OrderRequest order;
    QString guestName;

    static OrderSubmit read(const Payload& payload);
};

struct ServiceAsk {
    // One of the request kinds.
    QString type;
    // Offered only while the restaurant's settings list it among the free requests.
    bool freeRequest = false;
    Later<QString> note;

    static ServiceAsk read(const Payload& payload);
};

struct TipSet {
    std::int64_t amount = 0;

    static TipSet read(const Payload& payload);
};

struct SessionState {
    std::optional<QString> nickname;

    static SessionState read(const Payload& payload);
};

struct ChatSend {
    std::optional<std::int64_t> to;
    QString text;
    QString sticker;

    static ChatSend read(const Payload& payload);
};

struct ChatStaff {
    QString text;
    QString sticker;

    static ChatStaff read(const Payload& payload);
};

struct CelebrationAsk {
    CelebrationRequest celebration;

    static CelebrationAsk read(const Payload& payload);
};

struct ChatReport {
    std::int64_t messageId = 0;

    static ChatReport read(const Payload& payload);
};

struct TableBlock {
    std::int64_t tableId = 0;
    bool blocked = false;

    static TableBlock read(const Payload& payload);
};

struct GiftSend {
    GiftRequest gift;

    static GiftSend read(const Payload& payload);
};

struct GiftRespond {
    QString giftId;
    bool accept = false;

    static GiftRespond read(const Payload& payload);
};

struct SongAsk {
    // The title and the artist are read only without a track id.
    std::optional<QString> trackId;
    QString title;
    QString artist;

    static SongAsk read(const Payload& payload);
};

struct SongVote {
    std::int64_t songId = 0;
    bool up = false;

    static SongVote read(const Payload& payload);
};

struct TriviaAnswer {
    QString gameId;
    int no = 0;
    int choice = -1;

    static TriviaAnswer read(const Payload& payload);
};

struct FeedbackSend {
    std::int64_t rating = 0;
    QString comment;
    // Read only when the rating and comment differ from the table's last accepted ones.
    Later<std::optional<std::int64_t>> visitId;

    static FeedbackSend read(const Payload& payload);
};

struct CartState {
    std::int64_t dishes = 0;

    static CartState read(const Payload& payload);
};

} // namespace ostrel::guest_messages
