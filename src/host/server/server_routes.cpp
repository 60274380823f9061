// The guest server's route table and the answers of its HTTP routes.
#include "host/server/host_server.h"

#include "core/i18n.h"
#include "core/json.h"
#include "host/server/guest_music.h"
#include "host/server/web_socket_link.h"
#include "host/services/backup/image_store.h"
#include "host/services/guests/guest_service.h"
#include "host/services/menu/floor_plan_service.h"
#include "host/services/menu/menu_service.h"
#include "shared/strings/guest_strings.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace ostrel {
namespace {

// Maps GET paths to handlers and builds their answers: guest data, texts, photos, web files, music
// files and three kinds of WebSocket. route splits the path, takes the first pattern that matches
// and awaits its handler. Kitchen and music routes check the code in the query before anything
// else, and the socket routes do their checks before the upgrade, so a refusal is still a plain
// HTTP answer. The menu and the texts are kept with their ETags, so that repeated requests can be
// answered with 304.
constexpr const char* kJsonType = "application/json; charset=utf-8";

HttpResponse jsonAnswer(const Json& body, int status = 200)
{
    return {status, {{"content-type", kJsonType}}, QByteArray::fromStdString(body.dump())};
}

// A JSON body that phones may revalidate with its ETag.
HttpResponse tagged(const auto& cached, const HttpRequest& request)
{
    HttpResponse response{200, {{"content-type", kJsonType}, {"etag", cached.etag}, {"cache-control", "no-cache"}}, {}, std::nullopt};
    if (matchesEtag(request.header("if-none-match"), cached.etag))
        response.status = 304;
    else
        response.body = cached.body;
    return response;
}

HttpResponse unauthorized()
{
    return jsonAnswer({{"code", "unauthorized"}, {"message", GuestProtocol::kCodeNotValid}}, 401);
}

HttpResponse admittedAnswer()
{
    return jsonAnswer({{"ok", true}});
}

// The path's segments when it matches; a "<name>" segment takes one non-empty segment as written.
std::optional<QStringList> match(const QStringList& pattern, const QStringList& path)
{
    if (pattern.size() != path.size())
        return std::nullopt;
    QStringList params;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i].startsWith(u'<')) {
            if (path[i].isEmpty())
                return std::nullopt;
            params.push_back(path[i]);
        } else if (pattern[i] != path[i]) {
            return std::nullopt;
        }
    }
    return params;
}

// The guests' texts with the languages, the product and, for a language set, only its texts.
QByteArray stringsBody(const std::vector<QString>& codes, const QString& siteId)
{
    Json body = GuestProtocol::guestTexts();
    Json& strings = body["strings"];
    if (!codes.empty()) {
        // Built apart because strings is still being iterated. A text that has none of the
        // languages keeps its key, with an empty object.
        Json only = Json::object();
        for (const auto& [key, texts] : strings.items()) {
            Json kept = Json::object();
            for (const auto& [language, text] : texts.items())
                if (std::find(codes.begin(), codes.end(), fromUtf8(language)) != codes.end())
                    kept[language] = text;
            only[key] = std::move(kept);
        }
        strings = std::move(only);
    }
    body["site"] = utf8(siteId);
    return QByteArray::fromStdString(body.dump());
}

} // namespace

std::vector<HostServer::Route> HostServer::routes()
{
    using P = const QStringList&;
    using R = HttpRequest;
    // The returned lambda is a coroutine that reads its captures from the lambda object, so the
    // stored Route has to outlive each answer in progress.
    const auto file = [this](const char* name) {
        return [this, name](P, R r) -> QCoro::Task<HttpResponse> {
            co_return m_guestFiles.serve(QString::fromLatin1(name), r);
        };
    };
    // The first match wins. No two of these patterns overlap, so their order is free; a pattern
    // that starts with a placeholder would have to follow the literal ones it covers.
    return {
        {{"api", "menu"}, [this](P, R r) { return guestRead(QStringLiteral("/api/menu"), std::move(r)); }},
        {{"images", "<id>"}, [this](P p, R r) { return image(p[0], std::move(r)); }},
        {{"ws"}, [this](P, R r) { return phoneSocket(std::move(r)); }},
        {{"api", "strings"}, [this](P, R r) { return strings(std::move(r)); }},
        {{""}, file("index.html")},
        {{"t", "<code>"}, file("index.html")},
        {{"k", "<code>"}, file("kitchen.html")},
        {{"kws"}, [this](P, R r) { return kitchenSocket(std::move(r)); }},
        {{"api", "kitchen"}, [this](P, R r) { return kitchen(std::move(r)); }},
        {{"m", "<code>"}, file("music.html")},
        {{"mws"}, [this](P, R r) { return playerSocket(std::move(r)); }},
        {{"api", "music"}, [this](P, R r) { return music(std::move(r)); }},
        {{"music", "<id>"}, [this](P p, R r) { return musicFile(p[0], std::move(r)); }},
        {{"api", "songs"}, [this](P, R r) { return guestRead(QStringLiteral("/api/songs"), std::move(r)); }},
        {{"g", "<file>"}, [this](P p, R r) -> QCoro::Task<HttpResponse> { co_return m_guestFiles.serve(p[0], r); }},
    };
}

