// The local music player: the song queue on this computer's speakers.
#include "host/music/local_music_player.h"

#include "core/async/stream_views.h"
#include "core/async/task.h"
#include "host/music/music_library.h"
#include "host/music/song_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/settings_service.h"
#include "platform/audio/audio_output.h"

#include <algorithm>
#include <cmath>

namespace ostrel {
namespace {

// A missing, unreadable or non-finite value gives the default, while a number out of range is
// clamped: "1.7" gives 1.0.
[[nodiscard]] double storedVolume(const std::optional<QString>& stored)
{
    bool ok = false;
    const double volume = stored ? stored->toDouble(&ok) : 0;
    return ok && std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : LocalPlayerState::kDefaultVolume;
}

} // namespace

int outputVolume(double volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * AudioOutput::kMaxVolume));
}

LocalMusicPlayer::LocalMusicPlayer(SongService& songs, MusicLibrary& library, SettingsService& settings,
                                   HostEventBus& events, AudioOutput& output, Timers timers)
    : m_songs(songs), m_library(library), m_settings(settings), m_events(events), m_output(output),
      m_poll(timers()), m_failedSong(timers())
{
}

LocalMusicPlayer::~LocalMusicPlayer()
{
    *m_alive = false;
}

QCoro::Task<> LocalMusicPlayer::start()
{
    if (m_playsHere.active())
        co_return;
    // Taken at once, so a second start that comes during the waits below does nothing.
    m_playsHere = Subscription([] {});
    auto reading = m_settings.getValue(QString::fromLatin1(kVolumeKey));
    LocalPlayerState volumeSet = m_state;
    volumeSet.volume = storedVolume(co_await reading);
    setState(volumeSet);
    auto sending = m_output.setVolume(outputVolume(m_state.volume));
    co_await sending;

    // The id goes along with the report, so the queue can ignore an end that belongs to a song it
    // has already left.
    m_ended = m_output.ended().listen([this](std::monostate) {
        if (m_loaded)
            spawn(m_songs.finished(*m_loaded));
    });
    m_playsHere = m_library.watchPlaysHere().listen([this](bool on) { spawn(on ? turnOn() : turnOff()); });
}

QCoro::Task<> LocalMusicPlayer::turnOn()
{
    // The queue subscription doubles as the mark that the player is on, so a repeated "on" changes
    // nothing.
    if (m_queueChanges.active())
        co_return;
    m_songs.setPlaysHere(true);
    // Must listen before playerReady() below: that call only changes the queue, and the
    // SongsChanged it emits is what makes sync() load the song.
    m_queueChanges = m_events.stream().listen([this](const HostEvent& event) {
        if (std::holds_alternative<SongsChanged>(event))
            spawn(sync());
    });
    m_poll->start(kPollEvery, [this] { spawn(readPosition()); }, true);
    if (m_songs.nowPlaying()) {
        auto syncing = sync();
        co_await syncing;
    } else {
        auto asking = m_songs.playerReady();
        co_await asking;
    }
}

QCoro::Task<> LocalMusicPlayer::turnOff()
{
    // Cancelled first, since setPlaysHere(false) can emit SongsChanged and would otherwise spawn a
    // sync() in the middle of turning off.
    m_queueChanges.cancel();
    m_poll->stop();
    m_songs.setPlaysHere(false);
    // Cleared before the wait, so a sync() still opening a file finds another id and gives up, and
    // an end raised by the stop is not reported as a finished song.
    m_loaded.reset();
    auto stopping = m_output.stop();
    co_await stopping;
    LocalPlayerState off = m_state;
    off.song.reset();
    off.playing = false;
    off.position = off.length = {};
    setState(off);
}

