// The phones' messages: rate buckets, payload reading and the service each message type calls.
#include "host/server/guest_protocol.h"

#include "core/models/orders.h"
#include "core/models/social.h"
#include "core/models/tables.h"
#include "host/music/song_service.h"
#include "host/server/payload.h"
#include "host/services/floor/floor_service.h"
#include "host/services/guests/phone_activity.h"
#include "host/services/staff/settings_service.h"
#include "host/social/social_service.h"
#include "host/trivia/trivia_service.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ostrel {
namespace {

constexpr qsizetype kShortText = 100;
constexpr QLatin1String kGiftOrderPrefix("gift-");
// Always offered; the other kinds only while the restaurant lists them as free requests.
constexpr std::array<QLatin1String, 2> kCallKinds{QLatin1String("waiter"), QLatin1String("bill")};
constexpr std::array<QLatin1String, 10> kFreeKinds{
    QLatin1String("water"), QLatin1String("napkins"),    QLatin1String("utensils"), QLatin1String("plate"),
    QLatin1String("chopsticks"), QLatin1String("straw"), QLatin1String("ice"),      QLatin1String("cleaning"),
    QLatin1String("baby_chair"), QLatin1String("other"),
};

// A record read from an object field; any failure is one refusal naming the record.
template <typename Record>
Record readRecord(const Payload& payload, const char* key, bool required, Record (*fromJson)(const Json&))
{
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
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

TokenBucket& GuestProtocol::tableBucket(std::int64_t tableId)
{
    auto found = m_tableBuckets.find(tableId);
    if (found == m_tableBuckets.end())
        found = m_tableBuckets.emplace(tableId, TokenBucket(kTableCapacity, kTableRefill, m_now)).first;
    return found->second;
}

QCoro::Task<Json> GuestProtocol::handle(Client client, Envelope frame)
{
    const QString type = frame.type;
    if (type == u"ping")
        co_return Json::object();
    const bool cart = type == u"cart.state";
    if (cart && !client->cartBucket.take())
        co_return Json::object();
    TokenBucket& table = tableBucket(client->tableId);
    // The table's tokens are spent only once the phone's own bucket has let the message pass.
    if (!cart && !(client->generalBucket.take() && table.take()))
        refuse(refusals::kTooFast, QStringLiteral("Slow down a little"));
    // Open at the table before staff moved another party onto it: a reload joins that party.
    if (!cart && client->strangerTo != 0)
        refuse(refusals::kStaleVisit, QStringLiteral("This visit is closed"));
    const std::int64_t tableId = client->tableId;
    SocialService& social = m_services.social;
    social.touch(tableId);
    const Payload payload(frame.payload);

    if (type == u"order.submit") {
        auto submitting = submitOrder(client, frame.payload);
        co_return co_await submitting;
    }
    if (type == u"service.request") {
        auto asking = serviceRequest(tableId, frame.payload);
        co_return co_await asking;
    }
    if (type == u"tip.set") {
        auto tipping = setTip(tableId, payload.integer("amount"));
        co_await tipping;
    } else if (type == u"session.state") {
        auto starting = social.setSession(tableId, payload.stringOrNull("nickname", kShortText));
        co_await starting;
        auto syncing = sendSocialSync(client);
        co_await syncing;
    } else if (type == u"chat.send") {
        const auto to = payload.intOrNull("to");
        const QString text = payload.string("text");
        auto sending = social.send(tableId, to, text, payload.string("sticker", kShortText));
        const ChatMessage message = co_await sending;
        co_return Json{{"message", message.toJson()}};
    } else if (type == u"chat.staff") {
        const QString text = payload.string("text");
        auto sending = social.sendToStaff(tableId, text, payload.string("sticker", kShortText));
        const ChatMessage message = co_await sending;
        co_return Json{{"message", message.toJson()}};
    } else if (type == u"celebration.request") {
        auto asking = social.requestCelebration(tableId, readRecord(payload, "celebration", false, &CelebrationRequest::fromJson));
        co_await asking;
    } else if (type == u"chat.report") {
        auto reporting = social.report(tableId, payload.integer("messageId"));
        co_await reporting;
    } else if (type == u"table.block") {
        const std::int64_t other = payload.integer("tableId");
        social.setBlocked(tableId, other, payload.flag("blocked"));
    } else if (type == u"gift.send") {
        auto sending = social.sendGift(tableId, readRecord(payload, "gift", true, &GiftRequest::fromJson));
        const Gift gift = co_await sending;
        co_return Json{{"gift", gift.toJson()}};
    } else if (type == u"gift.respond") {
        const QString giftId = payload.string("giftId", kShortText);
        auto answering = social.respond(tableId, giftId, payload.flag("accept"));
        const Gift gift = co_await answering;
        co_return Json{{"gift", gift.toJson()}};
    } else if (type == u"song.request") {
        const std::optional<QString> trackId = payload.stringOrNull("trackId", kShortText);
        std::optional<QCoro::Task<SongRequest>> requesting;
        if (trackId) {
            requesting.emplace(m_services.songs.requestTrack(tableId, client->meId, *trackId));
        } else {
            const QString title = payload.string("title", kShortText);
            requesting.emplace(m_services.songs.request(tableId, client->meId, title, payload.string("artist", kShortText)));
        }
        const SongRequest song = co_await std::move(*requesting);
        co_return Json{{"songId", song.id}};
    } else if (type == u"song.vote") {
        const std::int64_t songId = payload.integer("songId");
        auto voting = m_services.songs.vote(songId, client->meId, payload.flag("up"), tableId);
        co_await voting;
    } else if (type == u"trivia.answer") {
        const QString gameId = payload.string("gameId", kShortText);
        const std::int64_t no = payload.integer("no");
        m_services.trivia.answer(tableId, gameId, clampedInt(no), clampedInt(payload.integer("choice", -1)));
    } else if (type == u"feedback.send") {
        auto rating = sendFeedback(tableId, frame.payload);
        co_await rating;
    } else if (cart) {
        m_services.phones.cart(client->phoneId, tableId, payload.integer("dishes"));
    } else {
        refuse(refusals::kBadRequest, QStringLiteral("Unknown message type ") + type);
    }
    co_return Json::object();
}

QCoro::Task<Json> GuestProtocol::submitOrder(Client client, Json fields)
{
    const Payload payload(std::move(fields));
    OrderRequest order = readRecord(payload, "order", true, &OrderRequest::fromJson);
    const auto visitId = payload.intOrNull("visitId");
    if (!order.visitId)
        order.visitId = visitId;
    // Only a gift's answer orders under a gift's id.
    if (order.id.startsWith(kGiftOrderPrefix))
        refuse(refusals::kBadRequest, QStringLiteral("Invalid order"));
    const QString name = payload.string("name", kShortText);
    auto submitting = m_services.floor.submitOrder(client->tableId, std::move(order), {.guestName = name, .phone = client->phone()});
    const Order stored = co_await submitting;
    co_return Json{{"orderId", utf8(stored.id)}};
}

QCoro::Task<Json> GuestProtocol::serviceRequest(std::int64_t tableId, Json fields)
{
    const Payload payload(std::move(fields));
    const QString type = payload.string("type", kShortText);
    if (type.isEmpty())
        refuse(refusals::kBadRequest, QStringLiteral("type is required"));
    bool known = listed(kCallKinds, type);
    if (!known && listed(kFreeKinds, type)) {
        auto reading = m_services.settings.restaurant();
        const RestaurantSettings settings = co_await reading;
        known = settings.freeRequests.contains(type);
    }
    if (!known)
        refuse(refusals::kBadRequest, QStringLiteral("Unknown request"));
    auto adding = m_services.floor.addRequest(tableId, type, payload.string("note"));
    co_await adding;
    co_return Json::object();
}

QCoro::Task<> GuestProtocol::setTip(std::int64_t tableId, std::int64_t amount)
{
    // The group's open visit is the main table's: its tip is the one that counts.
    auto reading = m_services.floor.tableState(tableId);
    const TableState state = co_await reading;
    if (state.visit && state.visit->tip == amount)
        co_return;
    auto tipping = m_services.floor.setTip(tableId, amount);
    co_await tipping;
}

QCoro::Task<> GuestProtocol::sendFeedback(std::int64_t tableId, Json fields)
{
    const Payload payload(std::move(fields));
    const std::int64_t rating = payload.integer("rating");
    const QString comment = payload.string("comment");
    const QString key = QString::number(rating) + u'\n' + comment;
    if (const auto kept = m_feedback.find(tableId); kept != m_feedback.end() && kept->second == key)
        co_return;
    const auto visitId = payload.intOrNull("visitId");
    auto saving = m_services.floor.setFeedback(tableId, rating, comment, visitId);
    co_await saving;
    m_feedback[tableId] = key;
}

} // namespace ostrel
