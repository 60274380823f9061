// The song queue: requests, votes, the next song and house music.
#include "host/music/song_service.h"

#include "core/async/stream_views.h"
#include "core/blocked_words.h"
#include "core/protocol.h"
#include "core/guest_text.h"
#include "host/music/music_library.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <QRandomGenerator>

#include <algorithm>

namespace ostrel {
namespace {

[[noreturn]] void refuseSongsOff()
{
    refuse(refusals::kFeatureOff, QStringLiteral("Song requests are turned off"));
}

// Trimmed, at most kMaxTextChars, blocked words masked.
[[nodiscard]] QString guestText(const QString& text, const QStringList& blockedWords)
{
    return filterWords(cleanGuestText(text, SongService::kMaxTextChars), blockedWords);
}

} // namespace

SongService::SongService(SettingsService& settings, FloorService& floor, HostEventBus& events, ActivityLog& activity,
                         MusicLibrary& library, Clock clock)
    : m_settings(settings), m_floor(floor), m_events(events), m_activity(activity), m_library(library),
      m_clock(std::move(clock))
{
    // The library's stream begins with the list as it stands, which is no change, so the first
    // call is passed over. The flag sits behind a pointer because the lambda can't change its own
    // captures.
    auto first = std::make_shared<bool>(true);
    m_libraryChanges = m_library.watch().listen([this, first](const std::vector<Track>&) {
        if (!std::exchange(*first, false))
            changed();
    });
}

QCoro::Task<bool> SongService::enabled()
{
    auto reading = m_settings.restaurant();
    co_return (co_await reading).songRequestsEnabled;
}

QCoro::Task<QString> SongService::tableLabel(std::int64_t tableId)
{
    auto reading = m_floor.table(tableId);
    const std::optional<DiningTable> table = co_await reading;
    co_return table ? table->label : QStringLiteral("?");
}

QCoro::Task<SongRequest> SongService::request(std::int64_t tableId, QString phoneId, QString title, QString artist)
{
    auto reading = m_settings.restaurant();
    // Read as a whole, since the blocked words are needed as well as the switch.
    const RestaurantSettings restaurant = co_await reading;
    if (!restaurant.songRequestsEnabled)
        refuseSongsOff();
    // Cleaned before the checks, so a title of blanks alone is refused and the comparison below
    // sees text in the same form as the stored requests.
    title = guestText(title, restaurant.blockedWords);
    artist = guestText(artist, restaurant.blockedWords);
    if (title.isEmpty())
        refuse(refusals::kBadRequest, QStringLiteral("Enter a song"));

    // The label is read first, so that the checks and the append below follow without a wait.
    auto labelling = tableLabel(tableId);
    const QString label = co_await labelling;
    // Compares only requests made by name, ignoring case: "Yesterday" and "yesterday" are one
    // song. A request for a track from the library is never matched here.
    const auto same = [&](const SongRequest& r) {
        return !r.trackId && r.title.toLower() == title.toLower() && r.artist.toLower() == artist.toLower();
    };
    // Asking for a waiting song counts as a vote for it. It adds no request, is not logged and
    // does not touch the table's limit.
    if (auto voted = voteForMatch(phoneId, tableId, same))
        co_return *voted;
    const SongRequest added = append(tableId, label, phoneId, title, artist, std::nullopt);
    auto announcing = announceRequest(added);
    co_await announcing;
    co_return added;
}

QCoro::Task<SongRequest> SongService::requestTrack(std::int64_t tableId, QString phoneId, QString trackId)
{
    auto reading = enabled();
    if (!co_await reading)
        refuseSongsOff();

    // The label is read first, so that the checks and the append below follow without a wait.
    auto labelling = tableLabel(tableId);
    const QString label = co_await labelling;
    // Looked up after the waits, as a scan may have replaced the list during them.
    const std::optional<Track> track = m_library.find(trackId);
    if (!track)
        refuse(refusals::kNotAvailable, QStringLiteral("That song is not in the music any more"));
    // Comes before the replay check, so a song already waiting can gain votes even if it played a
    // short while ago.
    if (auto voted = voteForMatch(phoneId, tableId, [&](const SongRequest& r) { return r.trackId == trackId; }))
        co_return *voted;
    if (playedRecently(trackId))
        refuse(refusals::kTooSoon, QStringLiteral("This song played a little while ago"));
    const SongRequest added = append(tableId, label, phoneId, track->title, track->artist, trackId);
    auto announcing = announceRequest(added);
    co_await announcing;
    // An idle player gets the song at once. Requests made by name have no such step, because
    // advance() passes over songs without a track.
    if (playerPresent() && !nowPlaying()) {
        auto advancing = advance();
        co_await advancing;
    }
    co_return added;
}

std::optional<SongRequest> SongService::voteForMatch(const QString& phoneId, std::int64_t tableId,
                                                     const std::function<bool(const SongRequest&)>& matches)
{
    for (SongRequest& r : m_requests) {
        if (r.hasStatus(SongRequest::kQueued) && matches(r)) {
            // Keyed by phone, so asking or voting twice from one phone counts once; a phone that
            // has moved counts for its new table.
            r.voters[phoneId] = tableId;
            changed();
            return r;
        }
    }
    return std::nullopt;
}

SongRequest SongService::append(std::int64_t tableId, QString label, QString phoneId, QString title, QString artist,
                                std::optional<QString> trackId)
{
    // Only waiting songs count, so a table gets a place back as soon as one of its songs starts to
    // play.
    const auto waiting = std::count_if(m_requests.begin(), m_requests.end(), [&](const SongRequest& r) {
        return r.tableId == tableId && r.hasStatus(SongRequest::kQueued);
    });
    if (waiting >= kMaxQueuedPerTable)
        refuse(refusals::kTooFast, QStringLiteral("Your table already has 3 songs waiting"));
    SongRequest added{.id = m_nextId++,
                      .tableId = tableId,
                      .table = std::move(label),
                      .title = std::move(title),
                      .artist = std::move(artist),
                      .requestedAt = m_clock(),
                      .voters = {{std::move(phoneId), tableId}},
                      .trackId = std::move(trackId)};
    m_requests.push_back(added);
    changed();
    return added;
}

QCoro::Task<> SongService::announceRequest(SongRequest request)
{
    auto logging = m_activity.guest(QStringLiteral("song_requested"), request.display(), request.table);
    co_await logging;
}

QCoro::Task<> SongService::vote(std::int64_t songId, QString phoneId, bool up, std::int64_t tableId)
{
    auto reading = enabled();
    if (!co_await reading)
        refuseSongsOff();
    // Looked up after the wait and used without another one, since a change to the list could
    // leave the pointer invalid.
    SongRequest* request = byId(songId);
    if (!request || !request->hasStatus(SongRequest::kQueued))
        refuse(refusals::kNotAvailable, QStringLiteral("That song is not waiting any more"));
    if (up)
        request->voters[phoneId] = tableId;
    else
        request->voters.erase(phoneId);
    changed();
}

QCoro::Task<std::optional<SongRequest>> SongService::advance()
{
    // Both settings are read before anything changes, so the change itself has no wait inside.
    auto readingEnabled = enabled();
    const bool on = co_await readingEnabled;
    auto readingHouse = m_library.houseMusic();
    const bool house = co_await readingHouse;

    // Ended even when nothing follows: with requests turned off, or with no song to play, the
    // queue is left without a playing song.
    if (SongRequest* current = playing())
        markPlayed(*current);
    SongRequest* next = nullptr;
    if (on) {
        std::optional<std::int64_t> nextId;
        // Runs through a sorted copy, best voted first, so only the id is kept from it. Songs
        // asked for by name, or whose track has left the library, are passed over and stay
        // waiting.
        for (const SongRequest& r : queue()) {
            if (r.hasStatus(SongRequest::kQueued) && r.trackId && m_library.find(*r.trackId)) {
                nextId = r.id;
                break;
            }
        }
        // A house song is added only when no waiting request can be played.
        if (!nextId && house && hasLibrary()) {
            addHouseSong();
            nextId = m_requests.back().id;
        }
        // Looked up only now, because adding a house song may move the elements of m_requests.
        if (nextId)
            next = byId(*nextId);
    }
    std::optional<SongRequest> started;
    if (next) {
        start(*next);
        // Copied before trimPlayed(), which can shift the elements and leave the pointer on
        // another song.
        started = *next;
    }
    trimPlayed();
    changed();
    co_return started;
}

void SongService::addHouseSong()
{
    // Needs a library with at least one track, which advance() checks beforehand; the pick below
    // can't draw from an empty list.
    std::vector<const Track*> candidates;
    for (const Track& track : m_library.tracks())
        if (!playedRecently(track.id))
            candidates.push_back(&track);
    // When every track has played recently, as in a small library, all of them are allowed again
    // so the music doesn't stop.
    if (candidates.empty())
        for (const Track& track : m_library.tracks())
            candidates.push_back(&track);
    const Track& pick = *candidates[QRandomGenerator::global()->bounded(static_cast<quint32>(candidates.size()))];
    // Has no voters and no table, and is left waiting; advance() starts it right after.
    m_requests.push_back(SongRequest{.id = m_nextId++,
                                     .title = pick.title,
                                     .artist = pick.artist,
                                     .requestedAt = m_clock(),
                                     .trackId = pick.id,
                                     .house = true});
}

void SongService::start(SongRequest& request)
{
    const QDateTime now = m_clock();
    // Keeps the rule that at most one song is playing, which playing() and nowPlaying() rely on
    // when they give the first one found.
    for (SongRequest& r : m_requests)
        if (r.hasStatus(SongRequest::kPlaying))
            markPlayed(r);
    request.status = QString::fromLatin1(SongRequest::kPlaying);
    if (request.trackId) {
        dropOldPlays();
        // Noted at the start of the song, so the replay gap runs from there and not from its end.
        // Songs without a track are not noted.
        m_recentlyPlayed.emplace_back(*request.trackId, now);
    }
}

void SongService::markPlayed(SongRequest& request)
{
    request.status = QString::fromLatin1(SongRequest::kPlayed);
    request.playedAt = m_clock();
}

void SongService::dropOldPlays()
{
    // A play exactly kReplayGap old is already dropped, so the song may be asked for again from
    // that moment.
    const QDateTime limit = m_clock().addSecs(-kReplayGap.count());
    std::erase_if(m_recentlyPlayed, [&](const auto& play) { return play.second <= limit; });
}

bool SongService::playedRecently(const QString& trackId)
{
    dropOldPlays();
    // The playing song is checked apart from the list: its entry may have run out during a long
    // song, and previous() brings a song back without noting a new play.
    const std::optional<SongRequest> current = nowPlaying();
    if (current && current->trackId == trackId)
        return true;
    return std::any_of(m_recentlyPlayed.begin(), m_recentlyPlayed.end(),
                       [&](const auto& play) { return play.first == trackId; });
}

void SongService::trimPlayed()
{
    std::vector<const SongRequest*> played;
    for (const SongRequest& r : m_requests)
        if (r.hasStatus(SongRequest::kPlayed))
            played.push_back(&r);
    if (played.size() <= static_cast<size_t>(kKeptPlayed))
        return;
    // Newest first, so everything from index kKeptPlayed on is the oldest and goes.
    std::stable_sort(played.begin(), played.end(),
                     [](const SongRequest* a, const SongRequest* b) { return a->playedAt > b->playedAt; });
    // The ids are collected first, because the pointers in played refer to m_requests and don't
    // survive the erasing.
    std::vector<std::int64_t> dropped;
    for (size_t i = kKeptPlayed; i < played.size(); ++i)
        dropped.push_back(played[i]->id);
    std::erase_if(m_requests, [&](const SongRequest& r) {
        return std::find(dropped.begin(), dropped.end(), r.id) != dropped.end();
    });
}

QCoro::Task<> SongService::finished(std::int64_t songId)
{
    // Guards against a late report: if song 7 ends just after a skip to song 8, the end of 7 must
    // not skip 8 too.
    const std::optional<SongRequest> current = nowPlaying();
    if (!current || current->id != songId)
        co_return;
    auto advancing = advance();
    co_await advancing;
}

QCoro::Task<> SongService::playerReady()
{
    if (nowPlaying()) {
        // Nothing in the queue has changed, but the event makes a player that has just come up
        // load the song already playing.
        changed();
        co_return;
    }
    auto advancing = advance();
    co_await advancing;
}

QCoro::Task<> SongService::skip()
{
    // Copied before advancing, since the song may be trimmed from the list. With nothing playing
    // the queue still advances, but no skip is logged.
    const std::optional<SongRequest> skipped = nowPlaying();
    auto advancing = advance();
    co_await advancing;
    if (skipped) {
        auto logging = m_activity.staff(QStringLiteral("song_skipped"),
                                        {.details = skipped->display(), .table = skipped->table});
        co_await logging;
    }
}

std::optional<SongRequest> SongService::previous()
{
    const SongRequest* last = nullptr;
    // Finds the song that ended last. Songs without a track are left out, as there is no file to
    // go back to.
    for (const SongRequest& r : m_requests)
        if (r.hasStatus(SongRequest::kPlayed) && r.trackId && (!last || r.playedAt > last->playedAt))
            last = &r;
    if (!last)
        return std::nullopt;
    // Only the id is kept, because erasing the house song below can move the elements.
    const std::int64_t lastId = last->id;
    if (SongRequest* current = playing()) {
        // A house song that is interrupted was nobody's wish and is removed. A guest's request
        // goes back to waiting with its votes, so it can play again later.
        if (current->house)
            std::erase_if(m_requests, [id = current->id](const SongRequest& r) { return r.id == id; });
        else
            current->status = QString::fromLatin1(SongRequest::kQueued);
    }
    SongRequest* again = byId(lastId);
    again->status = QString::fromLatin1(SongRequest::kPlaying);
    // Cleared because the song is no longer over; markPlayed() sets it anew at the end.
    again->playedAt.reset();
    changed();
    return *again;
}

void SongService::setPlayers(int count)
{
    // Stores the new count and tells listeners only when it differs from the old one.
    if (std::exchange(m_players, count) != count)
        changed();
}

void SongService::setPlaysHere(bool on)
{
    if (std::exchange(m_playsHere, on) != on)
        changed();
}

QCoro::Task<> SongService::setStatus(std::int64_t songId, QString status)
{
    SongRequest* request = byId(songId);
    if (!request)
        refuse(refusals::kNotAvailable, QStringLiteral("That song is not in the list any more"));
    // Noted before the status changes, to know below whether the music has lost its song.
    const bool wasPlaying = request->hasStatus(SongRequest::kPlaying);
    // The log needs the text after the request may have been erased or moved, so it works from
    // this copy.
    const SongRequest before = *request;
    if (status == QLatin1String(SongRequest::kPlaying))
        start(*request);
    else if (status == QLatin1String(SongRequest::kPlayed))
        markPlayed(*request);
    else
        request->status = status;
    // A removed request leaves the list altogether, and the pointer to it must not be used from
    // here on.
    if (status == QLatin1String(SongRequest::kRemoved))
        std::erase_if(m_requests, [songId](const SongRequest& r) { return r.id == songId; });
    trimPlayed();
    changed();

    const char* action = status == QLatin1String(SongRequest::kPlaying)   ? "song_played"
                         : status == QLatin1String(SongRequest::kRemoved) ? "song_removed"
                                                                          : nullptr;
    // Just playing and removing are logged; other statuses change the queue without an entry.
    if (action) {
        auto logging =
            m_activity.staff(QString::fromLatin1(action), {.details = before.display(), .table = before.table});
        co_await logging;
    }
    // Taking away the playing song makes the next one start, but only with a player there to play
    // it. Choosing another song to play needs no step here, as start() has already ended the old
    // one.
    if (wasPlaying && status != QLatin1String(SongRequest::kPlaying) && playerPresent()) {
        auto advancing = advance();
        co_await advancing;
    }
}

QCoro::Task<> SongService::clear()
{
    // The recent plays and the id counter stay. A song that has just played is still held back,
    // and a late report about an old id can't match a new request.
    m_requests.clear();
    changed();
    auto logging = m_activity.staff(QStringLiteral("songs_cleared"));
    co_await logging;
    if (playerPresent()) {
        // With the requests gone, this can only start a house song, if those are on, or a request
        // that came during the wait.
        auto advancing = advance();
        co_await advancing;
    }
}

std::vector<SongRequest> SongService::queue() const
{
    std::vector<SongRequest> playingNow;
    std::vector<SongRequest> waiting;
    std::vector<SongRequest> played;
    for (const SongRequest& r : m_requests) {
        if (r.hasStatus(SongRequest::kPlaying))
            playingNow.push_back(r);
        else if (r.hasStatus(SongRequest::kQueued))
            waiting.push_back(r);
        else if (r.hasStatus(SongRequest::kPlayed))
            played.push_back(r);
    }
    // More votes first, then the older request: id 9 with 2 votes comes before id 4 with 1, and at
    // equal votes id 4 comes before id 9.
    std::stable_sort(waiting.begin(), waiting.end(), [](const SongRequest& a, const SongRequest& b) {
        const int av = a.votes();
        const int bv = b.votes();
        return av != bv ? av > bv : a.id < b.id;
    });
    std::stable_sort(played.begin(), played.end(),
                     [](const SongRequest& a, const SongRequest& b) { return a.playedAt > b.playedAt; });
    // The playing song leads, then the waiting ones, then the played ones from newest to oldest.
    // advance() relies on the order of the waiting part.
    playingNow.insert(playingNow.end(), waiting.begin(), waiting.end());
    playingNow.insert(playingNow.end(), played.begin(), played.end());
    return playingNow;
}

std::vector<SongRequest> SongService::forPhones() const
{
    std::vector<SongRequest> listed = queue();
    std::erase_if(listed, [](const SongRequest& r) { return r.hasStatus(SongRequest::kPlayed); });
    return listed;
}

std::optional<SongRequest> SongService::nowPlaying() const
{
    // Gives a copy, which can be kept across a wait, unlike the pointer from playing().
    for (const SongRequest& r : m_requests)
        if (r.hasStatus(SongRequest::kPlaying))
            return r;
    return std::nullopt;
}

bool SongService::hasLibrary() const
{
    return !m_library.tracks().empty();
}

Stream<std::vector<SongRequest>> SongService::watch()
{
    // The bus carries other events too; only SongsChanged makes the queue be read again.
    return readOn<std::vector<SongRequest>, HostEvent>(
        m_events.stream(), [this] { return queue(); },
        [](const HostEvent& e) { return std::holds_alternative<SongsChanged>(e); });
}

void SongService::dispose()
{
    m_libraryChanges.cancel();
}

SongRequest* SongService::byId(std::int64_t id)
{
    // The pointer is good only until m_requests grows or shrinks, so callers look a song up again
    // after such a change.
    const auto found = std::find_if(m_requests.begin(), m_requests.end(), [id](const SongRequest& r) { return r.id == id; });
    return found == m_requests.end() ? nullptr : &*found;
}

SongRequest* SongService::playing()
{
    const auto found = std::find_if(m_requests.begin(), m_requests.end(),
                                    [](const SongRequest& r) { return r.hasStatus(SongRequest::kPlaying); });
    return found == m_requests.end() ? nullptr : &*found;
}

void SongService::changed()
{
    // The event carries no data and listeners read the queue themselves, so this is called after a
    // change is complete.
    m_events.emit(SongsChanged{});
}

} // namespace ostrel