QCoro::Task<HttpResponse> HostServer::route(HttpRequest request)
{
    if (request.method == "GET" && request.path.startsWith('/')) {
        // Without its leading slash, "/images/ab" gives the segments "images" and "ab". Nothing is
        // percent-decoded here, so handlers get a segment as it was sent.
        const QStringList path = QString::fromUtf8(request.path.mid(1)).split(u'/');
        for (const Route& r : m_routes)
            if (const auto params = match(r.segments, path)) {
                // Handlers take the segments by reference. They live in this frame, so the answer
                // is awaited here and not handed on while it still runs.
                auto answering = r.handler(*params, std::move(request));
                co_return co_await answering;
            }
    }
    co_return HttpResponse::text(404, "Route not found");
}

QCoro::Task<HttpResponse> HostServer::guestRead(QString path, HttpRequest request)
{
    auto reading = m_protocol.get(path, QUrlQuery(QString::fromUtf8(request.query)));
    const std::optional<GuestReply> reply = co_await reading;
    if (!reply)
        co_return HttpResponse::empty(404);
    // Only a successful menu gets an ETag; songs and error replies go out as they are, with the
    // status the protocol gave.
    if (path != u"/api/menu" || reply->status != 200)
        co_return HttpResponse{reply->status, {{"content-type", kJsonType}}, QByteArray::fromStdString(*reply->body), std::nullopt};
    // A body that this list alone still holds can't be served again, so its entry goes. The others
    // are found by pointer, not by content: a kept entry keeps its body alive, so no newer body
    // can take the same address and get a stale ETag.
    std::erase_if(m_readTags, [&](const auto& kept) { return kept.first.use_count() == 1 && kept.first != reply->body; });
    auto kept = std::find_if(m_readTags.begin(), m_readTags.end(), [&](const auto& k) { return k.first == reply->body; });
    if (kept == m_readTags.end()) {
        const QByteArray body = QByteArray::fromStdString(*reply->body);
        kept = m_readTags.insert(m_readTags.end(), {reply->body, Tagged{body, etagOf(body)}});
    }
    co_return tagged(kept->second, request);
}

QCoro::Task<HttpResponse> HostServer::strings(HttpRequest request)
{
    // Computed once, from the languages that have a non-empty "table" text. Dropping unknown codes
    // also bounds the cache below, since a request can't create keys with invented languages.
    static const std::set<QString> known = [] {
        std::set<QString> out;
        if (const LText* table = guestStrings().find(QStringLiteral("table")))
            for (const auto& [language, text] : table->entries())
                if (!text.isEmpty())
                    out.insert(language);
        return out;
    }();
    std::set<QString> codes;
    for (const QString& part : request.queryText(QStringLiteral("lang")).split(u','))
        if (const QString code = part.trimmed().toLower(); known.contains(code))
            codes.insert(code);
    // Because English is added to any chosen language and the set is sorted, "de", "DE,en" and
    // "en,de" share the key "de,en" when both are known. If no known code remains, the set stays
    // empty and the body carries all languages.
    if (!codes.empty())
        codes.insert(QStringLiteral("en"));
    const std::vector<QString> sorted(codes.begin(), codes.end());
    const QString key = QStringList(sorted.begin(), sorted.end()).join(u',');
    if (!m_stringsCache.contains(key)) {
        // Other requests may run during this wait, so two can build the same entry; the later
        // insert replaces the earlier one.
        auto reading = m_services.guests.siteId();
        const QString site = co_await reading;
        const QByteArray body = stringsBody(sorted, site);
        m_stringsCache.insert(key, {body, etagOf(body)});
    }
    co_return tagged(m_stringsCache.value(key), request);
}