QCoro::Task<> LocalMusicPlayer::sync()
{
    const std::optional<SongRequest> song = m_songs.nowPlaying();
    const std::optional<std::int64_t> id = song ? std::optional(song->id) : std::nullopt;
    LocalPlayerState shown = m_state;
    shown.song = song;
    // The same song is still loaded, or still none: only the card is refreshed. A vote thus
    // updates the details without restarting the music.
    if (id == m_loaded) {
        setState(shown);
        co_return;
    }
    // Set before any wait, so a second sync() for the same song takes the branch above and does
    // not open the file twice.
    m_loaded = id;
    const std::optional<Track> track = song && song->trackId ? m_library.find(*song->trackId) : std::nullopt;
    shown.playing = false;
    shown.position = {};
    if (!track) {
        // A song asked for by name shows on the card without playing.
        shown.length = {};
        setState(shown);
        auto stopping = m_output.stop();
        co_await stopping;
        co_return;
    }

    // The coroutine keeps its own share of the flag, because m_alive itself can't be read once the
    // player is gone.
    const std::shared_ptr<bool> alive = m_alive;
    auto opening = m_output.open(track->path);
    const bool opened = co_await opening;
    // The queue may have moved on while the file was opening; the newer sync() then owns the
    // output and the card.
    if (!*alive || m_loaded != id)
        co_return;
    if (!opened) {
        shown.canPlay = false;
        setState(shown);
        // Reported as finished, so the queue advances just as after a song that played to its end.
        // The id is checked again because a skip may have come during the pause.
        m_failedSong->start(kFailedSongPause, [this, id] {
            if (m_loaded == id)
                spawn(m_songs.finished(*id));
        });
        co_return;
    }
    // A pause outlives the song: after next() while paused, the new file is opened but stays
    // silent until togglePause().
    if (!m_paused) {
        auto playing = m_output.play();
        co_await playing;
    }
    shown.playing = !m_paused;
    shown.canPlay = true;
    setState(shown);
    // Read at once, so the card needn't wait up to kPollEvery for the song's length.
    auto reading = readPosition();
    co_await reading;
}

QCoro::Task<> LocalMusicPlayer::readPosition()
{
    if (!m_loaded)
        co_return;
    AudioStatus status;
    try {
        auto asking = m_output.status();
        status = co_await asking;
    } catch (const std::exception&) {
        // Shown as stopped at the start; the next poll asks again.
    }
    // Copied after the wait, so a volume or song changed meanwhile is not overwritten with an
    // older one.
    LocalPlayerState polled = m_state;
    polled.position = status.position;
    polled.length = status.length;
    polled.playing = status.playing;
    setState(polled);
}

QCoro::Task<> LocalMusicPlayer::togglePause()
{
    if (!m_songs.nowPlaying()) {
        // Dropped before asking, or sync() would load the queue's new song and leave it paused.
        m_paused = false;
        auto asking = m_songs.playerReady();
        co_await asking;
        co_return;
    }
    // Decided and shown before the output answers, so a second press during the wait sees the new
    // state and turns it back.
    m_paused = m_state.playing;
    LocalPlayerState toggled = m_state;
    toggled.playing = !m_paused;
    setState(toggled);
    auto sending = m_paused ? m_output.pause() : m_output.play();
    co_await sending;
}

QCoro::Task<> LocalMusicPlayer::next()
{
    // Only the queue is changed here; the new song is loaded by sync() when SongsChanged arrives.
    auto skipping = m_songs.skip();
    co_await skipping;
}

QCoro::Task<> LocalMusicPlayer::previous()
{
    // The position is tested first because previous() changes the queue. At 2 s the previous song
    // comes back if there is one; at 5 s, or with none, this song starts over.
    if (m_state.position <= kPreviousSongWithin && m_songs.previous())
        co_return;
    auto seeking = seek({});
    co_await seeking;
}

QCoro::Task<> LocalMusicPlayer::seek(std::chrono::microseconds position)
{
    // The output takes whole milliseconds, so 1'234'567 microseconds are sent as 1234 ms; the card
    // keeps the finer value until the next poll.
    auto sending = m_output.seek(std::chrono::duration_cast<std::chrono::milliseconds>(position));
    co_await sending;
    LocalPlayerState moved = m_state;
    moved.position = position;
    setState(moved);
}

QCoro::Task<> LocalMusicPlayer::setVolume(double volume, bool save)
{
    LocalPlayerState changed = m_state;
    changed.volume = std::clamp(volume, 0.0, 1.0);
    setState(changed);
    auto sending = m_output.setVolume(outputVolume(changed.volume));
    co_await sending;
    if (save) {
        auto storing = m_settings.setValue(QString::fromLatin1(kVolumeKey), QString::number(changed.volume, 'f', 2));
        co_await storing;
    }
}

QCoro::Task<> LocalMusicPlayer::dispose()
{
    // The subscriptions and timers end before the output is stopped, so the stop can't report a
    // finished song or start another sync().
    m_playsHere.cancel();
    m_ended.cancel();
    m_queueChanges.cancel();
    m_poll->stop();
    m_failedSong->stop();
    if (m_loaded) {
        auto stopping = m_output.stop();
        co_await stopping;
    }
    m_stateChanges.close();
}

Stream<LocalPlayerState> LocalMusicPlayer::watchState() const
{
    return readOn<LocalPlayerState, LocalPlayerState>(m_stateChanges.stream(), [this] { return m_state; });
}

void LocalMusicPlayer::setState(LocalPlayerState state)
{
    // Equal states are not published, so polling a paused song twice a second wakes no listener.
    if (state == m_state)
        return;
    m_state = std::move(state);
    m_stateChanges.add(m_state);
}

} // namespace ostrel
