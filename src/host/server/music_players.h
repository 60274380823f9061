#pragma once

#include "host/server/socket_set.h"
#include "host/services/host_events.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace ostrel {

class GuestMusic;
class SettingsService;
class SongService;

// The music-player pages' sockets: their number is the song service's player count, each gets
// the music state when it opens and when the queue changes, and each may move the queue on.
class MusicPlayers {
public:
    MusicPlayers(SongService& songs, GuestMusic& music, SettingsService& settings);

    // A player whose socket has just opened.
    QCoro::Task<> connect(std::shared_ptr<PhoneLink> link);
    void onEvent(const HostEvent& event);
    // Empties the set, so the player count is 0 at once, then closes each socket in turn.
    QCoro::Task<> closeAll() { return m_sockets.closeAll(); }
    // Closes each socket in turn; each leaves the set, and the count, as it ends.
    QCoro::Task<> closeEach();
    [[nodiscard]] std::size_t count() const { return m_sockets.size(); }

private:
    QCoro::Task<> sendState(std::vector<std::shared_ptr<PhoneLink>> to);
    QCoro::Task<Json> handle(Envelope envelope);

    SongService& m_songs;
    GuestMusic& m_music;
    SettingsService& m_settings;
    SocketSet m_sockets;
};

} // namespace ostrel
