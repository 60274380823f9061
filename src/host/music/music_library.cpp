// The music library: scans of the music folder and the music settings.
#include "host/music/music_library.h"

#include "core/async/background.h"
#include "core/async/stream_views.h"
#include "core/text.h"
#include "host/music/folder_scan.h"
#include "host/services/staff/error_log.h"
#include "host/services/staff/settings_service.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace ostrel {
namespace {

// "musicHere" is on only when "1"; "houseMusic" is on unless "0".
[[nodiscard]] bool playsHereFrom(const std::optional<QString>& stored)
{
    // An absent value equals no string, so a setting never stored reads as off here and as on in
    // houseMusicFrom().
    return stored == QStringLiteral("1");
}
[[nodiscard]] bool houseMusicFrom(const std::optional<QString>& stored)
{
    return stored != QStringLiteral("0");
}
[[nodiscard]] QString folderFrom(const std::optional<QString>& stored)
{
    // A blank value counts as none, so storing an empty folder goes back to the default one.
    return stored && !isBlank(*stored) ? *stored : MusicLibrary::defaultFolder();
}

// The settings stream repeats on every change of any setting; only a new reading is told.
template <typename T>
[[nodiscard]] Stream<T> readEach(Stream<std::optional<QString>> stored, T (*read)(const std::optional<QString>&))
{
    return mapped<T>(std::move(stored), read, true);
}

} // namespace

MusicLibrary::MusicLibrary(SettingsService& settings)
    : m_settings(settings), m_changes(std::make_unique<StreamController<std::vector<Track>>>())
{
}

MusicLibrary::~MusicLibrary()
{
    *m_alive = false;
}

QString MusicLibrary::defaultFolder()
{
    // The working directory is the last resort when neither variable is set.
    const QString base = qEnvironmentVariableIsSet("USERPROFILE") ? qEnvironmentVariable("USERPROFILE")
                         : qEnvironmentVariableIsSet("HOME")      ? qEnvironmentVariable("HOME")
                                                                  : QStringLiteral(".");
    const QString ours = QDir(base).filePath(QStringLiteral("Music/Ostrel"));
    const QString earlier = QDir(base).filePath(QStringLiteral("Music/Dorvane"));
    // Once our own folder exists it wins, even when the earlier one is still there. While only the
    // earlier one exists, ensureFolder() uses it too and creates no second folder.
    if (!QFileInfo(ours).isDir() && QFileInfo(earlier).isDir())
        return earlier;
    return ours;
}

QCoro::Task<QString> MusicLibrary::folder()
{
    auto reading = m_settings.getValue(QString::fromLatin1(kFolderKey));
    co_return folderFrom(co_await reading);
}

QCoro::Task<std::vector<Track>> MusicLibrary::scan()
{
    // Numbered before the first wait, so the order of starting decides. If scan 1 ends after scan
    // 2 has begun, its number 1 differs from m_scans, now 2, and its result is dropped.
    const std::int64_t number = ++m_scans;
    // A share of the flag held by this coroutine, readable even after the library is destroyed.
    const std::shared_ptr<bool> alive = m_alive;
    auto reading = folder();
    const QString path = co_await reading;
    if (!*alive)
        co_return std::vector<Track>{};
    // The work holds only its own copy of the path and touches no member, so it can run on while
    // the library changes or goes away.
    auto listing = inBackground([path] { return scanFolder(path); });
    FolderScan result = co_await listing;
    // Asked again after each wait, before any member is touched.
    if (!*alive)
        co_return std::vector<Track>{};

    // An overtaken scan neither reports nor publishes anything; its caller still gets the list as
    // it stands now.
    if (number == m_scans) {
        for (const auto& [kept, left] : result.sameIds)
            ErrorLog::report(QStringLiteral("Music: \"%1\" and \"%2\" differ only in letter case, so they would "
                                            "share one song id; the second is left out")
                                 .arg(kept, left));
        // Stored before it is published, so a listener that calls find() or tracks() meets the new
        // list.
        m_tracks = std::move(result.tracks);
        m_changes->add(m_tracks);
    }
    // A copy spelt out: GCC 12 moves from a member named in co_return.
    co_return std::vector<Track>(m_tracks);
}

std::optional<Track> MusicLibrary::find(const QString& id) const
{
    // An id occurs at most once, as scanFolder() keeps one file for each. The track is given as a
    // copy, which stays valid when a later scan replaces the list.
    for (const Track& track : m_tracks)
        if (track.id == id)
            return track;
    return std::nullopt;
}

Stream<std::vector<Track>> MusicLibrary::watch() const
{
    return readOn<std::vector<Track>, std::vector<Track>>(m_changes->stream(), [this] { return m_tracks; });
}

QCoro::Task<bool> MusicLibrary::readFlag(const char* key, bool (*read)(const std::optional<QString>&))
{
    auto reading = m_settings.getValue(QString::fromLatin1(key));
    co_return read(co_await reading);
}

QCoro::Task<> MusicLibrary::storeFlag(const char* key, bool on, std::optional<std::int64_t> actor)
{
    // Off is written as "0" and not left out, because a missing "houseMusic" reads as on.
    auto storing = m_settings.setValue(QString::fromLatin1(key), on ? QStringLiteral("1") : QStringLiteral("0"), actor,
                                       kNeedsManager);
    co_await storing;
}

QCoro::Task<bool> MusicLibrary::playsHere()
{
    // Hands on the task of readFlag() without a coroutine of its own; the key is a static
    // constant, so the pointer stays valid through the wait.
    return readFlag(kPlaysHereKey, &playsHereFrom);
}

Stream<bool> MusicLibrary::watchPlaysHere()
{
    return readEach(m_settings.watchValue(QString::fromLatin1(kPlaysHereKey)), &playsHereFrom);
}

QCoro::Task<> MusicLibrary::setPlaysHere(bool on, std::optional<std::int64_t> actor)
{
    return storeFlag(kPlaysHereKey, on, actor);
}

QCoro::Task<bool> MusicLibrary::houseMusic()
{
    return readFlag(kHouseMusicKey, &houseMusicFrom);
}

Stream<bool> MusicLibrary::watchHouseMusic()
{
    return readEach(m_settings.watchValue(QString::fromLatin1(kHouseMusicKey)), &houseMusicFrom);
}

QCoro::Task<> MusicLibrary::setHouseMusic(bool on, std::optional<std::int64_t> actor)
{
    return storeFlag(kHouseMusicKey, on, actor);
}

Stream<QString> MusicLibrary::watchFolder()
{
    return readEach(m_settings.watchValue(QString::fromLatin1(kFolderKey)), &folderFrom);
}

QCoro::Task<std::vector<Track>> MusicLibrary::setFolder(QString folder, std::optional<std::int64_t> actor)
{
    // Must be stored before the scan starts, since scan() reads the folder back from the settings
    // and is not given it.
    auto storing = m_settings.setValue(QString::fromLatin1(kFolderKey), folder.trimmed(), actor, kNeedsManager);
    co_await storing;
    auto scanning = scan();
    co_return co_await scanning;
}

QCoro::Task<QString> MusicLibrary::ensureFolder()
{
    auto reading = folder();
    const QString path = co_await reading;
    // An existing folder is left as it is. When the folder can't be created this throws, so the
    // task fails instead of giving a path.
    std::filesystem::create_directories(path.toStdString());
    co_return path;
}

void MusicLibrary::dispose()
{
    m_changes->close();
}

} // namespace ostrel