QCoro::Task<HttpResponse> HostServer::image(QString id, HttpRequest request)
{
    // Checked before the photo cache or the image store sees the id.
    if (!ImageStore::isValidId(id))
        co_return HttpResponse::empty(404);
    bool isNumber = false;
    const int asked = request.queryText(QStringLiteral("w")).toInt(&isNumber);
    // w=200 gives 240, and w=0 gives 160. A missing or unreadable w, or one above 640, gives no
    // width and so the stored photo at its own size.
    const auto width = isNumber ? PhonePhotos::widthFor(asked) : std::nullopt;
    auto reading = m_photos.read(id, width);
    const auto bytes = co_await reading;
    if (!bytes)
        co_return HttpResponse::empty(404);
    co_return HttpResponse{200, {{"content-type", "image/jpeg"}, {"cache-control", GuestFiles::kImmutable}}, *bytes};
}

QCoro::Task<HttpResponse> HostServer::kitchen(HttpRequest request)
{
    auto checking = m_services.guests.isKitchenCode(request.queryText(QStringLiteral("code")));
    const bool admitted = co_await checking;
    co_return admitted ? admittedAnswer() : unauthorized();
}

// Refuses before looking at the code when enabled() is false or playsHere() is true. Callers
// answer 401 in each case, so a player can't tell a wrong code from music that is turned off.
QCoro::Task<bool> HostServer::playerAdmitted(QString code)
{
    auto asking = m_services.music.enabled();
    if (!co_await asking || m_services.music.playsHere())
        co_return false;
    auto checking = m_services.guests.isMusicCode(code);
    co_return co_await checking;
}

QCoro::Task<HttpResponse> HostServer::music(HttpRequest request)
{
    auto admitting = playerAdmitted(request.queryText(QStringLiteral("code")));
    const bool admitted = co_await admitting;
    co_return admitted ? admittedAnswer() : unauthorized();
}

