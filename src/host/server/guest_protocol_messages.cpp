// The phones' messages: one table of each type's rate bucket, reader and handler, and the handlers.
#include "host/server/guest_protocol.h"

#include "host/music/song_service.h"
#include "host/server/guest_messages.h"
#include "host/services/floor/floor_service.h"
#include "host/services/guests/phone_activity.h"
#include "host/services/staff/settings_service.h"
#include "host/social/social_service.h"
#include "host/trivia/trivia_service.h"

#include <QStringView>

#include <algorithm>
#include <type_traits>

namespace ostrel {

// Turns one frame from a phone into one handler call and one JSON answer. GuestProtocol::handle
// looks the type up in a constant table, applies the rate limits and the closed-visit check, marks
// the table as active and then runs the route. The route's instance of routed reads the payload
// into a typed message before the handler sees it. Handlers take the acting table from the
// connected client, not from the message, and pass the work to the services. Table buckets and the
// last feedback stay in the protocol between messages.
struct GuestProtocol::Messages {
    // Also decides whether the closed-visit check applies: handle makes it for General alone, so
    // pings and cart counts from such a client still pass.
    enum class Rate {
        // Neither limited nor a sign of life at the table.
        Unlimited,
        // The phone's cart bucket; an empty one acks the message unhandled.
        Cart,
        // The phone's general bucket, then the table's.
        General,
    };
    using Run = QCoro::Task<Json> (*)(GuestProtocol& protocol, Client client, Payload payload);
    // The type is a view that owns no text, so it has to point at something that outlives the
    // table, as the literals in find do.
    struct Route {
        QStringView type;
        Rate rate;
        Run run;
    };

    // Null for a type that is not in the table; otherwise the pointer stays valid for the whole
    // run, because the table is static.
    [[nodiscard]] static const Route* find(const QString& type);

    // The payload read by `reader`, then handled by `handler`; a handler that gives nothing is acked with {}.
    template <auto reader, auto handler>
    static QCoro::Task<Json> routed(GuestProtocol& protocol, Client client, Payload payload)
    {
        // Reading comes first, so a reader that throws ends the coroutine before the handler is
        // entered and nothing has been changed by it.
        auto message = reader(payload);
        using Result = decltype(handler(protocol, std::move(client), std::move(message)));
        // The call inside decltype is not evaluated, so client and message are still unmoved here.
        // The branch is picked at compile time from the handler's return type.
        if constexpr (std::is_void_v<Result>) {
            handler(protocol, std::move(client), std::move(message));
        } else if constexpr (std::is_same_v<Result, QCoro::Task<Json>>) {
            // The handler's own JSON becomes the answer, so this branch never reaches the empty
            // object below.
            auto handling = handler(protocol, std::move(client), std::move(message));
            co_return co_await handling;
        } else {
            auto handling = handler(protocol, std::move(client), std::move(message));
            co_await handling;
        }
        co_return Json::object();
    }

