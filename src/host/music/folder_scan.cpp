// Listing the music folder into tracks.
#include "host/music/folder_scan.h"

#include "host/music/id3_reader.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace ostrel {
namespace {

[[nodiscard]] Track readTrack(const QString& path, const QString& id)
{
    const QString fileName = QFileInfo(path).fileName();
    std::optional<TrackNames> tag;
    if (fileName.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive)) {
        try {
            tag = parseId3(readTagHead(path));
        } catch (const std::exception&) {
            // An unreadable file still plays under its file name.
        }
    }
    const TrackNames name = parseFileName(fileName);
    return Track{id, path, tag ? tag->title : name.title,
                 tag && !tag->artist.isEmpty() ? tag->artist : name.artist};
}

} // namespace

FolderScan scanFolder(const QString& folder)
{
    FolderScan scan;
    const QDir root(folder);
    if (!root.exists())
        return scan;

    QStringList paths;
    QDirIterator listing(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (listing.hasNext()) {
        const QString path = listing.next();
        if (audioMimeType(listing.fileName()))
            paths.push_back(path);
    }
    // A fixed order, so the same file of a pair that shares an id is kept at every scan.
    paths.sort();

    std::unordered_map<QString, QString> pathById;
    for (const QString& path : paths) {
        const QString id = trackId(root.relativeFilePath(path));
        const auto [kept, added] = pathById.try_emplace(id, path);
        if (!added) {
            scan.sameIds.emplace_back(kept->second, path);
            continue;
        }
        scan.tracks.push_back(readTrack(path, id));
    }
    std::stable_sort(scan.tracks.begin(), scan.tracks.end(), [](const Track& a, const Track& b) {
        return a.display().toLower() < b.display().toLower();
    });
    return scan;
}

} // namespace ostrel