QCoro::Task<HttpResponse> HostServer::musicFile(QString id, HttpRequest request)
{
    auto admitting = playerAdmitted(request.queryText(QStringLiteral("code")));
    if (!co_await admitting)
        co_return unauthorized();
    static const std::map<QString, QByteArray> audioTypes{
        {QStringLiteral("mp3"), "audio/mpeg"},  {QStringLiteral("m4a"), "audio/mp4"},  {QStringLiteral("aac"), "audio/aac"},
        {QStringLiteral("wav"), "audio/wav"},   {QStringLiteral("ogg"), "audio/ogg"},  {QStringLiteral("oga"), "audio/ogg"},
        {QStringLiteral("opus"), "audio/ogg"},  {QStringLiteral("flac"), "audio/flac"}, {QStringLiteral("webm"), "audio/webm"},
    };
    // Copied out of the list, so the rest of the method doesn't depend on it. The id is only
    // compared with known tracks; the path comes from the track, not from the request.
    std::optional<MusicTrack> track;
    for (const MusicTrack& t : m_services.music.tracks())
        if (t.id == id)
            track = t;
    const QFileInfo info(track ? track->path : QString());
    const auto type = track ? audioTypes.find(info.suffix().toLower()) : audioTypes.end();
    // An unknown id, a suffix outside the table and a file that is gone from the disk get the same
    // 404.
    if (type == audioTypes.end() || !info.isFile())
        co_return HttpResponse::empty(404);

    // Read once, so that the range arithmetic, the content-range header and the body length agree.
    const qint64 length = info.size();
    HttpResponse response{200, {{"content-type", type->second}, {"accept-ranges", "bytes"}, {"cache-control", "no-cache"}}, {},
                          FileBody{info.filePath(), 0, length}};
    static const QRegularExpression single(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const auto range = single.match(QString::fromLatin1(request.header("range")));
    // No range header, several ranges at once or another unit means the whole file with 200.
    if (!range.hasMatch())
        co_return response;
    // Numbers too large to read are past any file's end.
    bool firstOk = false;
    bool secondOk = false;
    const qint64 first = range.captured(1).toLongLong(&firstOk);
    const qint64 second = range.captured(2).toLongLong(&secondOk);
    const bool hasFirst = !range.captured(1).isEmpty();
    const bool hasSecond = !range.captured(2).isEmpty();
    // For a file of 1000 bytes, "bytes=200-" gives 200 to 999, "bytes=-300" gives 700 to 999, and
    // "bytes=900-5000" is cut to 900 to 999. Both ends are inclusive.
    qint64 start = 0;
    qint64 end = length - 1;
    if (!hasFirst) {
        // A suffix longer than the file asks for all of it; an empty one asks for nothing.
        const qint64 suffix = !hasSecond ? 0 : secondOk ? second : std::numeric_limits<qint64>::max();
        start = suffix == 0 ? length : std::max<qint64>(0, length - suffix);
    } else {
        start = firstOk ? first : length;
        if (hasSecond && secondOk)
            end = std::min(second, length - 1);
    }
    // A start at or past the end, such as 1000 in a file of 1000 bytes, can't be served; an empty
    // file therefore refuses every range. The header tells the client the real length.
    if (start < 0 || start >= length || end < start)
        co_return HttpResponse{416, {{"content-range", "bytes */" + QByteArray::number(length)}}, {}, std::nullopt};
    response.status = 206;
    response.setHeader("content-range", "bytes " + QByteArray::number(start) + '-' + QByteArray::number(end) + '/'
                                            + QByteArray::number(length));
    // Both ends count, hence the + 1: 200 to 999 is 800 bytes.
    response.file = FileBody{info.filePath(), start, end - start + 1};
    co_return response;
}

// Socket counts are read before the upgrade and raised once the socket is ready, so upgrades in
// flight at the same moment are not counted against each other.
QCoro::Task<HttpResponse> HostServer::phoneSocket(HttpRequest request)
{
    auto identifying = m_protocol.identify(QUrlQuery(QString::fromUtf8(request.query)));
    const std::optional<GuestCaller> caller = co_await identifying;
    if (!caller)
        co_return unauthorized();
    // Sockets without a known peer share one empty address and so count against one limit
    // together.
    const QString address = request.peer.isNull() ? QString() : request.peer.toString();
    if (!m_phoneSockets.admits(caller->tableId, address))
        co_return jsonAnswer({{"code", "too_fast"}, {"message", "Too many connections"}}, 429);
    // The caller and address are captured by value, because the callback runs after the upgrade,
    // when this coroutine's frame may be gone.
    co_return upgradeToWebSocket(request, m_options.sockets, [this, caller = *caller, address](std::shared_ptr<WebSocket> socket) {
        return phoneConnected(caller, address, std::move(socket));
    });
}

QCoro::Task<> HostServer::phoneConnected(GuestCaller caller, QString address, std::shared_ptr<WebSocket> socket)
{
    // A socket that ended during the upgrade may already have emitted finished; counting it now
    // would leave a count that nothing lowers.
    if (socket->isDone())
        co_return;
    m_phoneSockets.opened(caller.tableId, address);
    // Connected before the protocol takes the socket, so that an end during connect is counted
    // too. The lambda holds its own table and address, the same pair that opened raised, since
    // closed must lower exactly those.
    QObject::connect(socket.get(), &WebSocket::finished, this,
                     [this, table = caller.tableId, address] { m_phoneSockets.closed(table, address); });
    auto connecting = m_protocol.connect(caller, std::make_shared<WebSocketLink>(std::move(socket)));
    co_await connecting;
}

// Admits by kitchen code alone; the per-table and per-address limits of m_phoneSockets are not
// applied here. The link owns the socket from the moment it is handed to m_kitchen.
QCoro::Task<HttpResponse> HostServer::kitchenSocket(HttpRequest request)
{
    auto checking = m_services.guests.isKitchenCode(request.queryText(QStringLiteral("code")));
    if (!co_await checking)
        co_return unauthorized();
    co_return upgradeToWebSocket(request, m_options.sockets, [this](std::shared_ptr<WebSocket> socket) {
        return m_kitchen.connect(std::make_shared<WebSocketLink>(std::move(socket)));
    });
}

// Applies the same check as the music routes, but only once, at the upgrade: a later change to the
// code or the music settings isn't noticed here.
QCoro::Task<HttpResponse> HostServer::playerSocket(HttpRequest request)
{
    auto admitting = playerAdmitted(request.queryText(QStringLiteral("code")));
    if (!co_await admitting)
        co_return unauthorized();
    co_return upgradeToWebSocket(request, m_options.sockets, [this](std::shared_ptr<WebSocket> socket) {
        return m_players.connect(std::make_shared<WebSocketLink>(std::move(socket)));
    });
}

} // namespace ostrel
