// The local player card over the host's local music player.
#include "host/ui/social/local_player_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/social/music_rules.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

// Mirrors the local player's published state for QML and passes control presses to the player.
// follow subscribes to the open core and replaces m_state whole on each new state; the getters
// work from that copy. The controls leave m_state alone, so their effect shows when the player
// publishes again. Each control looks up the open core anew and does nothing without one.
LocalPlayerModel::LocalPlayerModel(QObject* parent) : LocalPlayerModel(HostProviders::instance(), parent) {}

LocalPlayerModel::LocalPlayerModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    connect(&host, &HostProviders::coreChanged, this, [this, &host] { follow(host.openCore()); });
    // The signal covers later changes only, so a core that is already open is picked up here.
    follow(host.openCore());
}

void LocalPlayerModel::follow(HostCore* core)
{
    // Cancelled before the state is cleared, so the previous core's player does not fill the fresh
    // state again.
    m_watch.cancel();
    m_state = {};
    if (core) {
        m_watch = core->localPlayer.watchState().listen(
            [this](LocalPlayerState state) {
                m_state = std::move(state);
                Q_EMIT changed();
            },
            [](std::exception_ptr error) { logUnshownError(error); });
    }
    // Emitted without a core too, so the card falls back to "Nothing playing".
    Q_EMIT changed();
}

QString LocalPlayerModel::title() const
{
    return m_state.song ? m_state.song->title : hs(QStringLiteral("Nothing playing"));
}

QString LocalPlayerModel::subtitle() const
{
    return playerSubtitle(m_state);
}

qint64 LocalPlayerModel::length() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_state.length).count();
}

qint64 LocalPlayerModel::position() const
{
    // With a length of 180000, a position of 200000 reads 180000; while the length is 0, the
    // position reads 0.
    return std::clamp<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(m_state.position).count(), 0, length());
}

QString LocalPlayerModel::lengthText() const
{
    return playerTime(m_state.length);
}

QString LocalPlayerModel::positionText() const
{
    // Uses the clamped position, so the text agrees with the position property.
    return playerTime(std::chrono::milliseconds(position()));
}

QString LocalPlayerModel::volumeText() const
{
    return ostrel::volumeText(m_state.volume);
}

QString LocalPlayerModel::soundIcon() const
{
    return ostrel::soundIcon(m_state.volume);
}

void LocalPlayerModel::previous()
{
    if (HostCore* core = m_host.openCore())
        spawn(core->localPlayer.previous());
}

void LocalPlayerModel::togglePause()
{
    if (HostCore* core = m_host.openCore())
        spawn(core->localPlayer.togglePause());
}

void LocalPlayerModel::next()
{
    if (HostCore* core = m_host.openCore())
        spawn(core->localPlayer.next());
}

void LocalPlayerModel::seek(double milliseconds)
{
    // The milliseconds are whole numbers, so 1500.6 is sought as 1501.
    if (HostCore* core = m_host.openCore())
        spawn(core->localPlayer.seek(std::chrono::milliseconds(std::llround(milliseconds))));
}

void LocalPlayerModel::setVolume(double volume, bool save)
{
    if (HostCore* core = m_host.openCore())
        spawn(core->localPlayer.setVolume(volume, save));
}

void LocalPlayerModel::toggleSound()
{
    setVolume(soundButtonVolume(m_state.volume), true);
}

} // namespace ostrel
