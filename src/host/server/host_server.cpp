// The guest server: listeners on the any-IPv4 address, the error layer, this computer's addresses.
#include "host/server/host_server.h"

#include "core/async/error_hook.h"
#include "core/async/task.h"
#include "core/json.h"
#include "host/music/song_service.h"
#include "host/server/guest_music.h"
#include "host/server/ports_in_use.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/error_log.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QTcpServer>

#include <stdexcept>

namespace ostrel {
namespace {

// Runs the restaurant's HTTP listeners and wraps each request in error handling and compression.
// start opens the main port or its fallback, then perhaps a second port for old table cards, with
// one handler behind both; after that it starts the phones' protocol and subscribes to events,
// which go on to the kitchen screens and music players. A set m_server marks the server as
// started. stop has to finish before destruction, as it cancels the subscriptions, closes the
// sockets and waits for photo work that still uses this object.
HttpResponse jsonError(int status, const QString& code, const QString& message)
{
    const Json body{{"code", utf8(code)}, {"message", utf8(message)}};
    return {status, {{"content-type", "application/json; charset=utf-8"}}, QByteArray::fromStdString(body.dump())};
}

// One object is passed through the tries on the main and fallback ports, so it describes them
// together.
struct ListenFailure {
    QString text;
    // Another program holds one of the ports tried.
    bool inUse = false;
};

// Listens on the any-IPv4 address; none when the port is not to be had, with why in `failure`.
// The listener gives only a text, so a second try tells whether another socket holds the port.
std::unique_ptr<HttpServer> open(const HttpHandler& handler, const HttpLimits& limits, quint16 port, ListenFailure& failure)
{
    auto server = std::make_unique<HttpServer>(handler, limits);
    if (!server->listen(QHostAddress::AnyIPv4, port, &failure.text)) {
        // Once set, inUse stays set and the probe is skipped: if 80 is taken and 8080 fails for
        // another reason, start still reports ports in use. A probe that does get the port frees
        // it again when it goes out of scope.
        QTcpServer probe;
        failure.inUse = failure.inUse
                        || (!probe.listen(QHostAddress::AnyIPv4, port) && probe.serverError() == QAbstractSocket::AddressInUseError);
        return nullptr;
    }
    return server;
}

// Ports 80 and 8080 give "Ports in use: 80 8080".
std::string portsText(const std::vector<quint16>& ports)
{
    std::string text = "Ports in use:";
    for (const quint16 port : ports)
        text += ' ' + std::to_string(port);
    return text;
}

} // namespace

// The base class is initialized before the member, so portsText reads the list before it is moved
// away.
PortsInUse::PortsInUse(std::vector<quint16> tried) : std::runtime_error(portsText(tried)), ports(std::move(tried)) {}

HostServer::HostServer(HostServerServices services, QObject* parent) : HostServer(services, Options{}, parent) {}

// Members are built in the header's order: m_options must come before m_guestFiles, which reads
// it. routes() runs before m_kitchen and m_players exist, so it may capture this but must not use
// them yet.
HostServer::HostServer(HostServerServices services, Options options, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_options(std::move(options)),
      m_protocol(services.protocol()),
      m_guestFiles(m_options.readGuestFile),
      m_photos(services.images),
      m_routes(routes()),
      m_kitchen(services.floor, services.menu),
      m_players(services.songs, services.music, services.settings)
{
}

HostServer::~HostServer() = default;

QCoro::Task<> HostServer::start()
{
    if (m_server)
        co_return;
    // Both listeners keep this handler and it captures this, so they must not outlive the server
    // object.
    const HttpHandler handler = [this](HttpRequest request) { return handle(std::move(request)); };
    ListenFailure failure;
    std::vector<quint16> tried{m_options.port};
    m_server = open(handler, m_options.limits, m_options.port, failure);
    if (!m_server && m_options.fallbackPort) {
        tried.push_back(*m_options.fallbackPort);
        m_server = open(handler, m_options.limits, *m_options.fallbackPort, failure);
    }
    if (!m_server && failure.inUse)
        throw PortsInUse(std::move(tried));
    if (!m_server)
        throw std::runtime_error(utf8(failure.text));
    // When the fallback has already bound the old cards' port, those cards work without a second
    // listener, and opening one would fail. With the main port on 80, the second one opens on
    // 8080.
    if (m_options.oldCardsPort && m_server->port() != *m_options.oldCardsPort) {
        ListenFailure oldCards;
        m_oldCardsServer = open(handler, m_options.limits, *m_options.oldCardsPort, oldCards);
        // Only reported, not thrown: guests can still use the main port.
        if (!m_oldCardsServer)
            ErrorLog::report(QStringLiteral("Port 8080 for old table cards is not available: ") + oldCards.text);
    }
    auto starting = m_protocol.start();
    co_await starting;
    m_eventSubscription = m_services.events.stream().listen([this](const HostEvent& event) { onEvent(event); });
    // The listener cannot await, so closing the players runs as a task of its own. A false value
    // closes nothing.
    m_playsHereSubscription = m_services.music.watchPlaysHere().listen([this](bool here) {
        if (here)
            spawn(m_players.closeEach());
    });
}

QCoro::Task<> HostServer::stop()
{
    // Cancelled first, so that no event reaches the screens and players while they are being
    // closed.
    m_eventSubscription.cancel();
    m_playsHereSubscription.cancel();
    auto stopping = m_protocol.stop();
    co_await stopping;
    auto closingKitchen = m_kitchen.closeAll();
    co_await closingKitchen;
    auto closingPlayers = m_players.closeAll();
    co_await closingPlayers;
    m_services.songs.setPlayers(0);
    m_server.reset();
    m_oldCardsServer.reset();
    // A photo still being narrowed resumes into m_photos, so the server must outlive it.
    while (m_photos.jobsRunning() > 0) {
        // Sleeping hands control back to the event loop, which the photo jobs need to resume; a
        // plain loop would wait forever.
        auto turn = QCoro::sleepFor(std::chrono::milliseconds(1));
        co_await turn;
    }
}

void HostServer::onEvent(const HostEvent& event)
{
    m_kitchen.onEvent(event);
    m_players.onEvent(event);
}

std::optional<quint16> HostServer::boundPort() const
{
    return m_server ? std::optional(m_server->port()) : std::nullopt;
}

std::optional<quint16> HostServer::oldCardsPort() const
{
    return m_oldCardsServer ? std::optional(m_oldCardsServer->port()) : std::nullopt;
}

// A listener that is not open counts as 0, so this also works before start and after stop.
int HostServer::openConnections() const
{
    return (m_server ? m_server->openConnections() : 0) + (m_oldCardsServer ? m_oldCardsServer->openConnections() : 0);
}

QCoro::Task<HttpResponse> HostServer::handle(HttpRequest request)
{
    // Only the path: the query carries table, kitchen and music access codes.
    const QByteArray path = request.path;
    // Copied, like the path, before the request is moved into route.
    const QByteArray acceptEncoding = request.header("accept-encoding");
    try {
        auto routing = route(std::move(request));
        HttpResponse response = co_await routing;
        co_return m_compression.apply(acceptEncoding, std::move(response));
    } catch (const FormatError& e) {
        // The text of a FormatError goes to the caller, whereas other errors reach only the log
        // and the caller gets a general message.
        co_return jsonError(400, QStringLiteral("bad_request"), QString::fromUtf8(e.what()));
    } catch (...) {
        // Routes read no JSON from requests, so JSON that fails here is stored data: the server's fault.
        const QString error = errorMessage(std::current_exception());
        ErrorLog::report(QStringLiteral("HTTP ") + QString::fromUtf8(path) + QStringLiteral(": ") + error);
        qWarning().noquote() << "HTTP" << QString::fromUtf8(path) + u':' << error;
    }
    // Reached only from the catch-all above, since the other ways out have already returned.
    co_return jsonError(500, QStringLiteral("internal"), QStringLiteral("Server error"));
}

} // namespace ostrel
