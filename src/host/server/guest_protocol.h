#pragma once

#include "core/async/detached_work.h"
#include "core/async/stream.h"
#include "core/json.h"
#include "core/models/social.h"
#include "core/protocol.h"
#include "host/server/answer_loop.h"
#include "host/server/token_bucket.h"
#include "host/services/host_events.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrlQuery>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrel {

class FloorService;
class GuestMusic;
class GuestService;
class HostEventBus;
class MenuService;
class PhoneActivity;
class SettingsService;
class SocialService;
class SongService;
class TriviaService;
struct SocialState;

// The host services the phones' protocol calls; shared, not owned.
struct GuestProtocolServices {
    HostEventBus& events;
    SettingsService& settings;
    FloorService& floor;
    MenuService& menu;
    GuestService& guests;
    SocialService& social;
    SongService& songs;
    TriviaService& trivia;
    PhoneActivity& phones;
    GuestMusic& music;
};

// A phone admitted by its table's code. Both ids are "guest:" and the phone's own id.
struct GuestCaller {
    QString phoneId;
    std::int64_t tableId = 0;
    QString meId;
};

// The answer to a phones' JSON request: the status and the body as JSON text, shared so that a
// kept menu text is not copied per request.
struct GuestReply {
    int status = 200;
    std::shared_ptr<const std::string> body;
};

// The phones' side of the guest server: admission, one client per phone id, the messages
// phones send and the host events pushed to them.
class GuestProtocol {
public:
    // The refusal of a table code that admits nobody.
    static constexpr const char* kCodeNotValid = "This QR code is not valid any more. Please ask the staff.";
    // Each phone's two buckets.
    static constexpr int kPhoneCapacity = 20;
    static constexpr double kPhoneRefill = 2;
    // Shared by the phones of one table.
    static constexpr int kTableCapacity = 60;
    static constexpr double kTableRefill = 6;

    // `now` is the clock of the rate buckets.
    explicit GuestProtocol(GuestProtocolServices services, TokenBucket::Now now = [] {
        return std::chrono::system_clock::now();
    });
    GuestProtocol(const GuestProtocol&) = delete;
    GuestProtocol& operator=(const GuestProtocol&) = delete;
    ~GuestProtocol();

    // Listens to the host event bus; a second call changes nothing.
    QCoro::Task<> start();
    // Stops listening, closes every phone's link and waits for the work under way.
    QCoro::Task<> stop();

    // The phone and its table from the query's "table", "guest" and "me"; none for a code that
    // admits to no table in use.
    [[nodiscard]] QCoro::Task<std::optional<GuestCaller>> identify(QUrlQuery query);
    // Registers the phone, replacing an earlier client of its phone id, and sends the opening
    // frames; completes once they are sent.
    QCoro::Task<> connect(GuestCaller caller, std::shared_ptr<PhoneLink> link);
    // "/api/menu" and "/api/songs"; none for any other path.
    [[nodiscard]] QCoro::Task<std::optional<GuestReply>> get(QString path, QUrlQuery query);
    // The languages, the guests' string table and the product's name.
    [[nodiscard]] static Json guestTexts();

    // Phone ids of the connected clients, in the order they first connected.
    [[nodiscard]] std::vector<QString> connectedPhones() const;
    [[nodiscard]] bool started() const { return m_listening.active(); }

private:
    struct PhoneClient {
        QString phoneId;
        std::shared_ptr<PhoneLink> link;
        std::int64_t tableId = 0;
        QString meId;
        // The visit of a party that staff moved onto this phone's table while the phone was open
        // there: the phone is no one of that party's, and sees and does nothing at the table while
        // the party sits there.
        std::int64_t strangerTo = 0;
        TokenBucket cartBucket;
        TokenBucket generalBucket;
        Subscription listening;

        // What the floor records as an order's phone: the me id without "guest:".
        [[nodiscard]] QString phone() const;
        // A failure of the link loses the frame. `frame` is UTF-8: phones of a table share its bytes.
        void send(const QByteArray& frame) const;
        void send(const Envelope& frame) const { send(encoded(frame)); }
        QCoro::Task<> close() const;
    };
    using Client = std::shared_ptr<PhoneClient>;
    [[nodiscard]] static QByteArray encoded(const Envelope& frame) { return QByteArray::fromStdString(frame.encode()); }

    // ---- Connection (guest_protocol.cpp) ----
    void listenTo(const Client& client);
    QCoro::Task<> welcome(GuestCaller caller, std::shared_ptr<PhoneLink> link);
    void disconnected(const Client& client);
    [[nodiscard]] std::vector<Client> phonesOf(std::int64_t tableId) const;
    // The phones of the table that belong to the party sitting there.
    [[nodiscard]] std::vector<Client> partyPhonesOf(std::int64_t tableId) const;

    // ---- Messages (guest_protocol_messages.cpp) ----
    // Each message type's rate bucket, reader and handler.
    struct Messages;
    [[nodiscard]] QCoro::Task<Json> handle(Client client, Envelope frame);
    [[nodiscard]] TokenBucket& tableBucket(std::int64_t tableId);

    // ---- Events and the state frames (guest_protocol_events.cpp) ----
    QCoro::Task<> onEvent(HostEvent event);
    // The table's "table.state", read and encoded once, to each of the phones.
    QCoro::Task<> sendTableState(std::int64_t tableId, std::vector<Client> phones);
    // "table.state" to the phones of every table of the group.
    QCoro::Task<> sendGroupStates(std::int64_t tableId);
    QCoro::Task<> sendSocialState(Client client);
    QCoro::Task<> sendSocialSync(Client client);
    // Encodes each distinct "social.state" once and sends that text to all of its phones.
    QCoro::Task<> sendSocialStates(std::vector<Client> clients);
    // "social.state" to every phone, after the broadcast under way if there is one.
    void broadcastSocialStates();
    QCoro::Task<> sendSocialStatesWhileDue();
    QCoro::Task<> sendTrivia(std::vector<Client> clients);
    void sendSongs(const std::vector<Client>& clients) const;
    // "code.changed", then the link is closed, one phone after another.
    QCoro::Task<> sendCodeChanged(std::vector<Client> clients);
    void forgetTable(std::int64_t tableId, bool bucketToo);
    // The phones of a moved party speak for its new table from now on; gives them.
    std::vector<Client> carry(const TableMoved& move);
    void onPresence(const std::vector<TablePresence>& tables);

    GuestProtocolServices m_services;
    TokenBucket::Now m_now;
    // In the order phone ids first connected; a newer client of a phone id at the same table takes
    // its place.
    std::vector<Client> m_clients;
    std::map<std::int64_t, TokenBucket> m_tableBuckets;
    // The last accepted rating and comment of each table.
    std::map<std::int64_t, QString> m_feedback;
    Subscription m_listening;
    Subscription m_presence;
    // The tables with guests or phones as phones were last told; none before the first reading.
    std::optional<std::set<std::int64_t>> m_activeTables;
    bool m_socialDue = false;
    bool m_socialSending = false;
    // Message and event handling nobody awaits; stop waits for it.
    DetachedWork m_work;
};

} // namespace ostrel