    // Empty because routed already acks with {}. Being Unlimited, it costs no token and does not
    // mark the table as active.
    static void ping(GuestProtocol&, Client, guest_messages::Nothing) {}
    static QCoro::Task<Json> submitOrder(GuestProtocol& protocol, Client client, guest_messages::OrderSubmit message);
    static QCoro::Task<> askService(GuestProtocol& protocol, Client client, guest_messages::ServiceAsk message);
    static QCoro::Task<> setTip(GuestProtocol& protocol, Client client, guest_messages::TipSet message);
    static QCoro::Task<> setSession(GuestProtocol& protocol, Client client, guest_messages::SessionState message);
    static QCoro::Task<Json> sendChat(GuestProtocol& protocol, Client client, guest_messages::ChatSend message);
    static QCoro::Task<Json> writeToStaff(GuestProtocol& protocol, Client client, guest_messages::ChatStaff message);
    static QCoro::Task<> askCelebration(GuestProtocol& protocol, Client client, guest_messages::CelebrationAsk message);
    static QCoro::Task<> reportChat(GuestProtocol& protocol, Client client, guest_messages::ChatReport message);
    static void blockTable(GuestProtocol& protocol, Client client, guest_messages::TableBlock message);
    static QCoro::Task<Json> sendGift(GuestProtocol& protocol, Client client, guest_messages::GiftSend message);
    static QCoro::Task<Json> respondToGift(GuestProtocol& protocol, Client client, guest_messages::GiftRespond message);
    static QCoro::Task<Json> askSong(GuestProtocol& protocol, Client client, guest_messages::SongAsk message);
    static QCoro::Task<> voteSong(GuestProtocol& protocol, Client client, guest_messages::SongVote message);
    static void answerTrivia(GuestProtocol& protocol, Client client, guest_messages::TriviaAnswer message);
    static QCoro::Task<> sendFeedback(GuestProtocol& protocol, Client client, guest_messages::FeedbackSend message);
    static void countCart(GuestProtocol& protocol, Client client, guest_messages::CartState message);
};

// Compares the whole type exactly, case included: "chat.send" is found, "Chat.Send" gives null. No
// two rows share a type, so their order does not change the result.
const GuestProtocol::Messages::Route* GuestProtocol::Messages::find(const QString& type)
{
    using namespace guest_messages;
    // A new message needs a row here, a reader and a handler. The reader's result must fit the
    // handler's third parameter, or routed does not compile for that pair.
    static constexpr Route routes[] = {
        {u"ping", Rate::Unlimited, &routed<&Nothing::read, &ping>},
        {u"order.submit", Rate::General, &routed<&OrderSubmit::read, &submitOrder>},
        {u"service.request", Rate::General, &routed<&ServiceAsk::read, &askService>},
        {u"tip.set", Rate::General, &routed<&TipSet::read, &setTip>},
        {u"session.state", Rate::General, &routed<&SessionState::read, &setSession>},
        {u"chat.send", Rate::General, &routed<&ChatSend::read, &sendChat>},
        {u"chat.staff", Rate::General, &routed<&ChatStaff::read, &writeToStaff>},
        {u"celebration.request", Rate::General, &routed<&CelebrationAsk::read, &askCelebration>},
        {u"chat.report", Rate::General, &routed<&ChatReport::read, &reportChat>},
        {u"table.block", Rate::General, &routed<&TableBlock::read, &blockTable>},
        {u"gift.send", Rate::General, &routed<&GiftSend::read, &sendGift>},
        {u"gift.respond", Rate::General, &routed<&GiftRespond::read, &respondToGift>},
        {u"song.request", Rate::General, &routed<&SongAsk::read, &askSong>},
        {u"song.vote", Rate::General, &routed<&SongVote::read, &voteSong>},
        {u"trivia.answer", Rate::General, &routed<&TriviaAnswer::read, &answerTrivia>},
        {u"feedback.send", Rate::General, &routed<&FeedbackSend::read, &sendFeedback>},
        {u"cart.state", Rate::Cart, &routed<&CartState::read, &countCart>},
    };
    const auto* found =
        std::find_if(std::begin(routes), std::end(routes), [&](const Route& route) { return route.type == type; });
    return found == std::end(routes) ? nullptr : found;
}

// All phones at a table share its bucket, which is created at the table's first limited message.
// The caller uses the reference at once, with no suspension or further insert in between.
TokenBucket& GuestProtocol::tableBucket(std::int64_t tableId)
{
    auto found = m_tableBuckets.find(tableId);
    if (found == m_tableBuckets.end())
        found = m_tableBuckets.emplace(tableId, TokenBucket(kTableCapacity, kTableRefill, m_now)).first;
    return found->second;
}

// The steps up to route->run do not suspend, so no other message slips in between the checks and
// the start of the handler. A "chat.send" finds a General route, takes a token from the phone and
// one from the table, passes the visit check, touches the table and ends as sendChat's {"message":
// ...}.
QCoro::Task<Json> GuestProtocol::handle(Client client, Envelope frame)
{
    using Rate = Messages::Rate;
    // May be null; that is dealt with only after the limits, so a flood of unknown types uses up
    // tokens like any other message.
    const Messages::Route* route = Messages::find(frame.type);
    // A type nobody handles is limited and marks the table as active before it is refused.
    const Rate rate = route ? route->rate : Rate::General;
    // Returns before touch and before the handler: the last count stands, and the phone gets the
    // same {} as for a count that was taken.
    if (rate == Rate::Cart && !client->cartBucket.take())
        co_return Json::object();
    if (rate == Rate::General) {
        // With the phone's bucket empty and 5 tokens at the table, the table keeps its 5. With the
        // phone's bucket filled and the table's empty, the phone's token is spent although the
        // message is refused.
        TokenBucket& table = tableBucket(client->tableId);
        // The table's tokens are spent only once the phone's own bucket has let the message pass.
        if (!(client->generalBucket.take() && table.take()))
            refuse(refusals::kTooFast, QStringLiteral("Slow down a little"));
        // Open at the table before staff moved another party onto it: a reload joins that party.
        if (client->strangerTo != 0)
            refuse(refusals::kStaleVisit, QStringLiteral("This visit is closed"));
    }
    // Comes after the refusals above, so a message that was too fast or belongs to a closed visit
    // does not keep the table active.
    if (rate != Rate::Unlimited)
        m_services.social.touch(client->tableId);
    // This refusal must leave the coroutine, since the next step dereferences route.
    if (!route)
        refuse(refusals::kBadRequest, QStringLiteral("Unknown message type ") + frame.type);
    // Client and payload are handed over here, so nothing below may read them.
    auto answering = route->run(*this, std::move(client), Payload(std::move(frame.payload)));
    co_return co_await answering;
}

// The order goes to the table of the connection. The answer carries the id from the order the
// floor service returns, not from the one the phone sent.
QCoro::Task<Json> GuestProtocol::Messages::submitOrder(GuestProtocol& protocol, Client client,
                                                       guest_messages::OrderSubmit message)
{
    auto submitting = protocol.m_services.floor.submitOrder(client->tableId, std::move(message.order),
                                                            {.guestName = message.guestName, .phone = client->phone()});
    const Order stored = co_await submitting;
    co_return Json{{"orderId", utf8(stored.id)}};
}

// A free request must be on the restaurant's list; other requests go straight to the floor
// service.
QCoro::Task<> GuestProtocol::Messages::askService(GuestProtocol& protocol, Client client,
                                                  guest_messages::ServiceAsk message)
{
    if (message.freeRequest) {
        auto reading = protocol.m_services.settings.restaurant();
        // Read anew for each free request, so a change to the list counts from the next one.
        const RestaurantSettings settings = co_await reading;
        if (!settings.freeRequests.contains(message.type))
            refuse(refusals::kBadRequest, QStringLiteral("Unknown request"));
    }
    auto adding = protocol.m_services.floor.addRequest(client->tableId, message.type, message.note());
    co_await adding;
}

// Writes only when the amount differs. If the visit's tip is already 10, another 10 is acked
// without a write, while 15 is written.
QCoro::Task<> GuestProtocol::Messages::setTip(GuestProtocol& protocol, Client client, guest_messages::TipSet message)
{
    // The group's open visit is the main table's: its tip is the one that counts.
    auto reading = protocol.m_services.floor.tableState(client->tableId);
    const TableState state = co_await reading;
    // Without an open visit there is nothing to compare with, so the amount goes on to the floor
    // service, which decides.
    if (state.visit && state.visit->tip == message.amount)
        co_return;
    auto tipping = protocol.m_services.floor.setTip(client->tableId, message.amount);
    co_await tipping;
}

// The nickname is set before the sync is sent. If setting it fails, the exception skips the sync.
QCoro::Task<> GuestProtocol::Messages::setSession(GuestProtocol& protocol, Client client,
                                                  guest_messages::SessionState message)
{
    auto starting = protocol.m_services.social.setSession(client->tableId, std::move(message.nickname));
    co_await starting;
    auto syncing = protocol.sendSocialSync(std::move(client));
    co_await syncing;
}

// Answers with the message as the social service returned it, so the phone can show that instead
// of its own draft.
QCoro::Task<Json> GuestProtocol::Messages::sendChat(GuestProtocol& protocol, Client client,
                                                    guest_messages::ChatSend message)
{
    auto sending = protocol.m_services.social.send(client->tableId, message.to, message.text, message.sticker);
    const ChatMessage sent = co_await sending;
    co_return Json{{"message", sent.toJson()}};
}

QCoro::Task<Json> GuestProtocol::Messages::writeToStaff(GuestProtocol& protocol, Client client,
                                                        guest_messages::ChatStaff message)
{
    auto sending = protocol.m_services.social.sendToStaff(client->tableId, message.text, message.sticker);
    const ChatMessage sent = co_await sending;
    co_return Json{{"message", sent.toJson()}};
}

QCoro::Task<> GuestProtocol::Messages::askCelebration(GuestProtocol& protocol, Client client,
                                                      guest_messages::CelebrationAsk message)
{
    auto asking = protocol.m_services.social.requestCelebration(client->tableId, std::move(message.celebration));
    co_await asking;
}

QCoro::Task<> GuestProtocol::Messages::reportChat(GuestProtocol& protocol, Client client,
                                                  guest_messages::ChatReport message)
{
    auto reporting = protocol.m_services.social.report(client->tableId, message.messageId);
    co_await reporting;
}

void GuestProtocol::Messages::blockTable(GuestProtocol& protocol, Client client, guest_messages::TableBlock message)
{
    protocol.m_services.social.setBlocked(client->tableId, message.tableId, message.blocked);
}

QCoro::Task<Json> GuestProtocol::Messages::sendGift(GuestProtocol& protocol, Client client,
                                                    guest_messages::GiftSend message)
{
    auto sending = protocol.m_services.social.sendGift(client->tableId, std::move(message.gift));
    const Gift gift = co_await sending;
    co_return Json{{"gift", gift.toJson()}};
}

// Accepting and declining take the same path; the answer holds the gift as it stands after the
// reply.
QCoro::Task<Json> GuestProtocol::Messages::respondToGift(GuestProtocol& protocol, Client client,
                                                         guest_messages::GiftRespond message)
{
    auto answering = protocol.m_services.social.respond(client->tableId, message.giftId, message.accept);
    const Gift gift = co_await answering;
    co_return Json{{"gift", gift.toJson()}};
}

// A track id wins over title and artist, which are then ignored. The test is whether an id was
// given, not its value, so an id of 0 still counts as one.
QCoro::Task<Json> GuestProtocol::Messages::askSong(GuestProtocol& protocol, Client client,
                                                   guest_messages::SongAsk message)
{
    SongService& songs = protocol.m_services.songs;
    auto requesting = message.trackId ? songs.requestTrack(client->tableId, client->meId, *message.trackId)
                                      : songs.request(client->tableId, client->meId, message.title, message.artist);
    const SongRequest song = co_await requesting;
    co_return Json{{"songId", song.id}};
}

QCoro::Task<> GuestProtocol::Messages::voteSong(GuestProtocol& protocol, Client client,
                                                guest_messages::SongVote message)
{
    auto voting = protocol.m_services.songs.vote(message.songId, client->meId, message.up, client->tableId);
    co_await voting;
}

// Runs without suspending and sends nothing back about the choice; the phone gets only {}.
void GuestProtocol::Messages::answerTrivia(GuestProtocol& protocol, Client client, guest_messages::TriviaAnswer message)
{
    protocol.m_services.trivia.answer(client->tableId, message.gameId, message.no, message.choice);
}

// Keeps the last saved feedback of each table, so the same rating and comment sent again is acked
// without another save.
QCoro::Task<> GuestProtocol::Messages::sendFeedback(GuestProtocol& protocol, Client client,
                                                    guest_messages::FeedbackSend message)
{
    const std::int64_t tableId = client->tableId;
    // Rating 5 with the comment "Great" gives "5", a line break, "Great". The number holds no line
    // break, so two different pairs cannot give the same key, even when a comment has several
    // lines.
    const QString key = QString::number(message.rating) + u'\n' + message.comment;
    if (const auto kept = protocol.m_feedback.find(tableId); kept != protocol.m_feedback.end() && kept->second == key)
        co_return;
    auto saving = protocol.m_services.floor.setFeedback(tableId, message.rating, message.comment, message.visitId());
    co_await saving;
    // Set only after the save has succeeded: a failed save throws past this line, and the phone's
    // next try is not taken for a repeat.
    protocol.m_feedback[tableId] = key;
}

// Reached only when the phone's cart bucket had a token, so the count can lag behind the cart
// during quick changes.
void GuestProtocol::Messages::countCart(GuestProtocol& protocol, Client client, guest_messages::CartState message)
{
    protocol.m_services.phones.cart(client->phoneId, client->tableId, message.dishes);
}

} // namespace ostrel
