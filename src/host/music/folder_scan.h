#pragma once

#include "host/music/track.h"

#include <QString>

#include <utility>
#include <vector>

namespace ostrel {

struct FolderScan {
    // Sorted by display, lower-cased.
    std::vector<Track> tracks;
    // (kept file, file left out) for each pair of paths that gave one id: paths that differ
    // only in letter case.
    std::vector<std::pair<QString, QString>> sameIds;
};

// Reads the audio files below the folder into tracks; runs off the event loop. Links are not
// followed, unreadable folders are passed over, and only MP3 files are opened, for their tag.
[[nodiscard]] FolderScan scanFolder(const QString& folder);

} // namespace ostrel
