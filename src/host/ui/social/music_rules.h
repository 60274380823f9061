#pragma once

#include "host/music/local_player_state.h"
#include "host/music/song_request.h"

#include <QString>

#include <chrono>

namespace ostrel {

// Whole minutes without leading zeros, then the seconds in two digits: "1:15", "61:00".
[[nodiscard]] QString playerTime(std::chrono::microseconds duration);
// The volume as a whole percentage: "7%".
[[nodiscard]] QString volumeText(double volume);
// The sound button's icon: off at 0, down below half, up from half.
[[nodiscard]] QString soundIcon(double volume);
// What the sound button sets: 0.6 from silence, else silence.
[[nodiscard]] double soundButtonVolume(double volume);
// The player card's second line: the artist and where the song came from, joined by " · ".
[[nodiscard]] QString playerSubtitle(const LocalPlayerState& state);

// The song row's title: "title — artist", or the title alone.
[[nodiscard]] QString songTitle(const SongRequest& song);
// "Table 5 · 2 votes", "House music" for a house pick.
[[nodiscard]] QString songSource(const SongRequest& song);
// The player line: where the music plays, or that no player is open.
[[nodiscard]] QString playerLine(bool playsHere, bool playerThere);

} // namespace ostrel
