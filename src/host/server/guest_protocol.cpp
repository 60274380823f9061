// The phones' protocol: admission, phone clients and their opening frames, JSON reads, start and stop.
#include "host/server/guest_protocol.h"

#include "core/async/task.h"
#include "core/i18n.h"
#include "host/music/song_service.h"
#include "host/server/guest_music.h"
#include "host/services/floor/floor_service.h"
#include "host/services/guests/guest_service.h"
#include "host/services/guests/phone_activity.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_service.h"
#include "host/services/staff/settings_service.h"
#include "host/social/social_service.h"
#include "shared/strings/guest_strings.h"

#include <QRegularExpression>

#include <algorithm>

namespace ostrel {
namespace {

// identify() puts this before both of a caller's ids and phoneOf() takes it off again, so the two
// must agree on it.
constexpr QLatin1String kGuestPrefix("guest:");
constexpr const char* kProduct = "Ostrel";

std::shared_ptr<const std::string> sharedJson(const Json& body)
{
    return std::make_shared<const std::string>(body.dump());
}

GuestReply unauthorized()
{
    return {401, sharedJson({{"code", "unauthorized"}, {"message", GuestProtocol::kCodeNotValid}})};
}

// The phone's own id when it has the right form.
std::optional<QString> ownId(const QUrlQuery& query, const QString& name)
{
    // A missing or empty value fails the eight-character minimum, so callers treat it just like a
    // malformed one. The pattern is static and built only once.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{8,64}$"));
    const QString value = query.queryItemValue(name, QUrl::FullyDecoded);
    if (!pattern.match(value).hasMatch())
        return std::nullopt;
    return value;
}

// What the floor records as an order's phone.
QString phoneOf(const QString& meId)
{
    // "guest:abcd1234" gives "abcd1234"; an id without the prefix comes back unchanged.
    return meId.startsWith(kGuestPrefix) ? meId.mid(kGuestPrefix.size()) : meId;
}

} // namespace

GuestProtocol::GuestProtocol(GuestProtocolServices services, TokenBucket::Now now)
    : m_services(services), m_now(std::move(now))
{
}

GuestProtocol::~GuestProtocol() = default;

QString GuestProtocol::PhoneClient::phone() const
{
    return phoneOf(meId);
}

// Throws nothing, so a loop over a table's phones still reaches those after a broken link.
void GuestProtocol::PhoneClient::send(const QByteArray& frame) const
{
    try {
        link->addUtf8(frame);
    } catch (...) {
        // A closed or broken link: the phone learns the state again when it reconnects.
    }
}

// This coroutine keeps only a bare `this`, so the caller must hold the client until it ends. A
// failed close is swallowed: otherwise a broken earlier link would stop welcome() before the new
// client is listened to.
QCoro::Task<> GuestProtocol::PhoneClient::close() const
{
    try {
        auto closing = link->close();
        co_await closing;
    } catch (...) {
    }
}

QCoro::Task<> GuestProtocol::start()
{
    // onEvent() takes its event by value because its work can outlast the reference given here.
    if (!m_listening.active())
        m_listening = m_services.events.stream().listen([this](const HostEvent& event) { m_work.run(onEvent(event)); });
    if (!m_presence.active())
        m_presence = m_services.social.watchPresence().listen([this](const std::vector<TablePresence>& tables) { onPresence(tables); });
    co_return;
}

QCoro::Task<> GuestProtocol::stop()
{
    // Both subscriptions end first, so no new event work is added while the wait below runs.
    m_listening.cancel();
    m_presence.cancel();
    // All phones at once: one after another, each close waits for its phone's answer, and a
    // busy host with hundreds of phones took longer than the exit may.
    const std::vector<Client> clients = std::exchange(m_clients, {});
    // m_clients is already empty here, so a link that reports its end while closing finds no entry
    // in disconnected() and is not reported to the phone activity twice.
    for (const Client& client : clients) {
        m_services.phones.disconnected(client->phoneId);
        m_work.run(client->close());
    }
    auto waiting = m_work.idle();
    // The local `clients` must live until this wait is over, as the closes still use the clients
    // they were called on.
    co_await waiting;
}

QCoro::Task<std::optional<GuestCaller>> GuestProtocol::identify(QUrlQuery query)
{
    if (!query.hasQueryItem(QStringLiteral("table")))
        co_return std::nullopt;
    auto finding = m_services.guests.tableFor(query.queryItemValue(QStringLiteral("table"), QUrl::FullyDecoded));
    const std::optional<std::int64_t> table = co_await finding;
    if (!table)
        co_return std::nullopt;
    // Without a usable "guest" id the phone gets a fresh one, so it matches no earlier client and
    // replaces none.
    const QString phoneId = kGuestPrefix + ownId(query, QStringLiteral("guest")).value_or(newId());
    const auto me = ownId(query, QStringLiteral("me"));
    // With guest=abcd1234 and no "me", both ids are "guest:abcd1234"; with me=wxyz5678 as well,
    // only meId becomes "guest:wxyz5678".
    const QString meId = me ? kGuestPrefix + *me : phoneId;
    // A phone of a party that staff moved finds it from the old table's card too; a guest new to
    // that table starts afresh there.
    auto following = m_services.floor.partyTable(*table, phoneOf(meId));
    const std::optional<std::int64_t> party = co_await following;
    // The party's table wins over the scanned one: a code for table 3 whose party now sits at
    // table 7 gives a caller at 7.
    co_return GuestCaller{phoneId, party.value_or(*table), meId};
}

QCoro::Task<> GuestProtocol::connect(GuestCaller caller, std::shared_ptr<PhoneLink> link)
{
    // The welcome reads the protocol's services across waits: stop() waits for it too.
    return m_work.track(welcome(std::move(caller), std::move(link)));
}

// The client enters m_clients before the first wait, so no host event is missed while the opening
// frames are read. Such an event's frame may therefore reach the phone ahead of "welcome".
QCoro::Task<> GuestProtocol::welcome(GuestCaller caller, std::shared_ptr<PhoneLink> link)
{
    auto client = std::make_shared<PhoneClient>(PhoneClient{
        .phoneId = caller.phoneId,
        .link = std::move(link),
        .tableId = caller.tableId,
        .meId = caller.meId,
        .cartBucket = TokenBucket(kPhoneCapacity, kPhoneRefill, m_now),
        .generalBucket = TokenBucket(kPhoneCapacity, kPhoneRefill, m_now),
        .listening = {},
    });
    Client earlier;
    // Matched within the table: an id reused at another table closes no one's socket there.
    const auto same = std::find_if(m_clients.begin(), m_clients.end(), [&](const Client& c) {
        return c->phoneId == caller.phoneId && c->tableId == caller.tableId;
    });
    // The iterator is used before any wait, since other work can change m_clients during one.
    // Swapping in place keeps the phone's position in the list.
    if (same != m_clients.end())
        earlier = std::exchange(*same, client);
    else
        m_clients.push_back(client);
    m_services.phones.connected(caller.phoneId, caller.tableId);
    // The earlier client has already left m_clients, so the end of its link makes disconnected()
    // return early and the phone still counts as connected.
    if (earlier) {
        auto closing = earlier->close();
        co_await closing;
    }
    listenTo(client);

    auto versioning = m_services.settings.menuVersion();
    const std::int64_t version = co_await versioning;
    client->send(Envelope{.type = QStringLiteral("welcome"), .payload = {{"menuVersion", version}, {"tableId", caller.tableId}}});
    auto table = sendTableState(caller.tableId, {client});
    co_await table;
    auto social = sendSocialState(client);
    co_await social;
    auto sync = sendSocialSync(client);
    co_await sync;
    sendSongs({client});
    auto trivia = sendTrivia({client});
    co_await trivia;
}

// Needs a client that is already in m_clients: when the link ends, disconnected() looks it up
// there to report the phone as gone.
void GuestProtocol::listenTo(const Client& client)
{
    // The client owns the subscription that holds these callbacks. A strong pointer in them would
    // form a cycle and keep the client alive for good.
    const std::weak_ptr<PhoneClient> weak = client;
    const auto ended = [this, weak] {
        if (const Client c = weak.lock())
            disconnected(c);
    };
    client->listening = client->link->stream().listen(
        [this, weak](const LinkMessage& message) {
            const Client c = weak.lock();
            if (!c)
                return;
            // The reply and the handler each hold the client, so it outlives its own removal or
            // replacement until the message is answered.
            EnvelopeSender reply = [c](Envelope frame) -> QCoro::Task<> {
                c->send(frame);
                co_return;
            };
            EnvelopeHandler handler = [this, c](Envelope frame) { return handle(c, std::move(frame)); };
            m_work.run(answer(message, QStringLiteral("WS"), std::move(reply), std::move(handler)));
        },
        [ended](std::exception_ptr) { ended(); }, ended);
}

// `client` must not refer to an element of m_clients, because it is still read after the erase.
void GuestProtocol::disconnected(const Client& client)
{
    client->listening.cancel();
    const auto at = std::find(m_clients.begin(), m_clients.end(), client);
    // Not listed means replaced by a newer client or taken out by stop(); the phone activity must
    // then stay as it is.
    if (at == m_clients.end())
        return;
    m_clients.erase(at);
    // The same id may still be open at another table.
    const auto other = std::find_if(m_clients.begin(), m_clients.end(),
                                    [&](const Client& c) { return c->phoneId == client->phoneId; });
    // With one id open at tables 3 and 5, losing 5 reports the phone at 3 instead of reporting it
    // gone.
    if (other != m_clients.end())
        m_services.phones.connected(client->phoneId, (*other)->tableId);
    else
        m_services.phones.disconnected(client->phoneId);
}

// Gives shared pointers in a list of its own, so the result stays usable across waits while
// m_clients changes.
std::vector<GuestProtocol::Client> GuestProtocol::phonesOf(std::int64_t tableId) const
{
    std::vector<Client> phones;
    std::copy_if(m_clients.begin(), m_clients.end(), std::back_inserter(phones),
                 [tableId](const Client& c) { return c->tableId == tableId; });
    return phones;
}

std::vector<GuestProtocol::Client> GuestProtocol::partyPhonesOf(std::int64_t tableId) const
{
    std::vector<Client> phones = phonesOf(tableId);
    // Zero marks a phone that is no stranger to the party at its table.
    std::erase_if(phones, [](const Client& c) { return c->strangerTo != 0; });
    return phones;
}

// An id open at two tables appears twice, as clients are kept per phone id and table.
std::vector<QString> GuestProtocol::connectedPhones() const
{
    std::vector<QString> ids;
    for (const Client& c : m_clients)
        ids.push_back(c->phoneId);
    return ids;
}

QCoro::Task<std::optional<GuestReply>> GuestProtocol::get(QString path, QUrlQuery query)
{
    // The path is checked before the table code, so an unknown path gives none, not a 401,
    // whatever the code.
    if (path != u"/api/menu" && path != u"/api/songs")
        co_return std::nullopt;
    auto admitting = m_services.guests.admission(query.queryItemValue(QStringLiteral("table"), QUrl::FullyDecoded));
    const std::optional<Admission> admitted = co_await admitting;
    if (!admitted)
        co_return unauthorized();
    if (path == u"/api/menu") {
        auto reading = m_services.menu.menuJson(admitted->floorId);
        std::shared_ptr<const std::string> menu = co_await reading;
        co_return GuestReply{200, std::move(menu)};
    }
    // Stays empty while song requests are off: the phone then gets a 200 with no songs rather than
    // an error.
    Json songs = Json::array();
    auto asking = m_services.music.enabled();
    if (co_await asking)
        for (const MusicTrack& t : m_services.music.tracks())
            songs.push_back({{"id", utf8(t.id)}, {"title", utf8(t.title)}, {"artist", utf8(t.artist)}});
    co_return GuestReply{200, sharedJson({{"songs", std::move(songs)}})};
}

// Uses no caller, table or service, so it can be answered before a phone is admitted.
Json GuestProtocol::guestTexts()
{
    Json languages = Json::array();
    for (const Language& l : supportedLanguages())
        languages.push_back({{"code", utf8(l.code)}, {"name", utf8(l.name)}, {"flag", utf8(l.flag)}});
    return {{"languages", std::move(languages)}, {"strings", guestStrings().toJson()}, {"product", kProduct}};
}

} // namespace ostrel
