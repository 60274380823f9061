#pragma once

#include "core/async/stream.h"
#include "core/clock.h"
#include "host/music/song_request.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ostrel {

class ActivityLog;
class FloorService;
class HostEventBus;
class MusicLibrary;
class SettingsService;
struct Track;

// The evening's song requests, in memory, and the one place that decides what plays next.
// Every change of the queue is announced with SongsChanged. Phone-facing refusals are
// ProtocolException.
class SongService {
public:
    static constexpr qsizetype kMaxTextChars = 60;
    static constexpr int kMaxQueuedPerTable = 3;
    static constexpr int kKeptPlayed = 10;
    // A library track may be asked for again this long after it started.
    static constexpr std::chrono::seconds kReplayGap{3600};

    SongService(SettingsService& settings, FloorService& floor, HostEventBus& events, ActivityLog& activity,
                MusicLibrary& library, Clock clock = systemClock());
    SongService(const SongService&) = delete;
    SongService& operator=(const SongService&) = delete;

    // Phones. A request that repeats a waiting one becomes the phone's vote for it.
    QCoro::Task<SongRequest> request(std::int64_t tableId, QString phoneId, QString title, QString artist);
    QCoro::Task<SongRequest> requestTrack(std::int64_t tableId, QString phoneId, QString trackId);
    QCoro::Task<> vote(std::int64_t songId, QString phoneId, bool up, std::int64_t tableId);

    // Players: the music-player pages and the local player.
    QCoro::Task<> playerReady();
    // An end reported for a song that no longer plays is ignored.
    QCoro::Task<> finished(std::int64_t songId);
    QCoro::Task<> skip();
    // Plays the most recent played library track again; gives the song that plays now.
    std::optional<SongRequest> previous();
    void setPlayers(int count);
    // The music-player pages connected now.
    [[nodiscard]] int players() const { return m_players; }
    void setPlaysHere(bool on);

    // Staff.
    QCoro::Task<> setStatus(std::int64_t songId, QString status);
    QCoro::Task<> clear();

    // Playing first, then waiting by votes, then played, most recent first.
    [[nodiscard]] std::vector<SongRequest> queue() const;
    // What phones list: the playing and waiting songs of `queue`.
    [[nodiscard]] std::vector<SongRequest> forPhones() const;
    [[nodiscard]] std::optional<SongRequest> nowPlaying() const;
    [[nodiscard]] bool hasLibrary() const;
    // The local player plays the songs on this computer.
    [[nodiscard]] bool playsHere() const { return m_playsHere; }
    [[nodiscard]] QCoro::Task<bool> enabled();
    // The track plays now or started less than kReplayGap ago.
    [[nodiscard]] bool playedRecently(const QString& trackId);
    // Ends the playing song and starts the next one, a house song when nobody asked; gives it.
    QCoro::Task<std::optional<SongRequest>> advance();
    // `queue` at once and after every SongsChanged.
    [[nodiscard]] Stream<std::vector<SongRequest>> watch();

    void dispose();

private:
    [[nodiscard]] QCoro::Task<QString> tableLabel(std::int64_t tableId);
    // The vote of a phone for a waiting request that matches, or none.
    std::optional<SongRequest> voteForMatch(const QString& phoneId, std::int64_t tableId,
                                            const std::function<bool(const SongRequest&)>& matches);
    // Checks the table's limit and appends, with no wait between the two.
    SongRequest append(std::int64_t tableId, QString label, QString phoneId, QString title, QString artist,
                       std::optional<QString> trackId);
    QCoro::Task<> announceRequest(SongRequest request);
    [[nodiscard]] bool playerPresent() const { return m_players + (m_playsHere ? 1 : 0) > 0; }
    [[nodiscard]] SongRequest* byId(std::int64_t id);
    [[nodiscard]] SongRequest* playing();
    void start(SongRequest& request);
    void markPlayed(SongRequest& request);
    void addHouseSong();
    void trimPlayed();
    void dropOldPlays();
    void changed();

    SettingsService& m_settings;
    FloorService& m_floor;
    HostEventBus& m_events;
    ActivityLog& m_activity;
    MusicLibrary& m_library;
    Clock m_clock;
    std::vector<SongRequest> m_requests;
    // (track id, start) of the library tracks started within kReplayGap.
    std::vector<std::pair<QString, QDateTime>> m_recentlyPlayed;
    std::int64_t m_nextId = 1;
    int m_players = 0;
    bool m_playsHere = false;
    Subscription m_libraryChanges;
};

} // namespace ostrel
