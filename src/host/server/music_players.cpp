// The music player's socket: the music state, the player's messages, the player count.
#include "host/server/music_players.h"

#include "core/async/task.h"
#include "host/music/song_service.h"
#include "host/server/guest_music.h"
#include "host/server/payload.h"
#include "host/services/staff/settings_service.h"

namespace ostrel {
namespace {

// Queued songs the player shows as coming next.
constexpr int kNextShown = 5;

// JSON null stands for nothing playing. Within a song, `track` is present even without a track id,
// as null.
Json nowJson(const std::optional<SongRequest>& now)
{
    if (!now)
        return nullptr;
    return {{"songId", now->id},
            {"track", now->trackId ? Json(utf8(*now->trackId)) : Json(nullptr)},
            {"title", utf8(now->title)},
            {"artist", utf8(now->artist)},
            {"table", utf8(now->table)},
            {"house", now->house}};
}

} // namespace

MusicPlayers::MusicPlayers(SongService& songs, GuestMusic& music, SettingsService& settings)
    : m_songs(songs),
      m_music(music),
      m_settings(settings),
      m_sockets(
          QStringLiteral("Music"), [this](Envelope e) { return handle(std::move(e)); },
          [this] { m_songs.setPlayers(int(m_sockets.size())); })
{
}

QCoro::Task<> MusicPlayers::connect(std::shared_ptr<PhoneLink> link)
{
    // Joined before the state is read, so a queue change that comes during the wait is sent to
    // this player as well.
    m_sockets.add(link);
    auto sending = sendState({link});
    co_await sending;
}

void MusicPlayers::onEvent(const HostEvent& event)
{
    // Event delivery cannot wait for a coroutine, so the sending is spawned and runs on by itself.
    if (std::holds_alternative<SongsChanged>(event))
        spawn(sendState(m_sockets.links()));
    else if (std::holds_alternative<MusicCodeRenewed>(event))
        spawn(closeAll());
}

QCoro::Task<> MusicPlayers::closeEach()
{
    for (const auto& link : m_sockets.links()) {
        auto closing = link->close();
        co_await closing;
    }
}

QCoro::Task<> MusicPlayers::sendState(std::vector<std::shared_ptr<PhoneLink>> to)
{
    if (to.empty())
        co_return;
    auto reading = m_settings.restaurant();
    // The only wait before the state is put together. The queue and the current song are read
    // after it with no suspension between them, so both belong to the same moment.
    const RestaurantSettings restaurant = co_await reading;
    Json next = Json::array();
    for (const SongRequest& r : m_songs.queue()) {
        // Counts the songs taken, not those looked at: with one song playing and seven queued, the
        // playing one is passed over and the first five queued ones are listed.
        if (next.size() == kNextShown)
            break;
        if (r.hasStatus(SongRequest::kQueued))
            next.push_back({{"title", utf8(r.title)}, {"artist", utf8(r.artist)}, {"table", utf8(r.table)}, {"votes", r.votes()}});
    }
    const Envelope state{.type = QStringLiteral("music.state"),
                         .payload = {{"now", nowJson(m_songs.nowPlaying())},
                                     {"next", std::move(next)},
                                     {"songs", m_music.tracks().size()},
                                     {"restaurant", utf8(restaurant.name)},
                                     {"language", utf8(restaurant.defaultLanguage)}}};
    // The text is encoded once and the same bytes go to each link.
    sendToEach(to, QByteArray::fromStdString(state.encode()));
}

QCoro::Task<Json> MusicPlayers::handle(Envelope envelope)
{
    // A reference is enough across the waits below, since the coroutine keeps its own envelope.
    const QString& type = envelope.type;
    if (type == u"music.ready") {
        auto readying = m_songs.playerReady();
        co_await readying;
    } else if (type == u"music.ended") {
        // Read before the service is called, so a songId that is no number is refused without
        // touching the queue.
        const std::int64_t songId = Payload(envelope.payload).integer("songId");
        auto finishing = m_songs.finished(songId);
        co_await finishing;
    } else if (type == u"music.skip") {
        auto skipping = m_songs.skip();
        co_await skipping;
    } else if (type == u"music.previous") {
        m_songs.previous();
    } else if (type != u"ping") {
        // Reached by unknown types only; a ping falls through and gets the same empty answer as a
        // message that was carried out.
        refuse(refusals::kBadRequest, QStringLiteral("Unknown message ") + type);
    }
    co_return Json::object();
}

} // namespace ostrel
