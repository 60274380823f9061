#pragma once

#include "host/music/song_request.h"

#include <chrono>
#include <optional>

namespace ostrel {

// What the local player card shows.
struct LocalPlayerState {
    static constexpr double kDefaultVolume = 0.8;

    std::optional<SongRequest> song;
    bool playing = false;
    std::chrono::microseconds position{0};
    std::chrono::microseconds length{0};
    // 0 to 1.
    double volume = kDefaultVolume;
    // False when the song's file could not be opened.
    bool canPlay = true;

    friend bool operator==(const LocalPlayerState&, const LocalPlayerState&) = default;
};

} // namespace ostrel
