#pragma once

#include "host/server/guest_music.h"

namespace ostrel {

class MusicLibrary;
class SongService;

// The song service and the music library as the guest server reads them.
class CoreGuestMusic : public GuestMusic {
public:
    CoreGuestMusic(SongService& songs, MusicLibrary& library);

    [[nodiscard]] QCoro::Task<bool> enabled() override;
    [[nodiscard]] bool playsHere() const override;
    [[nodiscard]] Stream<bool> watchPlaysHere() override;
    [[nodiscard]] std::vector<MusicTrack> tracks() const override;

private:
    SongService& m_songs;
    MusicLibrary& m_library;
};

} // namespace ostrel
