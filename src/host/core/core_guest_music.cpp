// The guest server's view of the song service and the music library.
#include "host/core/core_guest_music.h"

#include "host/music/music_library.h"
#include "host/music/song_service.h"

namespace ostrel {

CoreGuestMusic::CoreGuestMusic(SongService& songs, MusicLibrary& library) : m_songs(songs), m_library(library) {}

QCoro::Task<bool> CoreGuestMusic::enabled()
{
    return m_songs.enabled();
}

bool CoreGuestMusic::playsHere() const
{
    return m_songs.playsHere();
}

// playsHere() asks the song service, while the stream of changes comes from the library.
Stream<bool> CoreGuestMusic::watchPlaysHere()
{
    return m_library.watchPlaysHere();
}

std::vector<MusicTrack> CoreGuestMusic::tracks() const
{
    // Built anew on each call, in the library's order; a track added later appears only in the
    // next call's list.
    std::vector<MusicTrack> tracks;
    tracks.reserve(m_library.tracks().size());
    for (const Track& t : m_library.tracks())
        tracks.push_back({t.id, t.path, t.title, t.artist});
    return tracks;
}

} // namespace ostrel
