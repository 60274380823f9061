#pragma once

#include "core/async/stream.h"
#include "core/async/timer.h"
#include "host/music/local_player_state.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace ostrel {

class AudioOutput;
class HostEventBus;
class MusicLibrary;
class SettingsService;
class SongService;

// Plays the song queue on this computer's speakers while "musicHere" is on. It never picks a
// song itself: it loads what the queue plays now and reports ends and failures to the queue.
class LocalMusicPlayer {
public:
    static constexpr const char* kVolumeKey = "musicVolume";
    static constexpr std::chrono::milliseconds kPollEvery{500};
    // A file that can't be opened shows as such this long before the queue moves on.
    static constexpr std::chrono::milliseconds kFailedSongPause{1500};
    // Going back this early in a song plays the previous song; later it restarts this one.
    static constexpr std::chrono::microseconds kPreviousSongWithin{3'000'000};

    LocalMusicPlayer(SongService& songs, MusicLibrary& library, SettingsService& settings, HostEventBus& events,
                     AudioOutput& output, Timers timers = loopTimers());
    LocalMusicPlayer(const LocalMusicPlayer&) = delete;
    LocalMusicPlayer& operator=(const LocalMusicPlayer&) = delete;
    ~LocalMusicPlayer();

    // Once: the stored volume, then follows "musicHere".
    QCoro::Task<> start();
    // With nothing playing asks the queue for a song.
    QCoro::Task<> togglePause();
    QCoro::Task<> next();
    QCoro::Task<> previous();
    QCoro::Task<> seek(std::chrono::microseconds position);
    // Stores the volume too when `save`; a slider being moved does not.
    QCoro::Task<> setVolume(double volume, bool save = true);
    QCoro::Task<> dispose();

    [[nodiscard]] const LocalPlayerState& state() const { return m_state; }
    // The state at once, then every change.
    [[nodiscard]] Stream<LocalPlayerState> watchState() const;

private:
    QCoro::Task<> turnOn();
    QCoro::Task<> turnOff();
    QCoro::Task<> sync();
    QCoro::Task<> readPosition();
    void setState(LocalPlayerState state);

    SongService& m_songs;
    MusicLibrary& m_library;
    SettingsService& m_settings;
    HostEventBus& m_events;
    AudioOutput& m_output;
    LocalPlayerState m_state;
    StreamController<LocalPlayerState> m_stateChanges;
    Subscription m_playsHere;
    Subscription m_ended;
    Subscription m_queueChanges;
    std::unique_ptr<Timer> m_poll;
    std::unique_ptr<Timer> m_failedSong;
    bool m_paused = false;
    // The queue's request whose file the output holds.
    std::optional<std::int64_t> m_loaded;
    // Lets a wait that ends after the player is gone leave it alone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The output's volume for a volume of 0 to 1.
[[nodiscard]] int outputVolume(double volume);

} // namespace ostrel
