// Host events turned into frames for the phones they concern, and the state frames they share.
#include "host/server/guest_protocol.h"

#include "core/models/social.h"
#include "core/models/tables.h"
#include "core/promotions.h"
#include "host/music/song_service.h"
#include "host/services/floor/floor_service.h"
#include "host/services/guests/phone_activity.h"
#include "host/social/social_service.h"
#include "host/trivia/trivia_service.h"

#include <QCoro/QCoroTimer>
#include <QScopeGuard>

#include <algorithm>

namespace ostrel {
namespace {

template <class... Fns>
struct Overloaded : Fns... {
    using Fns::operator()...;
};

// Phones told per turn of the loop: a turn before each batch lets a table's own change and order
// replies go out first, even while every phone is told.
constexpr std::size_t kSocialBatch = 100;

Envelope frame(const char* type, Json payload = Json::object())
{
    return Envelope{.type = QString::fromLatin1(type), .payload = std::move(payload)};
}

} // namespace

QCoro::Task<> GuestProtocol::sendTableState(std::int64_t tableId, std::vector<Client> phones)
{
    if (phones.empty())
        co_return;
    try {
        auto reading = m_services.floor.tableState(tableId);
        const TableState state = co_await reading;
        noteVisit(state, phones);
        const QByteArray text = encoded(frame("table.state", state.toJson()));
        for (const Client& c : phones)
            c->send(text);
    } catch (const ProtocolException&) {
        // The table is gone: its phones are told through its code.
    }
}

QCoro::Task<> GuestProtocol::sendSocialState(Client client)
{
    auto reading = m_services.social.stateFor(client->tableId);
    const SocialState state = co_await reading;
    client->send(frame("social.state", state.toJson()));
}

QCoro::Task<> GuestProtocol::sendSocialSync(Client client)
{
    auto history = m_services.social.historyFor(client->tableId);
    Json messages = Json::array();
    for (const ChatMessage& m : co_await history)
        messages.push_back(m.toJson());
    auto listing = m_services.social.giftsFor(client->tableId);
    Json gifts = Json::array();
    for (const Gift& g : co_await listing)
        gifts.push_back(g.toJson());
    client->send(frame("social.sync", {{"messages", std::move(messages)}, {"gifts", std::move(gifts)}}));
}

QCoro::Task<> GuestProtocol::sendSocialStates(std::vector<Client> clients)
{
    auto reading = m_services.social.phoneStates();
    const std::function<SocialState(std::int64_t)> stateOf = co_await reading;
    // Tables differ only when muted or blocking: the rest share one encoded frame.
    std::map<std::int64_t, QByteArray> ofTable;
    std::map<std::pair<bool, std::vector<std::int64_t>>, QByteArray> ofState;
    std::size_t told = 0;
    for (const Client& c : clients) {
        // The turn comes before the first encoding too, so a result already waiting (a seated
        // table's own state) is not held behind it.
        if (told++ % kSocialBatch == 0) {
            auto turn = QCoro::sleepFor(std::chrono::milliseconds(0));
            co_await turn;
        }
        auto text = ofTable.find(c->tableId);
        if (text == ofTable.end()) {
            const SocialState state = stateOf(c->tableId);
            auto key = std::pair(state.muted, state.blocked);
            auto shared = ofState.find(key);
            if (shared == ofState.end())
                shared = ofState.emplace(std::move(key), encoded(frame("social.state", state.toJson()))).first;
            text = ofTable.emplace(c->tableId, shared->second).first;
        }
        c->send(text->second);
    }
}

void GuestProtocol::broadcastSocialStates()
{
    m_socialDue = true;
    if (!m_socialSending)
        m_work.run(sendSocialStatesWhileDue());
}

// One broadcast at a time, so that each phone's last "social.state" is the newest; changes made
// during one are sent together after it.
QCoro::Task<> GuestProtocol::sendSocialStatesWhileDue()
{
    m_socialSending = true;
    const auto done = qScopeGuard([this] { m_socialSending = false; });
    while (m_socialDue) {
        m_socialDue = false;
        auto sending = sendSocialStates(m_clients);
        co_await sending;
    }
}

void GuestProtocol::onPresence(const std::vector<TablePresence>& tables)
{
    std::set<std::int64_t> active;
    for (const TablePresence& table : tables)
        if (table.active)
            active.insert(table.tableId);
    // Phones offer chats and gifts to the tables their state calls active: a table seated or
    // cleared changes that for every phone open at the time.
    const bool changed = m_activeTables && *m_activeTables != active;
    m_activeTables = std::move(active);
    if (changed)
        broadcastSocialStates();
}

QCoro::Task<> GuestProtocol::sendTrivia(std::vector<Client> clients)
{
    auto reading = m_services.trivia.phoneStates();
    const std::function<Json(std::int64_t)> stateOf = co_await reading;
    for (const Client& c : clients)
        c->send(frame("trivia.state", stateOf(c->tableId)));
}

void GuestProtocol::sendSongs(const std::vector<Client>& clients) const
{
    const std::vector<SongRequest> requests = m_services.songs.forPhones();
    const bool library = m_services.songs.hasLibrary();
    for (const Client& c : clients) {
        Json songs = Json::array();
        for (const SongRequest& r : requests)
            songs.push_back(r.toJsonFor(c->meId, c->tableId));
        c->send(frame("songs.state", {{"songs", std::move(songs)}, {"library", library}}));
    }
}

QCoro::Task<> GuestProtocol::sendCodeChanged(std::vector<Client> clients)
{
    for (const Client& c : clients) {
        c->send(frame("code.changed"));
        auto closing = c->close();
        co_await closing;
    }
}

void GuestProtocol::forgetTable(std::int64_t tableId, bool bucketToo)
{
    m_feedback.erase(tableId);
    if (bucketToo)
        m_tableBuckets.erase(tableId);
}

void GuestProtocol::noteVisit(const TableState& state, const std::vector<Client>& phones)
{
    if (!state.visit)
        return;
    SeenVisit& seen = m_seen[state.table.id];
    if (seen.visitId != state.visit->id)
        seen = {state.visit->id, {}};
    for (const Client& c : phones)
        seen.phones.insert(c->meId);
}

// The phone that ordered knows its visit, even when staff move the party before the table's new
// state reaches it.
void GuestProtocol::noteOrderer(const Order& stored, const QString& meId)
{
    if (auto party = m_moved.find(stored.visitId); party != m_moved.end()) {
        party->second.phones.insert(meId);
        return;
    }
    SeenVisit& seen = m_seen[stored.tableId];
    if (seen.visitId != stored.visitId)
        seen = {stored.visitId, {}};
    seen.phones.insert(meId);
}

// Left on the old table, a phone showed an empty bill and its next order opened a new visit there,
// while the party's own bill missed it.
void GuestProtocol::carry(std::int64_t fromTableId, std::int64_t toTableId)
{
    const std::vector<Client> phones = phonesOf(fromTableId);
    if (auto seen = m_seen.extract(fromTableId)) {
        MovedParty& party = m_moved[seen.mapped().visitId];
        party.from.insert(fromTableId);
        party.phones.merge(seen.mapped().phones);
    }
    for (const Client& c : phones) {
        c->tableId = toTableId;
        m_services.phones.connected(c->phoneId, toTableId);
    }
}

QCoro::Task<> GuestProtocol::onEvent(HostEvent event)
{
    const auto toAll = [this](const Envelope& f) {
        const QByteArray text = encoded(f);
        for (const Client& c : m_clients)
            c->send(text);
    };
    const auto toPhones = [](const std::vector<Client>& clients, const Envelope& f) {
        const QByteArray text = encoded(f);
        for (const Client& c : clients)
            c->send(text);
    };
    // Each phone once: a table is never its own receiver, but a stored row is not proof of that.
    const auto senderAndReceiver = [this](std::int64_t from, std::optional<std::int64_t> to) {
        std::vector<Client> phones = phonesOf(from);
        if (to && *to != from) {
            const std::vector<Client> receivers = phonesOf(*to);
            phones.insert(phones.end(), receivers.begin(), receivers.end());
        }
        return phones;
    };
    // Each alternative gives the work left to wait for, if any.
    auto work = std::visit(
        Overloaded{
            [&](const TableChanged& e) -> std::optional<QCoro::Task<>> { return sendGroupStates(e.tableId); },
            [&](const TableClosed& e) -> std::optional<QCoro::Task<>> {
                forgetTable(e.tableId, false);
                if (auto seen = m_seen.extract(e.tableId))
                    m_moved.erase(seen.mapped().visitId);
                toPhones(phonesOf(e.tableId), frame("table.closed"));
                return std::nullopt;
            },
            [&](const TableMoved& e) -> std::optional<QCoro::Task<>> {
                forgetTable(e.fromTableId, false);
                toPhones(phonesOf(e.fromTableId), frame("table.moved", {{"label", utf8(e.toLabel)}}));
                carry(e.fromTableId, e.toTableId);
                return std::nullopt;
            },
            [&](const TableArchived& e) -> std::optional<QCoro::Task<>> {
                forgetTable(e.tableId, true);
                m_seen.erase(e.tableId);
                return sendCodeChanged(phonesOf(e.tableId));
            },
            [&](const GuestCodeRenewed& e) -> std::optional<QCoro::Task<>> { return sendCodeChanged(phonesOf(e.tableId)); },
            [&](const MenuChanged& e) -> std::optional<QCoro::Task<>> {
                toAll(frame("menu.changed", {{"version", e.version}}));
                broadcastSocialStates();
                return std::nullopt;
            },
            [&](const BroadcastMessage& e) -> std::optional<QCoro::Task<>> {
                toAll(frame("broadcast", {{"text", utf8(e.text)}}));
                return std::nullopt;
            },
            [&](const PromotionStarted& e) -> std::optional<QCoro::Task<>> {
                toAll(frame("promotion", e.promotion->toJson()));
                return std::nullopt;
            },
            [&](const SocialChanged&) -> std::optional<QCoro::Task<>> {
                broadcastSocialStates();
                return std::nullopt;
            },
            [&](const ChatPosted& e) -> std::optional<QCoro::Task<>> {
                const ChatMessage& m = *e.message;
                const Envelope posted = frame("chat.message", m.toJson());
                if (m.isPublic()) {
                    toAll(posted);
                    return std::nullopt;
                }
                toPhones(m.staff ? phonesOf(m.fromTableId) : senderAndReceiver(m.fromTableId, m.toTableId), posted);
                return std::nullopt;
            },
            [&](const ChatDeleted& e) -> std::optional<QCoro::Task<>> {
                toAll(frame("chat.deleted", {{"id", e.messageId}}));
                return std::nullopt;
            },
            [&](const ChatCleared& e) -> std::optional<QCoro::Task<>> {
                toAll(frame("chat.cleared", {{"tableId", e.tableId}}));
                return std::nullopt;
            },
            [&](const GiftChanged& e) -> std::optional<QCoro::Task<>> {
                const Gift& g = *e.gift;
                toPhones(senderAndReceiver(g.fromTableId, g.toTableId), frame("gift.update", g.toJson()));
                return std::nullopt;
            },
            [&](const CelebrationStarted& e) -> std::optional<QCoro::Task<>> {
                const Envelope f = frame("celebration", {{"tableId", e.tableId},
                                                         {"label", utf8(e.label)},
                                                         {"occasion", utf8(e.occasion)},
                                                         {"name", utf8(e.name)}});
                if (e.announce)
                    toAll(f);
                else
                    toPhones(phonesOf(e.tableId), f);
                return std::nullopt;
            },
            [&](const SongsChanged&) -> std::optional<QCoro::Task<>> {
                sendSongs(m_clients);
                return std::nullopt;
            },
            [&](const TriviaChanged&) -> std::optional<QCoro::Task<>> { return sendTrivia(m_clients); },
            [&](const auto&) -> std::optional<QCoro::Task<>> { return std::nullopt; },
        },
        event);
    if (work)
        co_await std::move(*work);
}

// One read for the whole group, and each table's frame built once for all of its phones.
QCoro::Task<> GuestProtocol::sendGroupStates(std::int64_t tableId)
{
    if (m_clients.empty())
        co_return;
    auto reading = m_services.floor.groupStates(tableId);
    for (const TableState& state : co_await reading) {
        const std::vector<Client> phones = phonesOf(state.table.id);
        if (phones.empty())
            continue;
        noteVisit(state, phones);
        const QByteArray text = encoded(frame("table.state", state.toJson()));
        for (const Client& c : phones)
            c->send(text);
    }
}

} // namespace ostrel
