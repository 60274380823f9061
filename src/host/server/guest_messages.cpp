// The readers of the phones' messages: each payload's fields, their limits and the checks between them.
#include "host/server/guest_messages.h"

#include "core/protocol.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ostrel::guest_messages {
namespace {

// Each reader turns the payload of one kind of phone message into a typed record, and a field that
// breaks its rule ends the reading with a refusal. Short texts are read with a limit of
// kShortText, and nested records go through readRecord, which gives their failures one common
// form. The note of ServiceAsk and the visitId of FeedbackSend are handed on as functions and read
// only when called.
constexpr qsizetype kShortText = 100;
constexpr QLatin1String kGiftOrderPrefix("gift-");
// Always offered; the other kinds only while the restaurant lists them as free requests.
constexpr std::array<QLatin1String, 2> kCallKinds{QLatin1String("waiter"), QLatin1String("bill")};
// A kind from this list sets freeRequest in ServiceAsk::read. Whether the restaurant offers it at
// the moment is not checked there, so the receiver of the message has to do so.
constexpr std::array<QLatin1String, 10> kFreeKinds{
    QLatin1String("water"), QLatin1String("napkins"),    QLatin1String("utensils"), QLatin1String("plate"),
    QLatin1String("chopsticks"), QLatin1String("straw"), QLatin1String("ice"),      QLatin1String("cleaning"),
    QLatin1String("baby_chair"), QLatin1String("other"),
};

// A record read from an object field; any failure is one refusal naming the record.
template <typename Record>
Record readRecord(const Payload& payload, const char* key, bool required, Record (*fromJson)(const Json&))
{
    // payload.map is inside the try as well, so a field of the wrong form gets the same refusal as
    // a record that fromJson rejects, for example "The order could not be read".
    try {
        return fromJson(payload.map(key, required));
    } catch (const std::exception&) {
        refuse(refusals::kBadRequest, QStringLiteral("The %1 could not be read").arg(QString::fromLatin1(key)));
    }
}

template <std::size_t N>
bool listed(const std::array<QLatin1String, N>& kinds, const QString& type)
{
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

// Numbers beyond an int stay beyond every question and answer instead of wrapping onto one.
int clampedInt(std::int64_t value)
{
    // A plain cast would usually turn 4294967297 into 1, a number that may well exist; clamped, it
    // becomes 2147483647.
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

Nothing Nothing::read(const Payload&)
{
    return {};
}

OrderSubmit OrderSubmit::read(const Payload& payload)
{
    OrderRequest order = readRecord(payload, "order", true, &OrderRequest::fromJson);
    const auto visitId = payload.intOrNull("visitId");
    // A visit named inside the order wins; the one beside it only fills the gap.
    if (!order.visitId)
        order.visitId = visitId;
    // Only a gift's answer orders under a gift's id.
    if (order.id.startsWith(kGiftOrderPrefix))
        refuse(refusals::kBadRequest, QStringLiteral("Invalid order"));
    return {.order = std::move(order), .guestName = payload.string("name", kShortText)};
}

ServiceAsk ServiceAsk::read(const Payload& payload)
{
    QString type = payload.string("type", kShortText);
    // An empty type is tested before the lists, so that it gets its own message rather than
    // "Unknown request".
    if (type.isEmpty())
        refuse(refusals::kBadRequest, QStringLiteral("type is required"));
    // The kind is looked up before type is moved into the result below.
    const bool freeRequest = listed(kFreeKinds, type);
    if (!freeRequest && !listed(kCallKinds, type))
        refuse(refusals::kBadRequest, QStringLiteral("Unknown request"));
    // The function captures the payload by value because it may be called after this reader has
    // returned. A refusal over the note therefore comes from that later call, not from here.
    return {.type = std::move(type), .freeRequest = freeRequest, .note = [payload] { return payload.string("note"); }};
}

TipSet TipSet::read(const Payload& payload)
{
    return {.amount = payload.integer("amount")};
}

SessionState SessionState::read(const Payload& payload)
{
    return {.nickname = payload.stringOrNull("nickname", kShortText)};
}

ChatSend ChatSend::read(const Payload& payload)
{
    // Braced initialisers run from left to right, so with several bad fields the first one listed
    // decides the refusal.
    return {.to = payload.intOrNull("to"),
            .text = payload.string("text"),
            .sticker = payload.string("sticker", kShortText)};
}

ChatStaff ChatStaff::read(const Payload& payload)
{
    return {.text = payload.string("text"), .sticker = payload.string("sticker", kShortText)};
}

CelebrationAsk CelebrationAsk::read(const Payload& payload)
{
    // Unlike an order or a gift, the celebration is not marked as required, so fromJson must cope
    // with what payload.map gives when the field is missing.
    return {.celebration = readRecord(payload, "celebration", false, &CelebrationRequest::fromJson)};
}

ChatReport ChatReport::read(const Payload& payload)
{
    return {.messageId = payload.integer("messageId")};
}

TableBlock TableBlock::read(const Payload& payload)
{
    return {.tableId = payload.integer("tableId"), .blocked = payload.flag("blocked")};
}

GiftSend GiftSend::read(const Payload& payload)
{
    return {.gift = readRecord(payload, "gift", true, &GiftRequest::fromJson)};
}

GiftRespond GiftRespond::read(const Payload& payload)
{
    return {.giftId = payload.string("giftId", kShortText), .accept = payload.flag("accept")};
}

SongAsk SongAsk::read(const Payload& payload)
{
    SongAsk ask{.trackId = payload.stringOrNull("trackId", kShortText)};
    // A trackId settles the song by itself: title and artist are then not read, even if the phone
    // sent them, and keep their defaults.
    if (!ask.trackId) {
        ask.title = payload.string("title", kShortText);
        ask.artist = payload.string("artist", kShortText);
    }
    return ask;
}

SongVote SongVote::read(const Payload& payload)
{
    return {.songId = payload.integer("songId"), .up = payload.flag("up")};
}

TriviaAnswer TriviaAnswer::read(const Payload& payload)
{
    // The default of -1 keeps a missing choice apart from choice 0, and clampedInt leaves it
    // unchanged.
    return {.gameId = payload.string("gameId", kShortText),
            .no = clampedInt(payload.integer("no")),
            .choice = clampedInt(payload.integer("choice", -1))};
}

FeedbackSend FeedbackSend::read(const Payload& payload)
{
    // The rating and the comment are read at once, while a problem with visitId shows only when
    // the function is called; it holds its own copy of the payload for that.
    return {.rating = payload.integer("rating"),
            .comment = payload.string("comment"),
            .visitId = [payload] { return payload.intOrNull("visitId"); }};
}

CartState CartState::read(const Payload& payload)
{
    return {.dishes = payload.integer("dishes")};
}

} // namespace ostrel::guest_messages
