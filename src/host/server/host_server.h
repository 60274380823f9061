#pragma once

#include "host/server/compression.h"
#include "host/server/guest_files.h"
#include "host/server/guest_protocol.h"
#include "host/server/http_server.h"
#include "core/async/stream.h"
#include "host/server/kitchen_screens.h"
#include "host/server/music_players.h"
#include "host/server/phone_photos.h"
#include "host/server/phone_sockets.h"
#include "host/server/web_socket.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace ostrel {

class FloorService;
class HostEventBus;
class GuestMusic;
class GuestService;
class ImageStore;
class MenuService;
class PhoneActivity;
class SettingsService;
class SocialService;
class SongService;
class TriviaService;

// The host services the guest server calls; shared, not owned.
struct HostServerServices {
    HostEventBus& events;
    GuestService& guests;
    MenuService& menu;
    const ImageStore& images;
    GuestMusic& music;
    // What only the phones' protocol calls.
    SettingsService& settings;
    FloorService& floor;
    SocialService& social;
    SongService& songs;
    TriviaService& trivia;
    PhoneActivity& phones;

    [[nodiscard]] GuestProtocolServices protocol() const
    {
        return {events, settings, floor, menu, guests, social, songs, trivia, phones, music};
    }
};

// The restaurant's local web server for guests' phones, the kitchen screen and the music page.
class HostServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kPreferredPort = 80;
    static constexpr quint16 kFallbackPort = 8080;
    // Table cards printed while the host ran on 8080 still carry that port.
    static constexpr quint16 kOldCardsPort = 8080;

    struct Options {
        quint16 port = kPreferredPort;
        // None: only `port` is tried.
        std::optional<quint16> fallbackPort = kFallbackPort;
        // None opens no second listener.
        std::optional<quint16> oldCardsPort = kOldCardsPort;
        HttpLimits limits;
        WebSocketOptions sockets;
        GuestFileReader readGuestFile = readBundledGuestFile;
    };

    explicit HostServer(HostServerServices services, QObject* parent = nullptr);
    HostServer(HostServerServices services, Options options, QObject* parent = nullptr);
    ~HostServer() override;

    // Opens the listeners; nothing when started already. Fails when no port can be opened.
    QCoro::Task<> start();
    QCoro::Task<> stop();
    [[nodiscard]] std::optional<quint16> boundPort() const;
    [[nodiscard]] std::optional<quint16> oldCardsPort() const;

    // One request through the whole pipeline: error layer, compression, routes.
    [[nodiscard]] QCoro::Task<HttpResponse> handle(HttpRequest request);

    [[nodiscard]] const PhonePhotos& photos() const { return m_photos; }
    [[nodiscard]] const Compression& compression() const { return m_compression; }
    [[nodiscard]] int openConnections() const;
    [[nodiscard]] std::size_t kitchenSockets() const { return m_kitchen.count(); }
    [[nodiscard]] std::size_t playerSockets() const { return m_players.count(); }
    [[nodiscard]] const PhoneSockets& phoneSockets() const { return m_phoneSockets; }
    [[nodiscard]] GuestProtocol& protocol() { return m_protocol; }

private:
    using RouteHandler = std::function<QCoro::Task<HttpResponse>(const QStringList& params, HttpRequest request)>;
    struct Route {
        QStringList segments;
        RouteHandler handler;
    };
    // A body kept with its ETag.
    struct Tagged {
        QByteArray body;
        QByteArray etag;
    };

    [[nodiscard]] std::vector<Route> routes();
    [[nodiscard]] QCoro::Task<HttpResponse> route(HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> guestRead(QString path, HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> strings(HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> image(QString id, HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> kitchen(HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> music(HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> musicFile(QString id, HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> phoneSocket(HttpRequest request);
    QCoro::Task<> phoneConnected(GuestCaller caller, QString address, std::shared_ptr<WebSocket> socket);
    [[nodiscard]] QCoro::Task<HttpResponse> kitchenSocket(HttpRequest request);
    [[nodiscard]] QCoro::Task<HttpResponse> playerSocket(HttpRequest request);
    void onEvent(const HostEvent& event);
    [[nodiscard]] QCoro::Task<bool> playerAdmitted(QString code);

    HostServerServices m_services;
    Options m_options;
    GuestProtocol m_protocol;
    GuestFiles m_guestFiles;
    Compression m_compression;
    PhonePhotos m_photos;
    std::vector<Route> m_routes;
    QHash<QString, Tagged> m_stringsCache;
    // The guest reads' bodies tagged once per text: the menu service keeps one menu text per
    // floor, and an entry goes once its text is the only copy left.
    std::vector<std::pair<std::shared_ptr<const std::string>, Tagged>> m_readTags;
    KitchenScreens m_kitchen;
    MusicPlayers m_players;
    PhoneSockets m_phoneSockets;
    Subscription m_eventSubscription;
    Subscription m_playsHereSubscription;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<HttpServer> m_oldCardsServer;
};

} // namespace ostrel
