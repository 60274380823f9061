#pragma once

#include "core/async/stream.h"
#include "host/music/track.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

class SettingsService;

// The audio files of the music folder on this computer, and the settings of how music plays.
// The track list lives in memory; each scan replaces it as a whole.
class MusicLibrary {
public:
    static constexpr const char* kFolderKey = "musicFolder";
    static constexpr const char* kPlaysHereKey = "musicHere";
    static constexpr const char* kHouseMusicKey = "houseMusic";
    // Where the music plays, house music and the folder are an owner's or a manager's choice.
    static constexpr const char* kNeedsManager = "Only an owner or a manager can change the music settings";

    explicit MusicLibrary(SettingsService& settings);
    MusicLibrary(const MusicLibrary&) = delete;
    MusicLibrary& operator=(const MusicLibrary&) = delete;
    ~MusicLibrary();

    // The stored folder unless it is blank, else the default folder.
    [[nodiscard]] QCoro::Task<QString> folder();
    // The product's folder under the user's Music folder, or the earlier product's when only
    // that one exists.
    [[nodiscard]] static QString defaultFolder();

    // Lists the folder off the event loop and gives the current tracks afterwards. Scans may
    // overlap: the newest started one decides the list.
    QCoro::Task<std::vector<Track>> scan();
    [[nodiscard]] const std::vector<Track>& tracks() const { return m_tracks; }
    [[nodiscard]] std::optional<Track> find(const QString& id) const;
    // The current list at once, then every list a later scan publishes.
    [[nodiscard]] Stream<std::vector<Track>> watch() const;

    [[nodiscard]] QCoro::Task<bool> playsHere();
    [[nodiscard]] Stream<bool> watchPlaysHere();
    QCoro::Task<> setPlaysHere(bool on, std::optional<std::int64_t> actor);
    [[nodiscard]] QCoro::Task<bool> houseMusic();
    [[nodiscard]] Stream<bool> watchHouseMusic();
    QCoro::Task<> setHouseMusic(bool on, std::optional<std::int64_t> actor);
    [[nodiscard]] Stream<QString> watchFolder();
    // Stores the folder trimmed, then scans it.
    QCoro::Task<std::vector<Track>> setFolder(QString folder, std::optional<std::int64_t> actor);
    // Creates the music folder with its parents; gives its path.
    QCoro::Task<QString> ensureFolder();

    void dispose();

private:
    [[nodiscard]] QCoro::Task<bool> readFlag(const char* key, bool (*read)(const std::optional<QString>&));
    QCoro::Task<> storeFlag(const char* key, bool on, std::optional<std::int64_t> actor);

    SettingsService& m_settings;
    std::vector<Track> m_tracks;
    std::int64_t m_scans = 0;
    std::unique_ptr<StreamController<std::vector<Track>>> m_changes;
    // Lets a scan that ends after the library is gone leave it alone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace ostrel
